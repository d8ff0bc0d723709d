#!/usr/bin/env python3
"""Training in the real program under Xvfb with a window manager, by keys alone: Down and Up
bring the focus to TRAINING (the last button), Return opens it; F4 shows the outlines of the
attack areas and bodies and hides them again; D walks the player away and F5 puts the fighters
back where they began; P opens training's menu, where the keys switch the input history and
the frame data on; a kick shows both; Escape leaves to the main menu. The look and
language come from TRAINING_LOOK (0 or 1) and TRAINING_LANG (eng or ger), for the README's
pictures. Usage: xvfb_training.py BUILD_DIR [--shots DIR]"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess  # noqa: E402
from xvfb_display import (HEIGHT, WIDTH, close_all, differing_pixels, game_env, prepare_run,  # noqa: E402
                          script_start, verdict, XvfbDisplay)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_only import Screen  # noqa: E402

BODY_OUTLINE = "rgb(60,200,255)"
STRIKE_OUTLINE = "rgb(255,40,40)"
FIGHTERS = (640, 170, 0, 200)  # where the fighters stand (w, h, x, y)
FRAME_DATA = (600, 16, 20, 58)  # the frame data line
HISTORY = (112, 120, 4, 96)  # the player's input history


def count_colour(path, colour):
    """Pixels of exactly this colour in the picture."""
    out = subprocess.run(["convert", path, "-fill", "black", "+opaque", colour, "-fill", "white", "-opaque", colour,
                          "-format", "%[fx:round(mean*w*h)]", "info:"], check=True, capture_output=True, text=True,
                         timeout=30).stdout
    return int(float(out.strip() or 0))


def settings(look, language):
    return ("[Window]\n\nFullscreen=0\nWidth=%d\nHeight=%d\nMaximized=0\n\n\n[Text]\n\nLanguage=%s\n\n\n"
            "[Menu]\n\nGFX_16bit=%d\n\n\n" % (WIDTH, HEIGHT, language, look))


def main():
    build, work, shots, keep = script_start("senvaro-training-", ("Xvfb", "openbox", "xdotool", "xwininfo", "import",
                                                                  "convert", "compare"))
    look = int(os.environ.get("TRAINING_LOOK", "0"))
    language = os.environ.get("TRAINING_LANG", "eng")
    screen = game = None
    failures = []
    try:
        screen = Screen(shots)
        run_dir, xdg, _ = prepare_run(work, build, settings(look, language))
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, game_env(screen.display))
        if not screen.find_window(120):
            print("FAILED: no game window\n" + game.output()[-3000:])
            return 1
        menu = screen.wait_for_menu(180, game)
        if not menu:
            print("FAILED: the main menu did not appear\n" + game.output()[-3000:])
            return 1
        # The first key shows the focus on the first button; Up from there is the last, TRAINING.
        screen.key("Down")
        time.sleep(0.3)
        screen.key("Up")
        time.sleep(0.3)
        screen.shot("menu-training-focus")
        screen.key("Return")
        time.sleep(2.5)  # the fade in
        start = screen.shot("training")
        if screen.differs(menu, start) < 0.2:
            failures.append("Return on TRAINING did not open training")
        if count_colour(start, BODY_OUTLINE) > 0:
            failures.append("outlines shown before they were asked for")

        screen.key("F4")
        time.sleep(0.5)
        outlined = screen.shot("outlines-on")
        bodies = count_colour(outlined, BODY_OUTLINE)
        print("e2e training: %d body outline pixels with the outlines on" % bodies)
        if bodies < 200:
            failures.append("F4 did not show the bodies' outlines (%d pixels)" % bodies)
        screen.key("F4")
        time.sleep(0.5)
        plain = screen.shot("outlines-off")
        if count_colour(plain, BODY_OUTLINE) > 0:
            failures.append("F4 did not hide the outlines again")

        screen.run("xdotool", "keydown", "d", check=True)
        time.sleep(1.0)
        screen.run("xdotool", "keyup", "d", check=True)
        time.sleep(0.3)
        walked = screen.shot("walked")
        moved = differing_pixels(plain, walked, 6, FIGHTERS)
        print("e2e training: %d pixels of the fighters' strip changed after walking" % moved)
        if moved < 500:
            failures.append("D did not walk the player")
        screen.key("F5")
        time.sleep(0.4)
        reset = screen.shot("reset")
        back = differing_pixels(plain, reset, 6, FIGHTERS)
        print("e2e training: %d pixels of the fighters' strip differ from the start after F5" % back)
        if back > moved / 10:
            failures.append("F5 did not put the fighters back (%d pixels differ)" % back)

        screen.key("F4")
        time.sleep(0.3)
        screen.key("p")
        time.sleep(0.5)
        menu_shot = screen.shot("training-menu")
        if screen.differs(reset, menu_shot) < 0.3:
            failures.append("P did not open training's menu")
        # In the menu by keys: the input history and the frame data on, then back to training,
        # up to the dummy and a kick.
        for _ in range(11):
            screen.key("Down")
        screen.key("Right")
        screen.key("Down")
        screen.key("Right")
        time.sleep(0.3)
        screen.shot("training-menu-set")
        screen.key("Escape")
        time.sleep(0.3)
        # Walk up a little and kick, until a kick lands: a slow machine (the sanitizer build on
        # two busy cores) runs fewer steps in a held key's wall time, so one walk may fall short.
        for _ in range(6):
            screen.run("xdotool", "keydown", "d", check=True)
            time.sleep(0.3)
            screen.run("xdotool", "keyup", "d", check=True)
            screen.run("xdotool", "keydown", "d", "keydown", "Control_L", check=True)
            time.sleep(0.15)
            screen.run("xdotool", "keyup", "Control_L", "keyup", "d", check=True)
            time.sleep(0.6)
            struck = screen.shot("training-kick")
            if differing_pixels(reset, struck, 6, FRAME_DATA) >= 50:
                break
        else:
            failures.append("no frame data after the kick")
        if differing_pixels(reset, struck, 6, HISTORY) < 50:
            failures.append("no input history")
        screen.key("Escape")
        time.sleep(1.0)
        again = screen.shot("menu-again")
        if screen.differs(menu, again) > 0.05:
            failures.append("Escape did not leave training for the main menu")

        code = game.terminate()
        if code != 0:
            failures.append("exit code %s" % code)
        return verdict(failures, game)
    finally:
        close_all([game], screen, work, keep)


if __name__ == "__main__":
    sys.exit(main())
