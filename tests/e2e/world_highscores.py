#!/usr/bin/env python3
"""The WORLD page under Xvfb against a real service: a PostgreSQL of the scores tests' own
(senvaro-test-postgres), senvaro-scores on a loopback port, a computer match recorded by
senvaro-record-match and sent with curl under the default name PLAYER; then the game with the world
highscores on and that service, the highscore screen and its WORLD page opened by keys alone. The
page must say it has the row and the player's best, and draw them: the first row's name cell and
the sidebar under its heading hold text that the page without rows does not.
Usage: world_highscores.py BUILD_DIR [--shots DIR]"""

import os
import socket
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess  # noqa: E402
from xvfb_display import (SKIP, close_all, differing_pixels, game_env, prepare_run, script_start, verdict,  # noqa: E402
                          wait_for_main_menu, XvfbDisplay)

NAME = "PLAYER"  # the name the game asks for before one is typed
# Crops (w, h, x, y) of the WORLD page: the first row's name cell, the sidebar's best.
FIRST_NAME = (100, 25, 200, 180)
BEST = (122, 60, 22, 134)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def healthy(base):
    try:
        with urllib.request.urlopen(base + "/v1/health", timeout=2) as answer:
            return answer.status == 200
    except OSError:
        return False


def dark_pixels(path, crop):
    """Pixels of the crop darker than the paper: the table's ink."""
    out = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % crop, "+repage", "-colorspace", "Gray",
                          "-threshold", "40%", "-negate", "-format", "%[fx:mean*w*h]", "info:"],
                         capture_output=True, text=True, timeout=30, check=True)
    return int(round(float(out.stdout.strip() or 0)))


def main():
    build, work, shots, keep = script_start("senvaro-e2e-world-", ("Xvfb", "xdotool", "import", "convert", "curl"))
    tools = {name: os.path.join(build, path) for name, path in (
        ("postgres", "tests/senvaro-test-postgres"), ("scores", "server/scores/senvaro-scores"),
        ("record", "server/scores/senvaro-record-match"))}
    for name, path in tools.items():
        if not os.path.isfile(path):
            print("SKIPPED: %s is not built (the scores service needs its libraries)" % path)
            return SKIP
    failures = []
    postgres = service = game = screen = None
    try:
        postgres = subprocess.Popen([tools["postgres"], "senvaro_e2e"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    text=True)
        line = postgres.stdout.readline().strip()
        if line.startswith("skip:"):
            print("SKIPPED: " + line)
            return SKIP
        if not line.startswith("url: "):
            failures.append("the test PostgreSQL did not start: %s" % line)
            raise RuntimeError
        database = line[len("url: "):]

        port = free_port()
        base = "http://127.0.0.1:%d" % port
        service_log = open(os.path.join(work, "service.log"), "w")
        service = subprocess.Popen([tools["scores"], "--listen", "127.0.0.1:%d" % port, "--database", database,
                                    "--data", os.path.join(build, "Senvaro.physfs")],
                                   stdout=service_log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 60
        while not healthy(base) and time.monotonic() < deadline and service.poll() is None:
            time.sleep(0.1)
        if not healthy(base):
            failures.append("senvaro-scores did not answer /v1/health")
            raise RuntimeError

        match = os.path.join(work, "match.rec")
        subprocess.run([tools["record"], os.path.join(build, "Senvaro.physfs"), match, "--seed", "8"], check=True,
                       timeout=300, stdout=subprocess.DEVNULL)
        sent = subprocess.run(["curl", "-s", "-w", "\n%{http_code}", "--data-binary", "@" + match, "-H",
                               "Content-Type: text/plain", base + "/v1/matches?name=" + NAME],
                              capture_output=True, text=True, timeout=120)
        answer, _, code = sent.stdout.rpartition("\n")
        print("e2e: the service answered %s: %s" % (code, answer))
        if code != "201":
            failures.append("the service did not take the match (%s %s)" % (code, answer))
            raise RuntimeError

        screen = XvfbDisplay()
        run_dir, xdg, _ = prepare_run(work, build, settings_text=(
            "[Window]\n\nFullscreen=0\nWidth=640\nHeight=400\nMaximized=0\n\n\n[Text]\n\nLanguage=eng\n\n\n"
            "[Online]\n\nWorldHighscores=1\nScoresServer=%s\n\n\n" % base))
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, game_env(screen.display))
        if not wait_for_main_menu(screen, os.path.join(work, "menu.png"), 180, game):
            failures.append("the main menu did not appear")
            raise RuntimeError
        screen.focus()
        screen.xdo("mousemove", "5", "5")
        time.sleep(0.3)
        # Down shows the focus on the first button; two more reach HIGHSCORE. On the highscore
        # screen the focus (still shown) stands on the confirm button: Down takes it to WORLD.
        for key in ("Down", "Down", "Down", "Return", "Down", "Return"):
            screen.key(key)
            time.sleep(0.4)
        if not game.wait_for("[INFO] : The world highscores answered 1 rows and the player's best.", 30):
            screen.shot(os.path.join(shots, "no-table.png"))
            failures.append("the WORLD page did not get the table (see no-table.png)")
            raise RuntimeError
        # The frame after the answer draws it; a loaded machine may take a while to show it.
        page = os.path.join(shots, "world.png")
        deadline = time.monotonic() + 20
        while True:
            screen.shot(page)
            ink, best = dark_pixels(page, FIRST_NAME), dark_pixels(page, BEST)
            if (ink >= 40 and best >= 40) or time.monotonic() > deadline:
                break
            time.sleep(0.3)
        print("e2e: ink in the first row's name %d, in the sidebar's best %d" % (ink, best))
        if ink < 40:
            failures.append("the first row's name is not drawn (%d dark pixels)" % ink)
        if best < 40:
            failures.append("the player's best is not drawn (%d dark pixels)" % best)
        # Escape goes back to the highscore screen: the rows' ink goes.
        screen.key("Escape")
        time.sleep(0.6)
        local = screen.shot(os.path.join(shots, "local.png"))
        if differing_pixels(page, local, 10, FIRST_NAME) < 40:
            time.sleep(2)
            screen.shot(local)
        if differing_pixels(page, local, 10, FIRST_NAME) < 40:
            failures.append("Escape did not leave the WORLD page")
    except RuntimeError:
        pass
    finally:
        close_all([game], screen)
        if service and service.poll() is None:
            service.terminate()
            try:
                service.wait(timeout=30)
            except subprocess.TimeoutExpired:
                service.kill()
                service.wait()
        if postgres and postgres.poll() is None:
            postgres.stdin.close()
            try:
                postgres.wait(timeout=90)
            except subprocess.TimeoutExpired:
                postgres.kill()
                postgres.wait()
        if failures and os.path.isfile(os.path.join(work, "service.log")):
            print("service output:\n" + open(os.path.join(work, "service.log")).read()[-2000:])
        close_all([], None, work, keep)
    return verdict(failures, game)


if __name__ == "__main__":
    sys.exit(main())
