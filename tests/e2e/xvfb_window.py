#!/usr/bin/env python3
"""The real program end to end under Xvfb, in a window: the main menu appears, a click on
"start against the computer" and a few keys lead into a bout, SIGTERM ends it with code 0 and
the settings file is written. Screenshots are compared loosely, by the share of pixels that are
not black. Usage: xvfb_window.py BUILD_DIR [--shots DIR]"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess, SETTINGS  # noqa: E402

SKIP = 77  # ctest's SKIP_RETURN_CODE
WIDTH, HEIGHT = 640, 400
SETTINGS_TEXT = ("[Window]\n\nFullscreen=0\nWidth=%d\nHeight=%d\nMaximized=0\n\n\n"
                 "[Text]\n\nLanguage=eng\n\n\n" % (WIDTH, HEIGHT))
# The first start button of the main menu, in window pixels (the window is the logical screen).
START_BUTTON = (319, 165)
# The part of the button that turns orange under the mouse: how the menu is told from the splash.
BUTTON_FACE = "100x12+270+158"


def lit_share(display, path):
    """Share (0..1) of the root window's pixels that are not black, from an ImageMagick shot."""
    subprocess.run(["import", "-display", display, "-window", "root", path], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
    # One number: the mean of a mask that is white wherever any channel is above 8 of 255.
    out = subprocess.run(["convert", path, "-colorspace", "gray", "-threshold", "3%", "-format", "%[fx:mean]", "info:"],
                         check=True, capture_output=True, text=True, timeout=30).stdout
    return float(out.strip() or 0)


def button_lit(path):
    """True when the start button's face is bright and warm (highlighted under the mouse)."""
    out = subprocess.run(["convert", path, "-crop", BUTTON_FACE, "-format", "%[fx:mean.r] %[fx:mean.b]", "info:"],
                         check=True, capture_output=True, text=True, timeout=30).stdout.split()
    return len(out) == 2 and float(out[0]) > 0.6 and float(out[1]) < 0.5


def wait_for_menu(display, path, timeout, game):
    """Shots, with the mouse over the start button, until the menu shows; true when it did."""
    deadline = time.monotonic() + timeout
    env = dict(os.environ, DISPLAY=display)
    while time.monotonic() < deadline and game.process.poll() is None:
        subprocess.run(["xdotool", "mousemove", str(START_BUTTON[0]), str(START_BUTTON[1])], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        lit_share(display, path)
        if button_lit(path):
            return True
        time.sleep(0.5)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--shots", help="keep the screenshots in this folder")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print("SKIPPED: %s is missing (scripts/install-deps.sh installs it)" % tool)
            return SKIP
    if not os.path.isfile(os.path.join(build, "Senvaro.physfs")):
        print("FAILED: no data in %s (build the data target first)" % build)
        return 1

    work = tempfile.mkdtemp(prefix="senvaro-e2e-")
    shots = os.path.abspath(args.shots) if args.shots else work
    os.makedirs(shots, exist_ok=True)
    xvfb = None
    game = None
    try:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT), "-nolisten", "tcp"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        number = xvfb.stdout.readline().decode().strip()
        if not number:
            print("FAILED: Xvfb did not start")
            return 1
        display = ":" + number
        run_dir = os.path.join(work, "run")
        xdg = os.path.join(work, "xdg")
        save = os.path.join(xdg, "Quillmark", "Senvaro")
        os.makedirs(run_dir)
        os.makedirs(save)
        # No movie: the intro is skipped when it is missing, and the menu comes sooner.
        os.symlink(os.path.join(build, "Senvaro.physfs"), os.path.join(run_dir, "Senvaro.physfs"))
        with open(os.path.join(save, "app_config.cfg"), "w") as out:
            out.write(SETTINGS_TEXT)

        env = {"DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_RENDER_DRIVER": "", "SDL_AUDIODRIVER": "dummy"}
        # The OpenGL driver that X loads keeps allocations in a module it unloads at exit, where no
        # suppression can name it; our own leaks are checked by the headless runs.
        if "ASAN_OPTIONS" in os.environ:
            env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":detect_leaks=0"
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, env)
        failures = []
        # The splash and the loading screen come first; the menu is known by its start button.
        seen = wait_for_menu(display, os.path.join(shots, "menu.png"), 180, game)
        menu = lit_share(display, os.path.join(shots, "menu.png"))
        print("e2e: main menu: %.1f%% of the pixels lit" % (100 * menu))
        if not seen or menu < 0.25:
            failures.append("the main menu did not appear (%.1f%% lit)" % (100 * menu))
        xdo = ["xdotool"]
        env = dict(os.environ, DISPLAY=display)
        # Without a window manager nobody gives the window the input focus, and the game does
        # not update without it.
        subprocess.run(xdo + ["search", "--sync", "--name", "^Senvaro$", "windowfocus", "--sync"], env=env,
                       stdout=subprocess.DEVNULL, timeout=30)
        time.sleep(0.5)
        subprocess.run(xdo + ["mousemove", str(START_BUTTON[0]), str(START_BUTTON[1]), "click", "1"], env=env, check=True)
        time.sleep(2.0)
        for key in ("Right", "Right", "Left", "space"):
            subprocess.run(xdo + ["key", "--delay", "120", key], env=env, check=True)
        time.sleep(1.0)
        bout = lit_share(display, os.path.join(shots, "bout.png"))
        print("e2e: bout: %.1f%% of the pixels lit" % (100 * bout))
        if bout < 0.25:
            failures.append("no bout on the screen (%.1f%% lit)" % (100 * bout))
        difference = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", os.path.join(shots, "menu.png"),
                                     os.path.join(shots, "bout.png"), "null:"], capture_output=True, text=True)
        changed = float((difference.stderr.split() or ["0"])[0]) / (WIDTH * HEIGHT)
        print("e2e: %.1f%% of the pixels changed from the menu to the bout" % (100 * changed))
        if changed < 0.2:
            failures.append("the bout looks like the menu (%.1f%% changed)" % (100 * changed))

        code = game.terminate()
        if code != 0:
            failures.append("exit code %s" % code)
        settings = os.path.join(xdg, SETTINGS)
        text = open(settings, encoding="latin-1").read() if os.path.isfile(settings) else ""
        for line in ("Fullscreen=0", "Width=%d" % WIDTH, "Height=%d" % HEIGHT, "HS_Score0=0", "HS_Name7=---"):
            if line not in text.splitlines():
                failures.append("the settings file lacks %s" % line)
        if failures:
            print("settings file:\n" + text)
        for f in failures:
            print("FAILED: " + f)
        if failures:
            print("game output:\n" + game.output()[-3000:])
        return 1 if failures else 0
    finally:
        if game and game.process.poll() is None:
            game.kill()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
