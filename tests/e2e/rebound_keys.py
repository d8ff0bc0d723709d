#!/usr/bin/env python3
"""The real program under Xvfb with P1_Right=L in its settings file: in a two-player bout, holding
L walks player 1's fighter to the right, and holding D (the default key it replaced) moves nothing.
The walk is read from screenshots: the columns of the fighters' band that change while a key is
held, whose edges move right as the fighter does. Usage: rebound_keys.py BUILD_DIR [--shots DIR]"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from game_process import GameProcess  # noqa: E402
from keyboard_only import Screen  # noqa: E402
from xvfb_display import HEIGHT, WIDTH, close_all, game_env, prepare_run, script_start, verdict  # noqa: E402

SETTINGS_TEXT = ("[Controls]\n\nP1_Right=L\n\n\n"
                 "[Window]\n\nFullscreen=0\nWidth=%d\nHeight=%d\nMaximized=0\n\n\n"
                 "[Text]\n\nLanguage=eng\n\n\n" % (WIDTH, HEIGHT))
# The fighters' band: from above a standing fighter's head down to the floor line at y 360. The
# referee and player 2 stand still meanwhile.
BAND = (0, 200, 640, 165)  # x, y, w, h
HOLD = 0.25  # seconds a key is held: two holds stay clear of the other fighter


def pixels(screen, path):
    x, y, w, h = BAND
    out = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "rgb:-"],
                         env=screen.env, capture_output=True, timeout=60, check=True).stdout
    return out


def changed_span(screen, a, b):
    """The first and last column of the band where the two shots differ (a few pixels at least),
    or None when they do not."""
    pa, pb = pixels(screen, a), pixels(screen, b)
    w, h = BAND[2], BAND[3]
    columns = []
    for x in range(w):
        count = 0
        for y in range(h):
            i = (y * w + x) * 3
            if abs(pa[i] - pb[i]) + abs(pa[i + 1] - pb[i + 1]) + abs(pa[i + 2] - pb[i + 2]) > 60:
                count += 1
        if count >= 3:
            columns.append(x)
    return (columns[0], columns[-1]) if columns else None


def hold(screen, key, seconds):
    screen.run("xdotool", "keydown", key, check=True)
    time.sleep(seconds)
    screen.run("xdotool", "keyup", key, check=True)
    time.sleep(0.3)


def main():
    build, work, shots, keep = script_start("senvaro-rebound-", ("Xvfb", "openbox", "xdotool", "xwininfo", "import", "convert", "compare"))
    screen = game = None
    failures = []
    try:
        screen = Screen(shots)
        run_dir, xdg, _ = prepare_run(work, build, SETTINGS_TEXT)
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, game_env(screen.display))
        if not screen.find_window(120):
            print("FAILED: no game window\n" + game.output()[-3000:])
            return 1
        if not screen.wait_for_menu(180, game):
            print("FAILED: the main menu did not appear\n" + game.output()[-3000:])
            return 1
        # Down shows the focus on the first button, the next moves it to the two-player match.
        screen.key("Down")
        screen.key("Down")
        screen.key("Return")
        # The fade, the bows and the referee's call come before the fighters may walk.
        time.sleep(7.0)
        still = screen.shot("still")
        hold(screen, "l", HOLD)
        walked_a = screen.shot("walked-a")
        hold(screen, "l", HOLD)
        walked_b = screen.shot("walked-b")
        hold(screen, "d", 2 * HOLD)
        after_d = screen.shot("after-d")

        first = changed_span(screen, still, walked_a)
        second = changed_span(screen, walked_a, walked_b)
        print("e2e rebound: columns changed while L was held: %s, then %s" % (first, second))
        if not first or not second:
            failures.append("holding L moved nothing in player 1's band")
        elif not (second[0] > first[0] and second[1] > first[1]):
            failures.append("holding L did not walk player 1 to the right (%s, then %s)" % (first, second))
        by_d = changed_span(screen, walked_b, after_d)
        print("e2e rebound: columns changed while D was held: %s" % (by_d,))
        if by_d:
            failures.append("D still moves player 1 (columns %s changed)" % (by_d,))

        code = game.terminate()
        if code != 0:
            failures.append("exit code %s" % code)
        return verdict(failures, game)
    finally:
        close_all([game], screen, work, keep)


if __name__ == "__main__":
    sys.exit(main())
