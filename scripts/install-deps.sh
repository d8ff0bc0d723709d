#!/bin/sh
# Installs every Debian package that building, generating the data, running and testing need.
# This is the only list of them. apt-get update runs only when something is missing.
# With --package, also the tools that build and check the Debian package (scripts/build-deb.sh);
# debian/control's Build-Depends is the part of this list the package build itself needs.
set -eu

PACKAGES="
build-essential cmake pkg-config git
libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libphysfs-dev
libgtest-dev libgmock-dev libbenchmark-dev
libcairo2-dev libfreetype-dev fonts-liberation2 libvorbis-dev libogg-dev
libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
python3 xvfb xauth xdotool x11-utils imagemagick sox
clang libclang-rt-14-dev
"
PACKAGING="
debhelper dpkg-dev lintian desktop-file-utils appstream
"
if [ "${1:-}" = "--package" ]; then PACKAGES="$PACKAGES $PACKAGING"; fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    echo "install-deps: every package is installed"
    exit 0
fi

echo "install-deps: installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086
$SUDO apt-get install -y --no-install-recommends $missing
