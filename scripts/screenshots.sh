#!/usr/bin/env bash
# Builds the screenshot tool and saves a picture of every window into docs/screenshots/,
# drawn on a virtual X display. BUILD_DIR picks the build directory (default: build).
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
# A fixed screen of 96 dots per inch at scale 1, so the pictures show the windows' own pixels.
export QT_SCALE_FACTOR=1 QT_FONT_DPI=96 LANG=C.UTF-8
if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$build/zarn-shots" "$out"
else
    display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp &
    xvfb=$!
    trap 'kill "$xvfb"' EXIT
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/zarn-shots" "$out"
fi
