#!/bin/sh
# Photographs every screen of the game in both looks and both languages under Xvfb and writes
# the contact sheets into the build folder: build/screen-tour/sheet-<look>-<language>.png.
# Usage: scripts/screen-tour.sh [BUILD_DIR] [tour.py options, e.g. --only 16bit-ger]
set -eu
. "$(dirname -- "$0")/common.sh"

BUILD="${1:-build}"
[ $# -gt 0 ] && shift
install_deps
configure_build "$BUILD"
make_data "$BUILD"
step "Photographing every screen (tools/screen_tour/tour.py)"
python3 "$ROOT/tools/screen_tour/tour.py" "$ROOT/$BUILD" "$@"
