#!/usr/bin/env bash
# Builds the screenshot tool and draws every window again into docs/screenshots/, on a virtual X
# display. BUILD_DIR picks the build directory (default: build). The test suite compares these
# pictures with the windows as drawn at each run (tests/pictures.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
out="docs/screenshots"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DZARN_BUILD_BENCH=OFF
fi
cmake --build "$build" --target zarn-shots
mkdir -p "$out"
# Only the pictures of this run: a window drawn under another name leaves no stale copy.
rm -f "$out"/*.png
tools/virtual_screen.sh "$build/zarn-shots" "$out"
