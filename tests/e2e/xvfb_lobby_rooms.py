#!/usr/bin/env python3
"""The lobby's rooms from the menus, keys alone, in three windows on one Xvfb screen with a
senvaro-lobby on the loopback address (the lobby set in each settings file): ONLINE and CREATE
ROOM in one window (its screen shows the code on its plate), ONLINE, JOIN ROOM and the typed code
in another (on the same plate, the same pixels), ready in the lobby and the match begins; ONLINE, WATCH and the code in a third, which
then shows the match in the host's look, not its own (its fighters' part is the host's scene), and leaves with Escape while the
players go on. Usage: xvfb_lobby_rooms.py BUILD_DIR [--shots DIR]"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xvfb_online import free_port, open_game  # noqa: E402
from xvfb_display import SETTINGS_TEXT, HEIGHT, WIDTH, close_all, differing_pixels, script_start, verdict, XvfbDisplay  # noqa: E402

SCREEN = (1980, 480)
CODE = re.compile(r"\[INFO\] : room code ([A-Z0-9]{6})")
# The code's plate on the room's screen (w, h, x, y): light letters on dark lacquer.
PLATE = (330, 70, 155, 165)
# The page's items after the first, in the keys' order: HOST, JOIN, CREATE ROOM, JOIN ROOM, QUICK
# MATCH, WATCH, BACK.
DOWNS = {"create": 2, "join": 3, "watch": 5}


def main():
    build, work, shots, keep = script_start("senvaro-lobby-x-", ("Xvfb", "openbox", "xdotool", "xwininfo", "import",
                                                                 "convert", "compare"))
    screen, lobby = None, None
    games, windows, failures = {}, {}, []
    try:
        port = free_port()
        lobby = subprocess.Popen([os.path.join(build, "server", "lobby", "senvaro-lobby"), "--port", str(port),
                                  "--bind", "127.0.0.1"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        screen = XvfbDisplay(*SCREEN, window_manager=True)
        screen.xdo("mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))
        settings = SETTINGS_TEXT + "[Network]\nLobby=127.0.0.1:%d\n" % port
        # The spectator's own look is the other one: it watches in the host's.
        looks = {"host": "", "guest": "", "watcher": "[Menu]\nGFX_16bit=1\n"}
        for name, x in (("host", 0), ("guest", 660), ("watcher", 1320)):
            open_game(screen, build, work, name, settings + looks[name], [], x, games, windows, failures)
        time.sleep(4.0)  # the loading screen gives way to the main menu

        def keys(name, *names):
            screen.focus(windows[name])
            for key in names:
                screen.key(key)
                time.sleep(0.15)

        def choose(name, item):
            # The first key shows the focus on 1 PLAYER; ONLINE is seven down from there.
            keys(name, *(["Down"] * 8 + ["Return"] + ["Down"] * DOWNS[item] + ["Return"]))

        def shot(name, label):
            return screen.shot(os.path.join(shots, label + ".png"), (WIDTH, HEIGHT) + screen.window_origin(windows[name]))

        choose("host", "create")
        if not games["host"].wait_for("room code", 30):
            failures.append("CREATE ROOM printed no code\n" + games["host"].output()[-2000:])
            raise RuntimeError
        code = CODE.search(games["host"].output()).group(1)
        time.sleep(0.5)
        room = shot("host", "room-code")
        print("e2e lobby: the host's room code is %s" % code)

        choose("guest", "join")
        time.sleep(0.5)
        screen.focus(windows["guest"])
        screen.xdo("type", "--delay", "80", code.lower())  # small letters count as capitals
        time.sleep(0.3)
        typed = shot("guest", "code-entry")
        # The code typed stands on its plate exactly as the room's screen shows it.
        differ = differing_pixels(room, typed, None, PLATE)
        print("e2e lobby: the typed code's plate differs from the room's in %d pixels" % differ)
        if differ != 0:
            failures.append("the typed code does not look like the room's code (%d pixels differ)" % differ)
        keys("guest", "Return")
        for name in ("host", "guest"):
            if not games[name].wait_for("online lobby of match 1 is open", 30):
                failures.append("the %s did not reach the lobby\n%s" % (name, games[name].output()[-2000:]))
                raise RuntimeError
            if "[INFO] : connection direct" not in games[name].output():
                failures.append("the %s did not say its connection is direct" % name)
        keys("host", "Return")
        keys("guest", "Return")
        for name in ("host", "guest"):
            if not games[name].wait_for("The online match begins", 30):
                failures.append("the %s did not begin the match\n%s" % (name, games[name].output()[-2000:]))
                raise RuntimeError

        choose("watcher", "watch")
        time.sleep(0.5)
        screen.focus(windows["watcher"])
        screen.xdo("type", "--delay", "80", code)
        keys("watcher", "Return")
        if not games["watcher"].wait_for("Watching the match of room %s" % code, 30):
            failures.append("WATCH did not watch the match\n" + games["watcher"].output()[-2000:])
            raise RuntimeError
        # Nobody moves: once the bows are over the fighters stand, and the spectator shows the host's
        # scene in the host's look (a few steps behind: an idle fighter's frame may differ).
        time.sleep(8.0)
        scene = (WIDTH - 340, HEIGHT - 140, 0, 100)  # the fighters, clear of the spectator's lines
        differ = differing_pixels(shot("host", "host-scene"), shot("watcher", "watcher-scene"), None, scene)
        print("e2e lobby: the spectator's scene differs from the host's in %d pixels" % differ)
        if differ > scene[0] * scene[1] // 10:
            failures.append("the spectator does not show the host's scene (%d pixels differ)" % differ)
        keys("watcher", "Escape")
        if not games["watcher"].wait_for("Stopped watching", 30) or "this side left" not in games["watcher"].output():
            failures.append("Escape did not stop watching\n" + games["watcher"].output()[-2000:])
        time.sleep(1.0)
        for name in ("host", "guest"):
            if "ended at step" in games[name].output():
                failures.append("the spectator's leaving ended the %s's match" % name)
        for name, game in games.items():
            exit_code = game.terminate()
            if exit_code != 0:
                failures.append("the %s exited with %s" % (name, exit_code))
        games = {}
    except RuntimeError:
        pass
    finally:
        close_all(games.values(), screen, work, keep)
        if lobby:
            lobby.terminate()
            lobby.wait(10)
    return verdict(failures)


if __name__ == "__main__":
    sys.exit(main())
