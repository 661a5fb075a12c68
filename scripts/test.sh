#!/usr/bin/env bash
# Installs what is missing, builds Zarn and runs every test in Qt's offscreen platform.
# As root, the tests run as an unprivileged user so that file permissions bite. A short fuzzing
# run follows once they pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/ctest-unprivileged.sh build
fuzz/run.sh 10
