#!/usr/bin/env bash
# Configures build/ and builds the given targets (all of them when none is named). The program and
# the tests share one configuration, so building one after the other recompiles nothing twice.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_WERROR=ON >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(scripts/build-jobs.sh)" "${targets[@]}"
