#!/usr/bin/env python3
"""The real program under Xvfb with a window manager, played by keys alone (the pointer only rests
in the screen's corner, off the window): Down shows the focus on the first main-menu button,
Return starts its match, P in the bout shows the pause overlay and stops the timer, P goes on,
Escape leaves to the main menu.
Screenshots of the window are compared by their pixels. Usage: keyboard_only.py BUILD_DIR
[--shots DIR]"""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess  # noqa: E402
from xvfb_display import (HEIGHT, WIDTH, close_all, differing_pixels, game_env, mean_colour,  # noqa: E402
                          prepare_run, script_start, verdict, XvfbDisplay)

SCREEN = (800, 600)
# Window-relative crops (w, h, x, y): the face of the first start button, which turns warm
# when highlighted; the bout timer on the status bar; a corner of the pause panel's gold frame.
START_FACE = (100, 12, 270, 158)
SECOND_FACE = (100, 12, 270, 193)
TIMER = (100, 16, 210, 1)
PANEL_EDGE = (200, 1, 200, 128)


class Screen(XvfbDisplay):
    """The display with a window manager; shots are of the game window alone, so that their
    crops are window-relative."""

    def __init__(self, shots):
        super().__init__(*SCREEN, window_manager=True)
        self.shots = shots
        self.window = None

    def find_window(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.windows()
            if found:
                self.window = self.window_origin(found[0])
                if self.window:
                    return self.window
            time.sleep(0.5)
        return None

    def wait_for_menu(self, timeout, game):
        """Shots until the window shows the main menu and stays still; the last shot, or None."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline and game.process.poll() is None:
            path = self.shot("menu")
            plain_button = button(self.mean(path, START_FACE))
            if plain_button and last is not None and self.differs(last, path) < 0.001:
                return path
            if plain_button:
                last = path[:-4] + "-previous.png"
                shutil.copyfile(path, last)
            time.sleep(0.5)
        return None

    def shot(self, name):
        return super().shot(os.path.join(self.shots, name + ".png"), (WIDTH, HEIGHT) + self.window)

    def mean(self, path, crop):
        return mean_colour(path, crop)

    def differs(self, a, b, crop=None):
        """Share of the pixels (of the crop, or the whole window) that differ by more than a fuzz."""
        area = (crop[0] * crop[1]) if crop else WIDTH * HEIGHT
        return differing_pixels(a, b, 6, crop) / area


def warm(rgb):
    """The highlighted button face: orange (the plain face is a darker red)."""
    return rgb[0] > 0.7 and rgb[1] > 0.52


def button(rgb):
    """A button face, plain or highlighted: red, with little blue."""
    return rgb[0] > 0.5 and rgb[2] < 0.45


def main():
    build, work, shots, keep = script_start("senvaro-keys-", ("Xvfb", "openbox", "xdotool", "xwininfo", "import", "convert", "compare"))
    screen = game = None
    failures = []
    try:
        screen = Screen(shots)
        run_dir, xdg, _ = prepare_run(work, build)
        # Xvfb starts the pointer in the screen's middle, where a window still being placed can
        # put the first button under it and light it by hover.
        screen.xdo("mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, game_env(screen.display))
        if not screen.find_window(120):
            print("FAILED: no game window\n" + game.output()[-3000:])
            return 1
        # The splash and the loading screen come first; the menu is known by its plain button.
        menu = screen.wait_for_menu(180, game)
        if not menu:
            print("FAILED: the main menu did not appear\n" + game.output()[-3000:])
            return 1
        screen.key("Down")
        time.sleep(0.5)
        focused = screen.shot("menu-focus")
        if warm(screen.mean(menu, START_FACE)):
            failures.append("the first button was highlighted before any key")
        print("e2e keys: first button face %s after Down" % (screen.mean(focused, START_FACE),))
        if not warm(screen.mean(focused, START_FACE)):
            failures.append("Down did not highlight the first button")
        if warm(screen.mean(focused, SECOND_FACE)):
            failures.append("the second button is highlighted too")

        screen.key("Return")
        # The fade, the bows and the referee's call come before the clock runs.
        time.sleep(6.0)
        running_a = screen.shot("bout-a")
        time.sleep(1.5)
        running_b = screen.shot("bout-b")
        bout_change = screen.differs(menu, running_a)
        print("e2e keys: %.1f%% of the pixels changed from the menu to the bout" % (100 * bout_change))
        if bout_change < 0.2:
            failures.append("Return did not start a bout")
        if screen.differs(running_a, running_b, TIMER) < 0.01:
            failures.append("the bout timer does not run")

        screen.key("p")
        time.sleep(0.5)
        paused_a = screen.shot("paused-a")
        time.sleep(2.0)
        paused_b = screen.shot("paused-b")
        still = screen.differs(paused_a, paused_b)
        print("e2e keys: %.2f%% of the pixels changed in two paused seconds" % (100 * still))
        if still > 0.001:
            failures.append("the paused match still moves (%.2f%% changed)" % (100 * still))
        edge = screen.mean(paused_a, PANEL_EDGE)
        if not (edge[0] > 0.9 and edge[1] > 0.75 and edge[2] < 0.45):
            failures.append("no pause overlay (the panel's edge is %s)" % (edge,))
        if screen.differs(running_b, paused_a) < 0.3:
            failures.append("the overlay does not dim the bout")

        screen.key("p")
        time.sleep(1.5)
        resumed = screen.shot("resumed")
        if screen.differs(paused_b, resumed, TIMER) < 0.01:
            failures.append("P did not let the match go on")

        screen.key("Escape")
        time.sleep(1.0)
        back = screen.shot("menu-again")
        again = screen.differs(focused, back)
        print("e2e keys: %.1f%% of the pixels differ from the menu after Escape" % (100 * again))
        if again > 0.02:
            failures.append("Escape did not lead back to the main menu")

        code = game.terminate()
        if code != 0:
            failures.append("exit code %s" % code)
        return verdict(failures, game)
    finally:
        close_all([game], screen, work, keep)


if __name__ == "__main__":
    sys.exit(main())
