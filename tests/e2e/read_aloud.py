#!/usr/bin/env python3
"""The menus read aloud through a real speech-dispatcher: a server of its own (single run, the
dummy output module, log level 5, its socket in the work folder), the game under Xvfb with
ReadAloud=1 and SPEECHD_ADDRESS pointing at it. The server's log must receive the main menu's
title, then the first button's name after Down, then the options' title after Return on the
fourth. A second start with the address of a socket nobody serves says once that there is no
speech service and runs on. Usage: read_aloud.py BUILD_DIR [--shots DIR]"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess  # noqa: E402
from xvfb_display import (SETTINGS_TEXT, close_all, game_env, prepare_run, script_start,  # noqa: E402
                          verdict, XvfbDisplay)

SETTINGS = SETTINGS_TEXT + "[Access]\n\nReadAloud=1\n\n\n"
SERVER_CONF = ('LogLevel 5\nAddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
               # libao plays to its null device here; the server refuses to start without audio.
               'AudioOutputMethod "libao"\n')


def start_server(work):
    """speech-dispatcher on a socket in the work folder; (process, socket, log file)."""
    conf = os.path.join(work, "speechd")
    logs = os.path.join(work, "speechd-log")
    os.makedirs(conf)
    os.makedirs(logs)
    with open(os.path.join(conf, "speechd.conf"), "w") as out:
        out.write(SERVER_CONF)
    socket = os.path.join(work, "speechd.sock")
    server = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-l", "5", "-L", logs, "-C", conf,
                               "-c", "unix_socket", "-S", socket, "-P", os.path.join(work, "speechd.pid")],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and not os.path.exists(socket):
        time.sleep(0.1)
    return server, socket, os.path.join(logs, "speech-dispatcher.log")


def heard(log, text, timeout):
    """True once the server's log shows a message with the text."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(log):
            with open(log, encoding="utf-8", errors="replace") as f:
                if ("Queueing message |%s|" % text) in f.read():
                    return True
        time.sleep(0.1)
    return False


def main():
    build, work, _, keep = script_start("senvaro-speech-", ("Xvfb", "openbox", "xdotool", "speech-dispatcher"))
    screen = game = quiet = server = None
    failures = []
    try:
        server, socket, log = start_server(work)
        if not os.path.exists(socket):
            print("FAILED: speech-dispatcher did not open its socket")
            return 1
        screen = XvfbDisplay(800, 600, window_manager=True)
        run_dir, xdg, _ = prepare_run(work, build, SETTINGS)
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg,
                           game_env(screen.display, SPEECHD_ADDRESS="unix_socket:" + socket))
        if not heard(log, "Main menu", 180):
            failures.append("the main menu's title was not spoken")
        else:
            print("e2e speech: the server heard the main menu")
            # The key goes to the window once it has the focus; a few tries while it gets it.
            for _ in range(10):
                screen.focus()
                screen.key("Down")
                if heard(log, "Start against the computer", 2):
                    break
            else:
                failures.append("Down did not speak the first button")
            for key in ("Down", "Down", "Down", "Return"):
                screen.key(key)
                time.sleep(0.3)
            if not heard(log, "Options. Pixel perfect: OFF", 10):
                failures.append("the options' title and first row were not spoken")
        if "Read aloud:" in game.output():
            failures.append("the game found no speech service: " + game.output()[-500:])
        code = game.terminate()
        if code != 0:
            failures.append("exit code %s" % code)

        # No server at this address: one line in the log, and the game goes on to its end.
        run2 = os.path.join(work, "second")
        os.makedirs(run2)
        run_dir, xdg, _ = prepare_run(run2, build, SETTINGS)
        quiet = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg,
                            game_env(screen.display, SPEECHD_ADDRESS="unix_socket:" + os.path.join(work, "none.sock")))
        if not quiet.wait_for("Read aloud: no speech service answers; going on without speech.", 180):
            failures.append("no line saying there is no speech service")
        time.sleep(1.0)
        if quiet.output().count("Read aloud:") != 1:
            failures.append("the missing service was reported %d times" % quiet.output().count("Read aloud:"))
        code = quiet.terminate()
        if code != 0:
            failures.append("exit code %s without a speech service" % code)
        return verdict(failures, game)
    finally:
        close_all([game, quiet], screen, work, keep)
        if server:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    sys.exit(main())
