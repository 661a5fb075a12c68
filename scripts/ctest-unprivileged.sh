#!/usr/bin/env bash
# Runs ctest on a build directory in Qt's offscreen platform with a private runtime directory.
# As root, the tests run as an unprivileged user so that file permissions bite.
# A FUSE mount (bindfs), named in ZARN_TEST_FUSE_DIR, serves the tests of file systems that
# make no file without a name; without bindfs or FUSE those tests say why they are skipped.
# Deleted files go to a Trash in the private runtime directory, never the user's own.
# Usage: scripts/ctest-unprivileged.sh <build dir> [ctest arguments...]
set -euo pipefail
build=$1; shift
export QT_QPA_PLATFORM=offscreen
runtime=$(mktemp -d /tmp/zarn-runtime-XXXXXX)
fuse=$(mktemp -d /tmp/zarn-fuse-XXXXXX)
# A test that skips says why: its reason is the line after gtest's "Skipped".
skip_reasons() {
    awk '/^[0-9]+\/[0-9]+ Test: /{name=$0; sub(/^[^:]*: /, "", name); sub(/ +#.*/, "", name)}
         /: Skipped$/{getline reason; print "skipped " name ": " reason}' \
        "$build/Testing/Temporary/LastTest.log" 2>/dev/null || true
}
cleanup() {
    skip_reasons
    if mountpoint -q "$fuse/mount"; then fusermount3 -u "$fuse/mount" 2>/dev/null || umount "$fuse/mount"; fi
    rm -rf "$runtime" "$fuse"
}
trap cleanup EXIT
chmod 700 "$runtime"
chmod 755 "$fuse"
mkdir "$fuse/disk" "$fuse/mount"
fuse_options=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$runtime" "$fuse/disk"
    fuse_options=(-o allow_other)
fi
if command -v bindfs >/dev/null && bindfs "${fuse_options[@]}" "$fuse/disk" "$fuse/mount" 2>/dev/null; then
    export ZARN_TEST_FUSE_DIR="$fuse/mount"
fi
if [ "$(id -u)" -eq 0 ]; then
    chmod -R a+rX "$build"
    mkdir -p "$build/Testing" && chmod -R a+rwX "$build/Testing"
    # The install test's "cmake --install" writes its manifest into the build directory.
    touch "$build/install_manifest.txt" && chmod a+rw "$build/install_manifest.txt"
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env HOME="$runtime" XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config" XDG_DATA_HOME="$runtime/data" \
        ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 "$@"
else
    XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config" XDG_DATA_HOME="$runtime/data" \
        ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 "$@"
fi
