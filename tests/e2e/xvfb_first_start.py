#!/usr/bin/env python3
"""The first start in a window under a window manager: no settings file, --windowed, on a
1600 by 1000 screen. The window opens maximised (the missing Maximized setting counts as on), and
the window manager gives it its size only after the publisher's picture was first drawn; the
picture must then fill the window (letterboxed), not stay at the size first asked for in a corner.
The main menu fills it too, and the settings file says Fullscreen=0.
Usage: xvfb_first_start.py BUILD_DIR [--shots DIR]"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess, end_with_settings  # noqa: E402
from xvfb_display import (BUTTON_FACE, START_BUTTON, close_all, differing_pixels, game_env,  # noqa: E402
                          lit_share, mean_colour, prepare_run, script_start, verdict, XvfbDisplay)

SCREEN = (1600, 1000)
# The letterboxed picture leaves thin bars; a picture in a corner leaves more than half black.
FILLED = 0.9


def inner_area(screen):
    """The game window's inner area on the screen as (w, h, x, y), or None."""
    for window in screen.windows():
        values = {}
        for line in screen.run("xwininfo", "-id", window).stdout.splitlines():
            name, _, value = line.partition(":")
            values[name.strip()] = value.strip()
        if "Width" in values and int(values["Width"]) > 320:
            return (int(values["Width"]), int(values["Height"]), int(values["Absolute upper-left X"]),
                    int(values["Absolute upper-left Y"]))
    return None


def wait_for_picture(screen, path, timeout, game):
    """Waits until the window shows something; (area, share lit) of a shot taken half a second
    later, when the window manager's resize has long arrived."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and game.process.poll() is None:
        area = inner_area(screen)
        if area and lit_share(screen.shot(path, area)) > 0.2:
            time.sleep(0.5)
            area = inner_area(screen)
            return area, lit_share(screen.shot(path, area))
        time.sleep(0.1)
    return None, 0.0


def to_screen(area, x, y):
    """A point of the 640 by 400 picture on the screen, in the letterboxed window's area."""
    w, h, left, top = area
    scale = min(w / 640.0, h / 400.0)
    return (int(left + (w - 640 * scale) / 2 + x * scale), int(top + (h - 400 * scale) / 2 + y * scale))


def menu_shown(screen, area, work):
    """True when the start button lights under the mouse and goes dark without it (as
    main_menu_shown, in a window of any size)."""
    bw, bh, bx, by = BUTTON_FACE
    x0, y0 = to_screen(area, bx, by)
    x1, y1 = to_screen(area, bx + bw, by + bh)
    face = (x1 - x0, y1 - y0, x0, y0)
    lit, dark = os.path.join(work, "lit.png"), os.path.join(work, "dark.png")
    screen.xdo("mousemove", str(area[2] + 2), str(area[3] + 2))
    time.sleep(0.3)
    screen.shot(dark)
    screen.xdo("mousemove", *(str(v) for v in to_screen(area, *START_BUTTON)))
    time.sleep(0.3)
    screen.shot(lit)
    red, _, blue = mean_colour(lit, face)
    return red > 0.6 and blue < 0.5 and differing_pixels(lit, dark, 10, face) > 0.25 * face[0] * face[1]


def main():
    build, work, shots, keep = script_start("senvaro-first-", ("Xvfb", "openbox", "xdotool", "xwininfo", "import",
                                                               "convert"))
    screen = game = None
    failures = []
    try:
        screen = XvfbDisplay(*SCREEN, window_manager=True)
        run_dir, xdg, _ = prepare_run(work, build, settings_text=None)
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, game_env(screen.display),
                           args=["--windowed"])
        area, splash = wait_for_picture(screen, os.path.join(shots, "splash.png"), 120, game)
        print("first start: window %s, the publisher's picture lights %.1f%% of it" % (area, 100 * splash))
        if not area or area[0] < SCREEN[0] // 2:
            failures.append("the window did not open maximised: %s" % (area,))
        if splash < FILLED:
            failures.append("the publisher's picture fills %.1f%% of the window" % (100 * splash))
        # The pause is three seconds, loading takes a few more under a sanitizer.
        deadline = time.monotonic() + 120
        seen = False
        while not seen and time.monotonic() < deadline and game.process.poll() is None:
            area = inner_area(screen)
            seen = bool(area) and menu_shown(screen, area, work)
        menu = lit_share(screen.shot(os.path.join(shots, "menu.png"), inner_area(screen))) if seen else 0.0
        if not seen:
            failures.append("the main menu did not appear")
        print("first start: the main menu lights %.1f%% of the window" % (100 * menu))
        if menu < FILLED:
            failures.append("the main menu fills %.1f%% of the window" % (100 * menu))
        failures += end_with_settings(game, xdg, ("Fullscreen=0",))
        return verdict(failures, game)
    finally:
        close_all([game], screen, work, keep)


if __name__ == "__main__":
    sys.exit(main())
