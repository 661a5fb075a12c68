#!/usr/bin/env bash
# Installs what is missing, builds Zarn and runs every test in Qt's offscreen platform.
# As root, the tests run as an unprivileged user so that file permissions bite. A short fuzzing
# run follows once they pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DZARN_WERROR=ON
export QT_QPA_PLATFORM=offscreen
runtime=$(mktemp -d /tmp/zarn-runtime-XXXXXX)
trap 'rm -rf "$runtime"' EXIT
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$runtime"
    chmod 700 "$runtime"
    chmod -R a+rX build
    mkdir -p build/Testing && chmod -R a+rwX build/Testing
    # The install test's "cmake --install" writes its manifest into the build directory.
    touch build/install_manifest.txt && chmod a+rw build/install_manifest.txt
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env HOME="$runtime" XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config" \
        ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
else
    chmod 700 "$runtime"
    XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config" \
        ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
fi
fuzz/run.sh 10
