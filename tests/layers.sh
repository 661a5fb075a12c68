#!/usr/bin/env bash
# The layer check passes on the sources as they are and fails on each kind of planted violation.
set -euo pipefail
check="$1/tools/check_layers.py"
src="$1/src"
python3 "$check" "$src"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
plant() {
    rm -rf "$scratch/src" && cp -r "$src" "$scratch/src"
    printf '%s\n' "$2" >> "$scratch/src/$1"
    if python3 "$check" "$scratch/src" > "$scratch/out"; then
        echo "not caught: '$2' in $1"; exit 1
    fi
    grep -q "$1" "$scratch/out" || { echo "reported elsewhere than $1:"; cat "$scratch/out"; exit 1; }
}
plant host/pattern.cpp '#include "ui/session.h"'
plant panel/scan.cpp '#include "ui/main/main_window.h"'
plant shell/settings.cpp '#include "panel/scan.h"'
plant fileops/copy_run.cpp '#include <unistd.h>'
plant search/finder.cpp 'namespace fs = std::filesystem;'
plant drives/disk_info.cpp '#include <QWidget>'
echo "every planted violation caught"
