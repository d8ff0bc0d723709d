#!/bin/sh
# Records every tests/replay/data/*.replay again, after the game's rules changed on purpose:
# builds the replay tests, lets their scripted players play every game afresh
# (SENVARO_RECORD_REPLAYS=1), then replays the new files in a second process as a check.
# Each file says how it is played in its line "# script computer|two-players [balls|bombs]";
# recording starts at its seed line (1 without one) and tries the seeds after it until the game
# ends as asked. A new recording is a new file holding just that line. Review the changed
# values with git diff before committing them.
set -eu
. "$(dirname -- "$0")/common.sh"

FOLDER=${BUILD_FOLDER:-build}

step "Configuring and building tests_replay in $FOLDER"
cmake -S "$ROOT" -B "$ROOT/$FOLDER" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/$FOLDER" -j "$JOBS" --target tests_replay

step "Recording the games into tests/replay/data:" $(cd "$ROOT/tests/replay/data" && ls -- *.replay)
(cd "$ROOT/$FOLDER" && SENVARO_RECORD_REPLAYS=1 ./tests/tests_replay --gtest_filter='Recordings/*' --gtest_brief=1)

step "Replaying the new recordings in a fresh process"
(cd "$ROOT/$FOLDER" && ./tests/tests_replay --gtest_brief=1)

step "Recorded; see git diff -- tests/replay/data"
