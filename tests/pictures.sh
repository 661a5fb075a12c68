#!/usr/bin/env bash
# The README's pictures show the windows as they are drawn now: each window is drawn again on a
# virtual screen, as scripts/screenshots.sh draws it, and compared with its committed picture
# pixel for pixel, outside the controls whose text changes from run to run.
# Usage: tests/pictures.sh ZARN_SHOTS SOURCE_DIR
set -euo pipefail
shots=$1
root=$2
status=0
for picture in $(grep -o 'docs/screenshots/[A-Za-z0-9_-]*\.png' "$root/README.md" | sort -u); do
    if [ ! -f "$root/$picture" ]; then
        echo "FAIL: the README shows $picture, which is not in the tree; scripts/screenshots.sh draws the windows tools/zarn_shots.cpp names"
        status=1
    fi
done
"$root/tools/virtual_screen.sh" "$shots" --compare "$root/docs/screenshots" || status=1
exit $status
