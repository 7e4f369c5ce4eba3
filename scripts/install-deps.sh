#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pix-Weaver need; with --build
# only those that building and running need, so that `make run` and `make install` ask for no
# test, benchmark or packaging tool. Quiet and quick when everything is there already.
# Usage: scripts/install-deps.sh [--build]
set -euo pipefail

packages=(
    g++ make cmake ninja-build pkg-config
    libsdl2-dev libncurses-dev
    libgtest-dev libbenchmark-dev
    libpng-dev libgif-dev libimagequant-dev
    locales
)
if [ "${1:-}" != --build ]; then
    packages+=(
        clang libclang-rt-14-dev
        xvfb xdotool x11-utils imagemagick tmux python3-xlib
        desktop-file-utils gifsicle
        dpkg-dev lintian groff mandoc appstream shared-mime-info libglib2.0-bin
        pngquant valgrind
    )
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Pix-Weaver needs these Debian packages, which are not installed:" >&2
    echo "    sudo apt-get install ${missing[*]}" >&2
    echo "Run that command (or run 'make' as root), then try again." >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
