#!/usr/bin/env bash
# Installs the Debian packages Zarn builds, tests and runs with (only those missing).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-wine xvfb xauth util-linux dpkg-dev clang clang-format libclang-rt-dev strace
          python3 python3-xlib python3-pil appstream lintian bindfs fuse3 openbox dbus-daemon dbus-bin
          bfs fd-find at-spi2-core python3-pyatspi)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
