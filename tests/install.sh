#!/usr/bin/env bash
# Installs the build into a scratch root and checks what a desktop needs: the program, its
# desktop entry (which opens folders), the icon in the hicolor theme at 32, 48 and scalable, the
# AppStream metadata and the man page.
set -uo pipefail
build=$1
id=$2
fail() { echo "FAIL: $*"; exit 1; }
root=$(mktemp -d /tmp/zarn-install-XXXXXX)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
usr=$root/usr

[ -x "$usr/bin/zarn" ] || fail "no program in bin"
"$usr/bin/zarn" --version | grep -q '^zarn ' || fail "installed program does not answer --version"

entry=$usr/share/applications/$id.desktop
[ -f "$entry" ] || fail "no desktop entry $id.desktop"
[ "$(head -1 "$entry")" = "[Desktop Entry]" ] || fail "desktop entry has no group header"
for line in "Type=Application" "Exec=zarn %U" "MimeType=inode/directory;" "Icon=$id" \
            "Categories=System;FileTools;FileManager;" "StartupWMClass=zarn"; do
    grep -qxF "$line" "$entry" || fail "desktop entry lacks $line"
done
grep -q '^Name=' "$entry" || fail "desktop entry has no Name"

# PNG width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 32 48; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    [ "$(od -An -c -j1 -N3 "$png" | tr -d ' ')" = "PNG" ] || fail "${size}x${size} icon is not a PNG"
    [ "$(png_size "$png")" = "${size}x${size}" ] || fail "${size}x${size} icon is $(png_size "$png")"
done
svg=$usr/share/icons/hicolor/scalable/apps/$id.svg
grep -q '<svg' "$svg" || fail "no scalable icon"

service=$usr/share/dbus-1/services/$id.FileManager1.service
grep -qxF "Name=org.freedesktop.FileManager1" "$service" 2>/dev/null || fail "no session bus service for FileManager1"
grep -qxF "Exec=/usr/bin/zarn" "$service" || fail "the bus service does not start /usr/bin/zarn"

metainfo=$usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream metadata $id.metainfo.xml"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (scripts/install-deps.sh installs appstream)"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "AppStream metadata does not validate: $(appstreamcli validate --no-net "$metainfo")"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metadata does not name the desktop entry"

man=$usr/share/man/man1/zarn.1.gz
zcat "$man" 2>/dev/null | grep -q '^\.TH ZARN 1' || fail "no compressed man page"
for doc in copyright changelog.gz; do
    [ -f "$usr/share/doc/zarn/$doc" ] || fail "no $doc in /usr/share/doc/zarn"
done

# The Debian package, as lintian judges it: neither errors nor warnings.
command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh installs it)"
(cd "$root" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$root/package" >/dev/null 2>&1) ||
    fail "cpack could not build the package"
deb=$(ls "$root"/package/zarn_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no .deb built"
report=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || fail "lintian: $report"
echo "install ok"
