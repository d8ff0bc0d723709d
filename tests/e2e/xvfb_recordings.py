#!/usr/bin/env python3
"""The RECORDINGS browser and the player under Xvfb, by keys alone: Up twice reaches RECORDINGS
(the last button in the focus order), Return opens the browser with the newest recording chosen,
Return watches it, Space pauses (the picture stands), Right seeks 5 s on and Left 5 s back to the
very same picture, Escape goes back to the browser as it was and Escape again to the main menu.
Besides, in the player, a click at the bar's left end shows what Home shows, a drag to its right
end what End shows.
Usage: xvfb_recordings.py BUILD_DIR [--shots DIR]"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "replay"))
from game_process import GameProcess  # noqa: E402
from play_recording import build_identity, recording  # noqa: E402
from xvfb_display import (HEIGHT, WIDTH, XvfbDisplay, close_all, differing_pixels, game_env,  # noqa: E402
                          prepare_run, script_start, verdict, wait_for_main_menu)

OLDER = "2025-01-30_10-00-00_computer.recording"
NEWER = "2025-01-31_20-15-00_computer.recording"
# The fight above the player's bar, where a seek shows.
FIGHT = (WIDTH, 280, 0, 45)
# The player's bar: its left end, its height, and past its right end (the drag is clamped there).
BAR = (20, 338, 635)
# The browser's rows (w, h, x, y).
ROWS = (592, 200, 24, 102)
# The RECORDINGS button of the main menu (w, h, x, y).
BUTTON = (138, 30, 412, 185)


def wait_for_line(game, line, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and game.process.poll() is None:
        if line in game.output():
            return True
        time.sleep(0.2)
    return line in game.output()


def main():
    build, work, shots, _ = script_start("senvaro-e2e-recordings-", ("Xvfb", "xdotool", "import", "convert", "compare"))
    screen = game = None
    failures = []
    try:
        screen = XvfbDisplay()
        run_dir, xdg, save = prepare_run(work, build)
        version, checksum = build_identity(build)
        folder = os.path.join(save, "recordings")
        os.makedirs(folder)
        # Twenty seconds of a computer match in which the player presses nothing; the older one
        # is dated a day before.
        with open(os.path.join(folder, NEWER), "w") as out:
            out.write(recording(version, checksum, frames="1200 1/60 0 0\n"))
        with open(os.path.join(folder, OLDER), "w") as out:
            out.write(recording(version, checksum, frames="600 1/60 0 0\n").replace("2025-01-31 20:15", "2025-01-30 10:00"))
        with open(os.path.join(folder, "broken.recording"), "w") as out:
            out.write("senvaro-recording 1\nnot a header\n")

        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, game_env(screen.display))
        shot = lambda name: screen.shot(os.path.join(shots, name + ".png"))  # noqa: E731
        if not wait_for_main_menu(screen, os.path.join(shots, "menu.png"), 180, game):
            failures.append("the main menu did not appear")
            raise RuntimeError
        screen.focus()
        screen.xdo("mousemove", "5", "5")  # out of the way: keys alone from here
        time.sleep(0.5)
        menu = shot("menu-plain")

        # The first Up shows the focus (on 1 PLAYER), the next one wraps to RECORDINGS; a pointer
        # motion the game sees late takes the focus back to the mouse, so Up goes on (a few
        # times at most) until RECORDINGS is lit.
        lit = False
        for attempt in range(4):
            screen.key("Up")
            time.sleep(0.5)
            now = shot("menu-up-%d" % attempt)
            lit = differing_pixels(menu, now, 10, BUTTON) > 300 and differing_pixels(menu, now, 10) < 0.03 * WIDTH * HEIGHT
            if lit:
                break
        if not lit:
            failures.append("Up did not light RECORDINGS")
            raise RuntimeError
        screen.key("Return")
        time.sleep(1.0)
        browser = shot("browser")
        if differing_pixels(menu, browser, 10) < 0.3 * WIDTH * HEIGHT:
            failures.append("Up, Up, Return did not open the browser")
            raise RuntimeError

        screen.key("Return")
        if not wait_for_line(game, "[INFO] : Watching the recording " + os.path.join(folder, NEWER)):
            failures.append("Return in the browser did not watch the newest recording")
            raise RuntimeError
        time.sleep(3.0)  # past the fade and the bows: the computer moves
        screen.key("space")
        time.sleep(0.8)
        paused_a = shot("paused-a")
        time.sleep(0.8)
        paused_b = shot("paused-b")
        still = differing_pixels(paused_a, paused_b)
        print("e2e recordings: %d pixels changed while paused" % still)
        if still:
            failures.append("the picture moved while paused (%d pixels)" % still)

        screen.key("Right")
        time.sleep(0.8)
        later = shot("seek-forward")
        moved = differing_pixels(paused_a, later, 0, FIGHT)
        screen.key("Left")
        time.sleep(0.8)
        back = shot("seek-back")
        again = differing_pixels(paused_a, back)
        print("e2e recordings: 5 s on changed %d pixels of the fight; 5 s back differs by %d" % (moved, again))
        if moved < 500:
            failures.append("Right did not seek (%d pixels of the fight changed)" % moved)
        if again:
            failures.append("5 s on and 5 s back is not the same picture (%d pixels differ)" % again)

        # The mouse on the bar: a click at its left end is the start (as Home), a drag to its
        # right end the end (as End).
        screen.key("Home")
        time.sleep(0.8)
        start = shot("start")
        screen.key("Right")
        time.sleep(0.5)
        screen.xdo("mousemove", str(BAR[0]), str(BAR[1]), "click", "1")
        time.sleep(0.8)
        clicked = differing_pixels(start, shot("bar-click"))
        screen.key("End")
        time.sleep(0.8)
        end = shot("end")
        screen.key("Home")
        time.sleep(0.5)
        screen.xdo("mousedown", "1")
        screen.xdo("mousemove", str(BAR[2]), str(BAR[1]))
        time.sleep(0.3)
        screen.xdo("mouseup", "1")
        time.sleep(0.8)
        dragged = differing_pixels(end, shot("bar-drag"))
        print("e2e recordings: a click at the bar's start differs from Home by %d pixels, a drag to its end from End by %d"
              % (clicked, dragged))
        if clicked or dragged:
            failures.append("the bar did not seek like Home and End (%d and %d pixels differ)" % (clicked, dragged))

        screen.key("Escape")
        time.sleep(1.0)
        # The list as it was (the mouse now lights what it is over, so only the rows are compared).
        returned = shot("browser-again")
        if differing_pixels(browser, returned, 0, ROWS):
            failures.append("Escape did not go back to the browser as it was (%d pixels of the rows differ)"
                            % differing_pixels(browser, returned, 0, ROWS))
        screen.key("Escape")
        time.sleep(1.0)
        # The main menu, the focus on RECORDINGS (which opened the browser).
        again = shot("menu-again")
        if differing_pixels(menu, again, 10) > 0.03 * WIDTH * HEIGHT or not differing_pixels(menu, again, 10, BUTTON):
            failures.append("Escape in the browser did not go back to the main menu with RECORDINGS lit")
        code = game.terminate()
        if code != 0:
            failures.append("the game exited with %s" % code)
        if sorted(os.listdir(folder)) != sorted([OLDER, NEWER, "broken.recording"]):
            failures.append("watching changed the recordings: %s" % sorted(os.listdir(folder)))
    except RuntimeError:
        pass
    finally:
        close_all([game], screen, work)  # the shots, when kept, are in a folder of their own
    return verdict(failures, game)


if __name__ == "__main__":
    sys.exit(main())
