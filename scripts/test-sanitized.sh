#!/usr/bin/env bash
# Builds Zarn with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs the
# suite there; any finding fails the test that caused it. The end-to-end tests and the pictures'
# check are left to the normal build, where they already ran against the same code (on an X
# server, the toolkit's own use of libdbus leaves allocations the leak checker reports).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_SANITIZE=ON -DZARN_WERROR=ON \
    -DZARN_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(scripts/build-jobs.sh)"
scripts/ctest-unprivileged.sh build-asan -LE 'e2e|pictures'
