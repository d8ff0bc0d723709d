#!/usr/bin/env python3
"""Online play from the menus by keys alone, in two windows on one Xvfb screen: ONLINE and HOST in
one window, ONLINE, JOIN and a typed 127.0.0.1:PORT in the other, ready in the lobby, a match to
its decision, REMATCH (ready in the rematch's lobby) on both, a second decided match, and both
sides' recordings of the two matches end with the same result. Then a third match begins, the
guest leaves it with Escape and the host, told, goes on hosting.

A decided match takes two bouts won, so the fight's inputs come from a recording through the test
hook SENVARO_ONLINE_INPUTS (only the fight's: the menus, the lobby and leaving are keys): the host
kicks again and again while the guest walks into the kicks in bursts, which decides a match for
the host whatever the random state. Tried offline with the game's data on 200 random states in
each look, also with frames that run 0 or 2 steps (the hook gives every step of a frame the
frame's input): 64 s on average, 138 s at most.
Usage: xvfb_online_menus.py BUILD_DIR [--shots DIR]"""

import glob
import os
import re
import shutil
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_online import SCREEN, end_games, free_port, open_game  # noqa: E402
from xvfb_display import (HEIGHT, SETTINGS_TEXT, WIDTH, close_all, differing_pixels, mean_colour,  # noqa: E402
                          script_start, verdict, XvfbDisplay)

# Three minutes of the fight's inputs: the host (left) holds fire and right 6 steps, a kick, then
# lets go 6; the guest (right) walks left, towards the host, 30 steps and stands 10. Nearby
# periods are much slower (the host's 10 and 10 took 122 s on average).
SCRIPT_STEPS = 10800
HOST_KICK = (6, 6)
GUEST_WALK = (30, 10)
MATCH_SECONDS = 180  # the longest match allowed, over the 138 s tried, for a loaded machine
DECIDED = re.compile(r"The online match ended at step \d+ \(decided\)")
# The face of the main menu's first button in window pixels (w, h, x, y): red with little blue.
START_FACE = (100, 12, 270, 158)


def quick_win_recording(build):
    """A two-player recording of the inputs above, for this build's version and data."""
    header = open(os.path.join(build, "generated", "senvaro_version.h")).read()
    version = re.search(r'SENVARO_VERSION "([^"]+)"', header).group(1)
    with open(os.path.join(build, "Senvaro.physfs"), "rb") as archive:
        checksum = "crc32:%08x" % (zlib.crc32(archive.read()) & 0xFFFFFFFF)
    steps = [(272 if step % sum(HOST_KICK) < HOST_KICK[0] else 0, 1 if step % sum(GUEST_WALK) < GUEST_WALK[0] else 0)
             for step in range(SCRIPT_STEPS)]
    runs = []
    for step, inputs in enumerate(steps):
        if step > 0 and inputs == steps[step - 1]:
            runs[-1][0] += 1
        else:
            runs.append([1, inputs])
    runs = ["%d 1/60 %d %d" % (count, left, right) for count, (left, right) in runs]
    return ("senvaro-recording 1\ngame-version %s\ndata-checksum %s\nrecorded 2027-01-01 08:00:00\n"
            "kind two-players\nlook 0\nlanguage eng\nrandom 1\nframes\n%s\nend\nended-by quit\nbouts 1\n"
            "belts 0 0\nscores 0 0\nbouts-won 0 0\npoints 0 0\nhighscore-row -1\n" % (version, checksum, "\n".join(runs)))


def recorded_results(work, name):
    """The result part (after the frames) of each recording the side wrote, oldest first."""
    folder = os.path.join(work, name, "xdg", "Quillmark", "Senvaro", "recordings")
    results = []
    for path in sorted(glob.glob(os.path.join(folder, "*.recording")), key=os.path.getmtime):
        text = open(path).read()
        results.append(text[text.find("\nend\n") + 5:].strip())
    return results


def wait_for_menu(screen, window, game, path, timeout=180):
    """True once the window shows the main menu (its first button's face, still for half a second)."""
    origin = screen.window_origin(window)
    before = path[:-4] + "-before.png"
    deadline = time.monotonic() + timeout
    shown = False
    while time.monotonic() < deadline and game.process.poll() is None:
        screen.shot(path, (WIDTH, HEIGHT) + origin)
        red, _, blue = mean_colour(path, START_FACE)
        if red > 0.5 and blue < 0.45:
            if shown and differing_pixels(before, path, 6) < WIDTH * HEIGHT // 1000:
                return True
            shutil.copyfile(path, before)
            shown = True
        time.sleep(0.5)
    return False


