#!/bin/sh
# Photographs every screen of the game in both looks and both languages, and the intro movie,
# under Xvfb and writes the contact sheets into the build folder:
# BUILD_DIR/screen-tour/sheet-<look>-<language>.png and sheet-intro.png.
# Usage: scripts/screen-tour.sh [BUILD_DIR] [tour.py options, e.g. --only 16bit-ger]
set -eu
. "$(dirname -- "$0")/common.sh"

BUILD="${1:-build}"
[ $# -gt 0 ] && shift
install_deps
if [ "$BUILD" = build ]; then configure_game; else configure "$BUILD"; fi
step "Building the game, its data and the tour's shim with $JOBS jobs"
cmake --build "$ROOT/$BUILD" --target senvaro data senvaro_tour_shim -j "$JOBS"
step "Photographing every screen (tools/screen_tour/tour.py)"
python3 "$ROOT/tools/screen_tour/tour.py" "$ROOT/$BUILD" "$@"
