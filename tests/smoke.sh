#!/usr/bin/env bash
# Starts the real program once on a prepared settings directory and expects its main window.
set -euo pipefail
zarn=$1
home=$(mktemp -d /tmp/zarn-smoke-XXXXXX)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/c"
printf '[Drives]\r\nC=%s/c\r\n' "$home" >"$home/win.ini"
printf '[Start Up Directory]\r\nStart Up Directory=c:\\\r\n[Hardware]\r\nA Drive= 0\r\nC Drive= 3\r\n' >"$home/zarn.ini"
out=$(ZARN_HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen timeout 60 "$zarn" --self-test)
echo "$out"
[ "$out" = "zarn: main window shown" ]