def wait_count(game, text, count, timeout):
    """True once the output holds text count times (a compiled pattern or a string)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and game.process.poll() is None:
        found = text.findall(game.output()) if hasattr(text, "findall") else game.output().split(text)[1:]
        if len(found) >= count:
            return True
        time.sleep(0.2)
    return False


def main():
    build, work, shots, keep = script_start("senvaro-online-menus-", ("Xvfb", "openbox", "xdotool", "xwininfo", "import", "convert"))
    screen = None
    games = {}
    windows = {}
    failures = []
    script = os.path.join(work, "quick-win.recording")
    with open(script, "w") as out:
        out.write(quick_win_recording(build))

    def keys(name, *names):
        screen.focus(windows[name])
        for key in names:
            screen.key(key)
            time.sleep(0.15)

    def all_reach(text, count, timeout, what):
        for name in ("host", "guest"):
            if not wait_count(games[name], text, count, timeout):
                failures.append("the %s did not %s\n%s" % (name, what, "\n".join(
                    "%s:\n%s" % (side, game.output()[-1500:]) for side, game in games.items())))
                raise RuntimeError

    try:
        screen = XvfbDisplay(*SCREEN, window_manager=True)
        port = free_port()
        # The pointer off where the windows open: a first key goes on from a target the mouse rested on.
        screen.xdo("mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))
        # In windows of 640 by 400 side by side; the host on the page's port (set in its settings, so
        # the test picks a free one).
        for name, x in (("host", 0), ("guest", 660)):
            open_game(screen, build, work, name, SETTINGS_TEXT + "[Network]\nHostPort=%d\n" % port, [], x, games,
                      windows, failures,
                      {"SENVARO_ONLINE_INPUTS": script})
        for name in ("host", "guest"):
            if not wait_for_menu(screen, windows[name], games[name], os.path.join(shots, "%s-menu.png" % name)):
                failures.append("the %s did not show the main menu\n%s" % (name, games[name].output()[-2000:]))
                raise RuntimeError

        # The first key shows the focus on 1 PLAYER; ONLINE is the last target, seven down from there.
        to_online = ["Down"] * 8
        keys("host", *(to_online + ["Return", "Return"]))
        if not games["host"].wait_for("Waiting for a player on port %d" % port, 30):
            failures.append("HOST from the menu did not wait\n" + games["host"].output()[-2000:])
            raise RuntimeError
        keys("guest", *(to_online + ["Return", "Down", "Return"]))
        time.sleep(0.5)
        screen.focus(windows["guest"])
        screen.xdo("type", "--delay", "80", "127.0.0.1:%d" % port)
        screen.shot(os.path.join(shots, "menu-join.png"), (WIDTH, HEIGHT) + screen.window_origin(windows["guest"]))
        keys("guest", "Return")

        for match in (1, 2, 3):
            all_reach("online lobby of match %d is open" % match, 1, 30, "reach the lobby of match %d" % match)
            if match == 2:
                screen.shot(os.path.join(shots, "rematch-lobby.png"),
                            (WIDTH, HEIGHT) + screen.window_origin(windows["guest"]))
            keys("host", "Return")
            keys("guest", "Return")
            all_reach("The online match begins", match, 30, "begin match %d" % match)
            if match == 3:
                break
            all_reach(DECIDED, match, MATCH_SECONDS, "see match %d decided" % match)
            print("e2e online menus: match %d decided on both sides" % match)

        # Both sides recorded the two decided matches with the same result.
        results = {name: recorded_results(work, name) for name in ("host", "guest")}
        for name, found in results.items():
            print("e2e online menus: the %s recorded %d matches: %s" % (name, len(found), [r.split("\n")[:4] for r in found]))
            if len(found) != 2 or any("ended-by decided" not in r for r in found):
                failures.append("the %s did not record two decided matches: %s" % (name, found))
        if results["host"] != results["guest"]:
            failures.append("the two sides recorded other results:\n%s\n%s" % (results["host"], results["guest"]))

        # The guest leaves the third match; the host is told, and hosts again once that is dismissed.
        keys("guest", "Escape")
        if not games["host"].wait_for("the other side left", 30):
            failures.append("the host was not told that the guest left")
        keys("host", "Return")
        if not wait_count(games["host"], "Waiting for a player on port %d" % port, 2, 30):
            failures.append("the host did not host again after the match\n" + games["host"].output()[-2000:])
        else:
            print("e2e online menus: the guest left the third match and the host hosts again")
        end_games(games, failures)
    except RuntimeError:
        pass
    finally:
        close_all(games.values(), screen, work, keep)
    return verdict(failures)


if __name__ == "__main__":
    sys.exit(main())
