#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb): one 1280x1024 screen of 96 dots per inch at
# scale 1, in a fixed locale, so that windows are drawn in their own pixels alike on every machine.
# Usage: tools/virtual_screen.sh COMMAND [ARGUMENTS...]
set -euo pipefail
scratch=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
# The server picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$scratch/display" >"$scratch/log" 2>&1 &
xvfb=$!
for _ in $(seq 600); do
    [ -s "$scratch/display" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "virtual_screen.sh: Xvfb ended at start:" >&2
        cat "$scratch/log" >&2
        exit 1
    fi
    sleep 0.05
done
[ -s "$scratch/display" ] || { echo "virtual_screen.sh: Xvfb gave no display in 30 s" >&2; exit 1; }
read -r number <"$scratch/display"
# The toolkit's settings and the desktop's theme of the caller's session would change what is drawn.
while read -r name; do unset "$name"; done < <(compgen -e | grep -E '^(QT_|WAYLAND_)' || true)
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION
DISPLAY=":$number" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_FONT_DPI=96 LC_ALL=C.UTF-8 "$@"
