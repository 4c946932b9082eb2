#!/usr/bin/env bash
# Installs what building, running and testing Vardel needs, from Debian's packages.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libcap-dev libcap2-bin
    libgtest-dev libgmock-dev libbenchmark-dev
    libxcb1-dev
    xvfb xauth fonts-liberation2 fonts-wine desktop-file-utils librsvg2-bin
    xdotool x11-utils python3-xlib dbus-x11 libglib2.0-bin openbox trayer fluxbox xfwm4 xfce4-panel
    clang libclang-rt-14-dev clang-format
    chrony groff man-db
    debhelper dpkg-dev lintian appstream po-debconf autopkgtest
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
