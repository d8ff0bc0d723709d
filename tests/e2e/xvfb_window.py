#!/usr/bin/env python3
"""The real program end to end under Xvfb, in a window: the main menu appears, a click on
"start against the computer" and a few keys lead into a bout, SIGTERM ends it with code 0 and
the settings file is written. Screenshots are compared loosely, by the share of pixels that are
not black. Usage: xvfb_window.py BUILD_DIR [--shots DIR]"""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess, end_with_settings  # noqa: E402
from xvfb_display import (HEIGHT, START_BUTTON, WIDTH, differing_pixels, game_env, lit_share,  # noqa: E402
                          prepare_run, script_start, wait_for_main_menu, XvfbDisplay)

def wait_for_menu(screen, path, timeout, game):
    """Waits for the main menu and keeps a shot of it with the mouse on the start button."""
    return wait_for_main_menu(screen, path, timeout, game)


def click_start(screen, menu_shot, work, attempts=3):
    """Clicks the start button until the screen leaves the main menu (a slow build under load may
    miss the first click); true when it did."""
    for attempt in range(attempts):
        screen.xdo("mousemove", str(START_BUTTON[0]), str(START_BUTTON[1]), "click", "1")
        time.sleep(1.0)
        now = screen.shot(os.path.join(work, "after-click-%d.png" % attempt))
        if differing_pixels(menu_shot, now, 10) > 0.2 * WIDTH * HEIGHT:
            return True
    return False


def main():
    build, work, shots, keep = script_start("senvaro-e2e-", ("Xvfb", "xdotool", "import", "convert", "compare"))
    screen = game = None
    try:
        screen = XvfbDisplay()
        run_dir, xdg, _ = prepare_run(work, build)
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, game_env(screen.display))
        failures = []
        # The splash and the loading screen come first; the menu is known by its start button.
        seen = wait_for_menu(screen, os.path.join(shots, "menu.png"), 180, game)
        menu = lit_share(os.path.join(shots, "menu.png"))
        print("e2e: main menu: %.1f%% of the pixels lit" % (100 * menu))
        if not seen or menu < 0.25:
            failures.append("the main menu did not appear (%.1f%% lit)" % (100 * menu))
        screen.focus()
        if not click_start(screen, os.path.join(shots, "menu.png"), work):
            failures.append("a click on the start button did not leave the main menu")
        time.sleep(1.0)
        for key in ("Right", "Right", "Left", "space"):
            screen.key(key, 120)
        time.sleep(1.0)
        bout = lit_share(screen.shot(os.path.join(shots, "bout.png")))
        print("e2e: bout: %.1f%% of the pixels lit" % (100 * bout))
        if bout < 0.25:
            failures.append("no bout on the screen (%.1f%% lit)" % (100 * bout))
        changed = differing_pixels(os.path.join(shots, "menu.png"), os.path.join(shots, "bout.png"), 10) / (WIDTH * HEIGHT)
        print("e2e: %.1f%% of the pixels changed from the menu to the bout" % (100 * changed))
        if changed < 0.2:
            failures.append("the bout looks like the menu (%.1f%% changed)" % (100 * changed))

        failures += end_with_settings(game, xdg, ("Fullscreen=0", "Width=%d" % WIDTH, "Height=%d" % HEIGHT,
                                                  "HS_Score0=0", "HS_Name7=---"))
        for f in failures:
            print("FAILED: " + f)
        if failures:
            print("game output:\n" + game.output()[-3000:])
        return 1 if failures else 0
    finally:
        if game and game.process.poll() is None:
            game.kill()
        if screen:
            screen.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
