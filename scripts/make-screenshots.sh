#!/bin/sh
# Remakes the README's pictures, docs/screenshots/menu.png and bout.png, from the current code
# and data: builds the game and its data in build/ as ./play does, runs it in a 640 by 400
# window under Xvfb and photographs the main menu and a kick in the first bout.
set -eu
. "$(dirname -- "$0")/common.sh"

install_deps
configure_game
step "Building the game and its data with $JOBS jobs"
cmake --build "$ROOT/build" --target senvaro data -j "$JOBS"
step "Photographing the game under Xvfb into docs/screenshots/"
python3 "$ROOT/scripts/screenshots.py" "$ROOT/build" "$ROOT/docs/screenshots"
