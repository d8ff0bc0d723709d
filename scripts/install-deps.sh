#!/bin/sh
# Installs the Debian packages that building, generating the data, running, testing and
# packaging need. This is the only list of them; debian/control's Build-Depends repeats the
# GAME and SCORES parts, as Debian wants them there. apt-get update runs only when something is missing.
#   install-deps.sh            the game, its data, the tests, benchmarks and fuzzing (./test)
#   install-deps.sh --game     the game and its data only (./play)
#   install-deps.sh --package  the game and its data, and the tools that build and check the
#                              Debian package (scripts/build-deb.sh)
set -eu

GAME="
build-essential cmake pkg-config
libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libphysfs-dev
libcairo2-dev libfreetype-dev fonts-liberation2 libvorbis-dev libogg-dev
libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
libenet-dev libcurl4-openssl-dev libminiupnpc-dev libnatpmp-dev
libspeechd-dev nlohmann-json3-dev
"
# The world highscores service (server/scores) and the real PostgreSQL its tests start.
SCORES="
libcpp-httplib-dev libpqxx-dev
"
SCORES_TESTS="
postgresql-15
"
DEVELOPMENT="
git libgtest-dev libgmock-dev libbenchmark-dev
speech-dispatcher
python3 xvfb xauth xdotool x11-utils imagemagick sox openbox ffmpeg
clang libclang-rt-14-dev
miniupnpd-nftables nftables iproute2
"
PACKAGING="
git debhelper dpkg-dev lintian desktop-file-utils appstream
"
case "${1:-}" in
    "") PACKAGES="$GAME $SCORES $SCORES_TESTS $DEVELOPMENT" ;;
    --game) PACKAGES="$GAME" ;;
    --package) PACKAGES="$GAME $SCORES $PACKAGING" ;;
    *)
        echo "usage: install-deps.sh [--game | --package]" >&2
        exit 2
        ;;
esac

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
