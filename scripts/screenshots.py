#!/usr/bin/env python3
"""Photographs the built game for the README: the main menu with the mouse on its first button,
and the first bout against the computer as the left fighter's side kick lands. The game runs in
a 640 by 400 window (its own logical size, so every pixel is the game's) under Xvfb, driven with
xdotool as the end-to-end test drives it. Usage: screenshots.py BUILD_DIR OUT_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from game_process import GameProcess  # noqa: E402

WIDTH, HEIGHT = 640, 400
SETTINGS_TEXT = ("[Window]\n\nFullscreen=0\nWidth=%d\nHeight=%d\nMaximized=0\n\n\n"
                 "[Text]\n\nLanguage=eng\n\n\n" % (WIDTH, HEIGHT))
START_BUTTON = (319, 165)         # "1 PLAYER" in the main menu
BUTTON_FACE = "100x12+270+158"    # the part of it that lights up under the mouse (1200 pixels)
# From the click on the start button to the referee's "BEGIN": the bow comes first.
BOUT_OPENS = 3.0
# The side kick (forward and fire) is photographed for this long; the widest moment is kept.
KICK_WINDOW = 0.45


class Screen:
    """One Xvfb display and the tools that look at it and press its keys."""

    def __init__(self):
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT),
                                      "-nolisten", "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        number = self.xvfb.stdout.readline().decode().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)

    def shot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)

    def xdo(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env, check=True, stdout=subprocess.DEVNULL, timeout=30)

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait()


def magick(*args):
    """ImageMagick's convert with these arguments; its standard output."""
    return subprocess.run(["convert"] + list(args), check=True, capture_output=True, text=True, timeout=30).stdout


def changed_pixels(a, b):
    """How many pixels differ by more than a tenth between two pictures (or the same crops of them,
    named as ImageMagick reads them: "shot.png[WxH+X+Y]")."""
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", a, b, "null:"], capture_output=True,
                            text=True, timeout=30)
    return float((result.stderr.split() or ["0"])[0])


def menu_shown(screen, work):
    """True when the start button lights up under the mouse and goes dark without it: the main
    menu, not the splash or the loading screen (whose sun is as bright as a lit button)."""
    lit, dark = os.path.join(work, "lit.png"), os.path.join(work, "dark.png")
    screen.xdo("mousemove", str(START_BUTTON[0]), str(START_BUTTON[1]))
    time.sleep(0.3)
    screen.shot(lit)
    screen.xdo("mousemove", "5", "5")
    time.sleep(0.3)
    screen.shot(dark)
    face = "[%s]" % BUTTON_FACE
    return changed_pixels(lit + face, dark + face) > 300


def keep(shot, out_dir, name):
    """Stores a shot without the time stamps ImageMagick writes, so a picture is only its pixels."""
    magick(shot, "-strip", os.path.join(out_dir, name))
    print("screenshots: %s" % os.path.join(out_dir, name))


def photograph(build, out_dir, work):
    screen = Screen()
    game = None
    try:
        run_dir = os.path.join(work, "run")
        xdg = os.path.join(work, "xdg")
        save = os.path.join(xdg, "Quillmark", "Senvaro")
        os.makedirs(run_dir)
        os.makedirs(save)
        # Without the movie the intro is skipped and the menu comes sooner.
        os.symlink(os.path.join(build, "Senvaro.physfs"), os.path.join(run_dir, "Senvaro.physfs"))
        with open(os.path.join(save, "app_config.cfg"), "w") as out:
            out.write(SETTINGS_TEXT)
        env = {"DISPLAY": screen.display, "SDL_VIDEODRIVER": "x11", "SDL_RENDER_DRIVER": "",
               "SDL_AUDIODRIVER": "dummy"}
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, env)

        deadline = time.monotonic() + 180
        while not menu_shown(screen, work):
            if time.monotonic() > deadline or game.process.poll() is not None:
                raise RuntimeError("the main menu did not appear:\n" + game.output()[-2000:])
        menu = os.path.join(work, "menu.png")
        screen.xdo("mousemove", str(START_BUTTON[0]), str(START_BUTTON[1]))
        time.sleep(0.3)
        screen.shot(menu)
        keep(menu, out_dir, "menu.png")

        # Without a window manager nobody gives the window the input focus, and the game does not
        # update without it.
        screen.xdo("search", "--sync", "--name", "^Senvaro$", "windowfocus", "--sync")
        screen.xdo("click", "1")
        time.sleep(BOUT_OPENS)
        before = os.path.join(work, "before.png")
        screen.shot(before)
        screen.xdo("keydown", "d", "space")
        shots = []
        start = time.monotonic()
        while time.monotonic() - start < KICK_WINDOW:
            shots.append(os.path.join(work, "kick%02d.png" % len(shots)))
            screen.shot(shots[-1])
        screen.xdo("keyup", "d", "space")
        # The frame that differs most from the one before the kick: the leg at its farthest.
        best = max(shots, key=lambda s: changed_pixels(before, s))
        if changed_pixels(menu, best) < 0.2 * WIDTH * HEIGHT:
            raise RuntimeError("no bout on the screen")
        keep(best, out_dir, "bout.png")
    finally:
        if game is not None:
            game.terminate()
        screen.close()


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    build, out_dir = (os.path.abspath(a) for a in sys.argv[1:])
    for tool in ("Xvfb", "xdotool", "import", "convert", "compare"):
        if not shutil.which(tool):
            print("screenshots: %s is missing (scripts/install-deps.sh installs it)" % tool, file=sys.stderr)
            return 1
    if not os.path.isfile(os.path.join(build, "Senvaro.physfs")):
        print("screenshots: no data in %s" % build, file=sys.stderr)
        return 1
    os.makedirs(out_dir, exist_ok=True)
    work = tempfile.mkdtemp(prefix="senvaro-shots-")
    try:
        photograph(build, out_dir, work)
    except RuntimeError as e:
        print("screenshots: %s" % e, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
