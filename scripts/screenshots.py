#!/usr/bin/env python3
"""Photographs the built game for the README: the main menu with the mouse on its first button,
and the first bout against the computer as the left fighter's side kick lands. The game runs in
a 640 by 400 window (its own logical size, so every pixel is the game's) under Xvfb, driven with
xdotool as the end-to-end test drives it. Usage: screenshots.py BUILD_DIR OUT_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from game_process import GameProcess  # noqa: E402
from xvfb_display import (HEIGHT, START_BUTTON, WIDTH, XvfbDisplay, differing_pixels, game_env,  # noqa: E402
                          has_data, main_menu_shown, missing_tool, prepare_run)

# From the click on the start button to the referee's "BEGIN": the bow comes first.
BOUT_OPENS = 3.0
# The side kick (forward and fire) is photographed for this long; the widest moment is kept.
KICK_WINDOW = 0.45


def magick(*args):
    """ImageMagick's convert with these arguments; its standard output."""
    return subprocess.run(["convert"] + list(args), check=True, capture_output=True, text=True, timeout=30).stdout


def changed_pixels(a, b, crop=None):
    """How many pixels differ by more than a tenth between two pictures (or the same crops of them)."""
    return differing_pixels(a, b, 10, crop)


def keep(shot, out_dir, name):
    """Stores a shot without the time stamps ImageMagick writes, so a picture is only its pixels."""
    magick(shot, "-strip", os.path.join(out_dir, name))
    print("screenshots: %s" % os.path.join(out_dir, name))


def photograph(build, out_dir, work):
    screen = XvfbDisplay()
    game = None
    try:
        run_dir, xdg, _ = prepare_run(work, build)
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, game_env(screen.display))

        deadline = time.monotonic() + 180
        while not main_menu_shown(screen, work):
            if time.monotonic() > deadline or game.process.poll() is not None:
                raise RuntimeError("the main menu did not appear:\n" + game.output()[-2000:])
        menu = os.path.join(work, "menu.png")
        screen.xdo("mousemove", str(START_BUTTON[0]), str(START_BUTTON[1]))
        time.sleep(0.3)
        screen.shot(menu)
        keep(menu, out_dir, "menu.png")

        # Without a window manager nobody gives the window the input focus, and the game does not
        # update without it.
        screen.focus()
        screen.xdo("click", "1")
        time.sleep(BOUT_OPENS)
        before = os.path.join(work, "before.png")
        screen.shot(before)
        screen.xdo("keydown", "d", "space")
        shots = []
        start = time.monotonic()
        while time.monotonic() - start < KICK_WINDOW:
            shots.append(os.path.join(work, "kick%02d.png" % len(shots)))
            screen.shot(shots[-1])
        screen.xdo("keyup", "d", "space")
        # The frame that differs most from the one before the kick: the leg at its farthest.
        best = max(shots, key=lambda s: changed_pixels(before, s))
        if changed_pixels(menu, best) < 0.2 * WIDTH * HEIGHT:
            raise RuntimeError("no bout on the screen")
        keep(best, out_dir, "bout.png")
    finally:
        if game is not None:
            game.terminate()
        screen.close()


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    build, out_dir = (os.path.abspath(a) for a in sys.argv[1:])
    tool = missing_tool(("Xvfb", "xdotool", "import", "convert", "compare"))
    if tool:
        print("screenshots: %s is missing (scripts/install-deps.sh installs it)" % tool, file=sys.stderr)
        return 1
    if not has_data(build):
        print("screenshots: no data in %s" % build, file=sys.stderr)
        return 1
    os.makedirs(out_dir, exist_ok=True)
    work = tempfile.mkdtemp(prefix="senvaro-shots-")
    try:
        photograph(build, out_dir, work)
    except RuntimeError as e:
        print("screenshots: %s" % e, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
