#!/usr/bin/env python3
"""The real program under Xvfb with a window manager, played by keys alone (the pointer is never
moved): Down shows the focus on the first main-menu button, Return starts its match, P in the
bout shows the pause overlay and stops the timer, P goes on, Escape leaves to the main menu.
Screenshots of the window are compared by their pixels. Usage: keyboard_only.py BUILD_DIR
[--shots DIR]"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess  # noqa: E402

SKIP = 77  # ctest's SKIP_RETURN_CODE
SCREEN = (800, 600)
WIDTH, HEIGHT = 640, 400
SETTINGS_TEXT = ("[Window]\n\nFullscreen=0\nWidth=%d\nHeight=%d\nMaximized=0\n\n\n"
                 "[Text]\n\nLanguage=eng\n\n\n" % (WIDTH, HEIGHT))
# Window-relative crops (w, h, x, y): the face of the first start button, which turns warm
# when highlighted; the bout timer on the status bar; a corner of the pause panel's gold frame.
START_FACE = (100, 12, 270, 158)
SECOND_FACE = (100, 12, 270, 193)
TIMER = (100, 16, 210, 1)
PANEL_EDGE = (200, 1, 200, 128)


class Screen:
    def __init__(self, display, shots):
        self.env = dict(os.environ, DISPLAY=display)
        self.display = display
        self.shots = shots
        self.window = None

    def run(self, *args, **kwargs):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=60, **kwargs)

    def find_window(self, timeout):
        """The game window's inner area on the screen as (x, y), or None. xwininfo, because
        xdotool's geometry of a window the manager framed can be off by the frame."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            out = self.run("xdotool", "search", "--onlyvisible", "--name", "^Senvaro$").stdout.split()
            if out:
                info = self.run("xwininfo", "-id", out[0]).stdout
                values = {}
                for line in info.splitlines():
                    if ":" in line:
                        name, _, value = line.partition(":")
                        values[name.strip()] = value.strip()
                if "Absolute upper-left X" in values:
                    self.window = (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]))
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
        path = os.path.join(self.shots, name + ".png")
        self.run("import", "-display", self.display, "-window", "root", path, check=True)
        # The window alone, so that its crops below are window-relative.
        x, y = self.window
        self.run("convert", path, "-crop", "%dx%d+%d+%d" % (WIDTH, HEIGHT, x, y), "+repage", path, check=True)
        return path

    def mean(self, path, crop):
        """Mean red, green and blue (0..1) of a window-relative crop."""
        out = self.run("convert", path, "-crop", "%dx%d+%d+%d" % crop, "+repage", "-format",
                       "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", "info:", check=True).stdout.split()
        return tuple(float(v) for v in out)

    def differs(self, a, b, crop=None):
        """Share of the pixels (of the crop, or the whole window) that differ by more than a fuzz."""
        args = ["compare", "-metric", "AE", "-fuzz", "6%"]
        files = [a, b]
        if crop:
            files = []
            for path in (a, b):
                cut = path[:-4] + "-crop.png"
                self.run("convert", path, "-crop", "%dx%d+%d+%d" % crop, "+repage", cut, check=True)
                files.append(cut)
        result = self.run(*(args + files + ["null:"]))
        count = float((result.stderr.split() or ["0"])[0])
        area = (crop[0] * crop[1]) if crop else WIDTH * HEIGHT
        return count / area

    def key(self, name):
        self.run("xdotool", "key", "--delay", "80", name, check=True)


def warm(rgb):
    """The highlighted button face: orange (the plain face is a darker red)."""
    return rgb[0] > 0.7 and rgb[1] > 0.52


def button(rgb):
    """A button face, plain or highlighted: red, with little blue."""
    return rgb[0] > 0.5 and rgb[2] < 0.45


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--shots", help="keep the screenshots in this folder")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    for tool in ("Xvfb", "openbox", "xdotool", "import", "convert", "compare"):
        if not shutil.which(tool):
            print("SKIPPED: %s is missing (scripts/install-deps.sh installs it)" % tool)
            return SKIP
    if not os.path.isfile(os.path.join(build, "Senvaro.physfs")):
        print("FAILED: no data in %s (build the data target first)" % build)
        return 1

    work = tempfile.mkdtemp(prefix="senvaro-keys-")
    shots = os.path.abspath(args.shots) if args.shots else work
    os.makedirs(shots, exist_ok=True)
    xvfb = wm = game = None
    failures = []
    try:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        number = xvfb.stdout.readline().decode().strip()
        if not number:
            print("FAILED: Xvfb did not start")
            return 1
        display = ":" + number
        screen = Screen(display, shots)
        # The window manager gives the new window the input focus, as on a desktop.
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=screen.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        time.sleep(1.0)

        run_dir = os.path.join(work, "run")
        xdg = os.path.join(work, "xdg")
        save = os.path.join(xdg, "Quillmark", "Senvaro")
        os.makedirs(run_dir)
        os.makedirs(save)
        os.symlink(os.path.join(build, "Senvaro.physfs"), os.path.join(run_dir, "Senvaro.physfs"))
        with open(os.path.join(save, "app_config.cfg"), "w") as out:
            out.write(SETTINGS_TEXT)
        env = {"DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_RENDER_DRIVER": "", "SDL_AUDIODRIVER": "dummy"}
        if "ASAN_OPTIONS" in os.environ:
            env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":detect_leaks=0"
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, env)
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
        for f in failures:
            print("FAILED: " + f)
        if failures:
            print("game output:\n" + game.output()[-3000:])
        return 1 if failures else 0
    finally:
        if game and game.process.poll() is None:
            game.kill()
        for process in (wm, xvfb):
            if process:
                process.terminate()
                process.wait()
        if not args.shots:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
