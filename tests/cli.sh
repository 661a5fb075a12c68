#!/usr/bin/env bash
# The command line without a display: --help and --version answer and exit 0, an unknown option
# gets one line on stderr and exit code 2.
set -uo pipefail
zarn=$1
expected_version=$2
fail() { echo "FAIL: $*"; exit 1; }
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

out=$("$zarn" --help 2>/dev/null); rc=$?
[ $rc -eq 0 ] || fail "--help exited $rc"
grep -q '^Usage: zarn' <<<"$out" || fail "--help printed: $out"
grep -q -- '--version' <<<"$out" || fail "--help does not name --version"

out=$("$zarn" --version 2>/dev/null); rc=$?
[ $rc -eq 0 ] || fail "--version exited $rc"
[ "$out" = "zarn $expected_version" ] || fail "--version printed: $out"

for option in --bogus -x --help=no; do
    out=$("$zarn" "$option" 2>&1 >/dev/null); rc=$?
    [ $rc -eq 2 ] || fail "$option exited $rc"
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "$option printed more than one line: $out"
    grep -q -- "unknown option '$option'" <<<"$out" || fail "$option printed: $out"
    [ -z "$("$zarn" "$option" 2>/dev/null)" ] || fail "$option wrote to stdout"
done
echo "command line ok"
