#!/usr/bin/env python3
"""A host and a guest in two windows on one Xvfb screen, playing an online match over the
loopback address: in the lobby each says it is ready with Return (the round trip and the
suggested delay are shown), then keys are sent to each window in turn (the host walks and kicks, the guest
walks and jumps), and once the keys stop both windows show the same scene: the fighters' part of
the two windows is the same, pixel for pixel; F3 shows the connection panel, and Escape's message
reaches the other side. The route from the menus by keys alone is xvfb_online_menus.py, which
uses this file's helpers. Usage: xvfb_online.py BUILD_DIR [--shots DIR]"""

import os
import socket
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess  # noqa: E402
from xvfb_display import (HEIGHT, WIDTH, close_all, differing_pixels, game_env, prepare_run,  # noqa: E402
                          script_start, verdict, XvfbDisplay)

SCREEN = (1320, 480)
SCENES_DIFFER = "the two windows show different scenes at rest"
# The scene without the status bar (its clock may be a second apart between two shots).
SCENE = (WIDTH, HEIGHT - 40, 0, 40)
# Where the connection panel lies (w, h, x, y).
PANEL = (260, 104, 14, 60)
# (window, keys, seconds held): the host is player 1 on its keys, the guest too on its own.
MOVES = [("host", ["d"], 0.8), ("guest", ["a"], 0.8), ("host", ["d", "space"], 0.3),
         ("guest", ["w"], 0.4), ("host", ["a"], 0.4), ("guest", ["s", "space"], 0.3)]


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_window(screen, known, timeout):
    """The id of a visible game window that is not among known, or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for window in screen.windows():
            if window not in known:
                return window
        time.sleep(0.3)
    return None


def open_game(screen, build, work, name, settings, options, x, games, windows, failures, env=None):
    """Starts a game in a window of its own at (x, 0), with env added to its environment; its
    window id (RuntimeError on failure)."""
    run_dir, xdg, _ = prepare_run(os.path.join(work, name), build, *([settings] if settings else []))
    games[name] = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, game_env(screen.display, **(env or {})),
                              options + ["--windowed"])
    window = wait_for_window(screen, windows.values(), 120)
    if not window:
        failures.append("no %s window\n%s" % (name, games[name].output()[-2000:]))
        raise RuntimeError
    windows[name] = window
    # --sync waits for the window to move and gives up when the manager already placed it there.
    if screen.run("xdotool", "windowmove", "--sync", window, str(x), "0").returncode != 0:
        origin = screen.window_origin(window)
        if not origin or abs(origin[0] - x) > 8:
            failures.append("the %s window did not move to x %d (it is at %s)" % (name, x, origin))
            raise RuntimeError
    return window


def end_games(games, failures):
    """Ends each game by SIGTERM; one that does not exit with 0 is a failure."""
    for name, game in games.items():
        code = game.terminate()
        if code != 0:
            failures.append("the %s exited with %s" % (name, code))


def main():
    build, work, shots, keep = script_start("senvaro-online-x-", ("Xvfb", "openbox", "xdotool", "xwininfo", "import", "convert", "compare"))
    screen = None
    games = {}
    failures = []
    try:
        screen = XvfbDisplay(*SCREEN, window_manager=True)
        port = free_port()
        windows = {}
        for name, options, x in (("host", ["--host", str(port)], 0), ("guest", ["--join", "127.0.0.1:%d" % port], 660)):
            open_game(screen, build, work, name, None, options, x, games, windows, failures)
            if name == "host" and not games[name].wait_for("Waiting for a player", 60):
                failures.append("the host does not wait for a player\n" + games[name].output()[-2000:])
                raise RuntimeError
        for name in ("host", "guest"):
            if not games[name].wait_for("online lobby of match 1 is open", 60):
                failures.append("the %s did not open the lobby\n%s" % (name, games[name].output()[-2000:]))
                raise RuntimeError
        time.sleep(1.0)  # the round trip is measured
        lobby = screen.shot(os.path.join(shots, "guest-lobby.png"), (WIDTH, HEIGHT) + screen.window_origin(windows["guest"]))
        for name in ("guest", "host"):
            screen.focus(windows[name])
            screen.key("Return")
            time.sleep(0.3)
        for name, game in games.items():
            if not game.wait_for("The online match begins", 60):
                failures.append("the %s did not begin the match\n%s" % (name, game.output()[-2000:]))
                raise RuntimeError
        origins = {name: screen.window_origin(window) for name, window in windows.items()}
        # The bows and the referee's call come before the fighters may move.
        time.sleep(6.0)
        for name, keys, seconds in MOVES:
            screen.focus(windows[name])
            screen.xdo("keydown", *keys)
            time.sleep(seconds)
            screen.xdo("keyup", *keys)
        time.sleep(2.0)

        # Once the keys stop, the scene comes to rest on both sides (a side the machine's load holds
        # back catches up): shots of each window in turn until two in a row of each stay the same.
        taken = {"host": [], "guest": []}
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            for name in ("host", "guest"):
                path = os.path.join(shots, "%s-%d.png" % (name, len(taken[name])))
                taken[name].append(screen.shot(path, (WIDTH, HEIGHT) + origins[name]))
            # At rest, and the same on both: a side still catching up comes to rest a little later.
            if all(len(t) >= 2 and differing_pixels(t[-2], t[-1], None, SCENE) == 0 for t in taken.values()) \
                    and differing_pixels(taken["host"][-1], taken["guest"][-1], None, SCENE) == 0:
                break
            time.sleep(0.3)
        best = differing_pixels(taken["host"][-1], taken["guest"][-1], None, SCENE)
        print("e2e online: the scenes of the two windows differ in %d pixels" % best)
        if best != 0:
            failures.append(SCENES_DIFFER + " (%d pixels)" % best)
        for name, game in games.items():
            if "went apart" in game.output():
                failures.append("the %s reports states that went apart" % name)

        # F3 shows the connection panel in the host's window only.
        screen.focus(windows["host"])
        screen.key("F3")
        time.sleep(0.5)
        panel = screen.shot(os.path.join(shots, "host-panel.png"), (WIDTH, HEIGHT) + origins["host"])
        beside = screen.shot(os.path.join(shots, "guest-panel.png"), (WIDTH, HEIGHT) + origins["guest"])
        shown = differing_pixels(panel, beside, 10, PANEL)
        print("e2e online: %d pixels of the panel's place differ with F3" % shown)
        if shown < PANEL[0] * PANEL[1] // 4:
            failures.append("F3 did not show the connection panel (%d pixels differ)" % shown)

        # Escape in the host's window leaves the match; the guest is told and shows why.
        screen.focus(windows["host"])
        screen.key("Escape")
        if not games["guest"].wait_for("the other side left", 30):
            failures.append("the guest was not told that the host left\n" + games["guest"].output()[-2000:])
        end_games(games, failures)
    except RuntimeError:
        pass
    finally:
        close_all(games.values(), screen, work, keep)
    SCENES_ALONE_DIFFERED[0] = len(failures) == 1 and failures[0].startswith(SCENES_DIFFER)
    return verdict(failures)


# Whether the last run failed only because the two scenes differed; on two loaded cores one side
# has been seen to stay a few pixels apart, so such a run gets one more try.
SCENES_ALONE_DIFFERED = [False]

if __name__ == "__main__":
    code = main()
    if code != 0 and SCENES_ALONE_DIFFERED[0]:
        print("e2e online: the whole run once more")
        code = main()
    sys.exit(code)
