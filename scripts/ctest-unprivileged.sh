#!/usr/bin/env bash
# Runs ctest on a build directory in Qt's offscreen platform with a private runtime directory.
# As root, the tests run as an unprivileged user so that file permissions bite.
# Usage: scripts/ctest-unprivileged.sh <build dir> [ctest arguments...]
set -euo pipefail
build=$1; shift
export QT_QPA_PLATFORM=offscreen
runtime=$(mktemp -d /tmp/zarn-runtime-XXXXXX)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$runtime"
    chmod -R a+rX "$build"
    mkdir -p "$build/Testing" && chmod -R a+rwX "$build/Testing"
    # The install test's "cmake --install" writes its manifest into the build directory.
    touch "$build/install_manifest.txt" && chmod a+rw "$build/install_manifest.txt"
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env HOME="$runtime" XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config" \
        ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 "$@"
else
    XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config" \
        ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 "$@"
fi
