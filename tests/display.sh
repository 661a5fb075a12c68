#!/usr/bin/env bash
# A display that does not answer: one line naming it on stderr and exit status 1, for an X
# display and for a Wayland one, instead of the toolkit's abort.
set -uo pipefail
zarn=$1
fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

number=4071
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done

check() { # name variable value...
    local name=$1 out rc
    shift
    out=$(env "$@" ZARN_HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch" "$zarn" 2>&1 >/dev/null); rc=$?
    [ $rc -eq 1 ] || fail "$name: exited $rc: $out"
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "$name: printed more than one line: $out"
    grep -qF -- "$name" <<<"$out" || fail "does not name $name: $out"
    [ ! -e "$scratch/home/zarn.ini" ] || fail "$name: settings were written"
}
check ":$number" DISPLAY=":$number"
check "wayland-$number" WAYLAND_DISPLAY="wayland-$number"
check "wayland-$number" DISPLAY=":$number" WAYLAND_DISPLAY="wayland-$number"
check ":$number" QT_QPA_PLATFORM=xcb DISPLAY=":$number"
echo "an unreachable display is named"
