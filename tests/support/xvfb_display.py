"""What the scripts that run the real game under X share: the tools check, a run folder with the
data and a settings file, the game's environment for X, an Xvfb display (with a window manager
when asked), its screenshots and keys, and ImageMagick's pixel comparisons."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # ctest's SKIP_RETURN_CODE

# A 640 by 400 window (the logical screen's size, so every pixel is the game's), in English.
WIDTH, HEIGHT = 640, 400
SETTINGS_TEXT = ("[Window]\n\nFullscreen=0\nWidth=%d\nHeight=%d\nMaximized=0\n\n\n"
                 "[Text]\n\nLanguage=eng\n\n\n" % (WIDTH, HEIGHT))


# The main menu's first start button ("1 PLAYER") in window pixels of a window at the screen's
# corner, and the part of it that lights up under the mouse (w, h, x, y; 1200 pixels).
START_BUTTON = (319, 165)
BUTTON_FACE = (100, 12, 270, 158)


def missing_tool(tools):
    """The first of the programs that is not installed, or None."""
    for tool in tools:
        if not shutil.which(tool):
            return tool
    return None


def has_data(build):
    return os.path.isfile(os.path.join(build, "Senvaro.physfs"))


def script_start(prefix, tools, shots_help="keep the screenshots in this folder"):
    """The start of a script test run as SCRIPT BUILD_DIR [--shots DIR]: the tools and the data
    checked (ending the script: skipped without a tool, failed without the data) and a work folder
    made; (build, work, shots, keep), where shots is --shots or the work folder and keep says
    whether --shots was given."""
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--shots", help=shots_help)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    tool = missing_tool(tools)
    if tool:
        print("SKIPPED: %s is missing (scripts/install-deps.sh installs it)" % tool)
        sys.exit(SKIP)
    if not has_data(build):
        print("FAILED: no data in %s (build the data target first)" % build)
        sys.exit(1)
    work = tempfile.mkdtemp(prefix=prefix)
    shots = os.path.abspath(args.shots) if args.shots else work
    os.makedirs(shots, exist_ok=True)
    return build, work, shots, bool(args.shots)


def verdict(failures, game=None):
    """Prints each failure, then the game's last output when there are failures; the script's exit
    code."""
    for failure in failures:
        print("FAILED: " + failure)
    if failures and game is not None:
        print("game output:\n" + game.output()[-3000:])
    return 1 if failures else 0


def close_all(games, screen=None, work=None, keep=False):
    """Kills the games still running, closes the display and removes the work folder (unless kept)."""
    for game in games:
        if game and game.process.poll() is None:
            game.kill()
    if screen:
        screen.close()
    if work and not keep:
        shutil.rmtree(work, ignore_errors=True)


def prepare_run(work, build, settings_text=SETTINGS_TEXT, data=True):
    """A run folder with the data archive (no movie: the intro is skipped when it is missing, and
    the menu comes sooner) and a save folder with the settings file; (run_dir, xdg_home, save)."""
    run_dir = os.path.join(work, "run")
    xdg = os.path.join(work, "xdg")
    save = os.path.join(xdg, "Quillmark", "Senvaro")
    os.makedirs(run_dir)
    os.makedirs(save)
    if data:
        os.symlink(os.path.join(build, "Senvaro.physfs"), os.path.join(run_dir, "Senvaro.physfs"))
    if settings_text is not None:
        with open(os.path.join(save, "app_config.cfg"), "w") as out:
            out.write(settings_text)
    return run_dir, xdg, save


def game_env(display, **extra):
    """The game's environment on an X display, with the dummy audio driver."""
    env = {"DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_RENDER_DRIVER": "", "SDL_AUDIODRIVER": "dummy"}
    # The OpenGL driver that X loads keeps allocations in a module it unloads at exit, where no
    # suppression can name it; our own leaks are checked by the headless runs.
    if "ASAN_OPTIONS" in os.environ:
        env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":detect_leaks=0"
    env.update(extra)
    return env


class XvfbDisplay:
    """One Xvfb display of the given size; with window_manager, openbox runs on it and gives a new
    window the input focus, as on a desktop (without one nobody does, and the game does not update
    without it: focus() does it then)."""

    def __init__(self, width=WIDTH, height=HEIGHT, window_manager=False):
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "%dx%dx24" % (width, height),
                                      "-nolisten", "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        number = self.xvfb.stdout.readline().decode().strip()
        self.wm = None
        if not number:
            self.xvfb.wait()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display)
        if window_manager:
            self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            time.sleep(1.0)

    def run(self, *args, check=False):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=60, check=check)

    def xdo(self, *args):
        """xdotool with these arguments (keys go to the window with the input focus)."""
        self.run("xdotool", *args, check=True)

    def key(self, name, delay=80):
        self.xdo("key", "--delay", str(delay), name)

    def windows(self, name="^Senvaro$"):
        """The ids of the visible windows with this title."""
        return self.run("xdotool", "search", "--onlyvisible", "--name", name).stdout.split()

    def focus(self, window=None, name="^Senvaro$"):
        """Gives the window (or the first with this title) the input focus."""
        if window:
            self.xdo("windowfocus", "--sync", window)
        else:
            self.run("xdotool", "search", "--sync", "--name", name, "windowfocus", "--sync")
        time.sleep(0.5)

    def window_origin(self, window):
        """The window's inner area's upper-left corner on the screen as (x, y), or None. xwininfo,
        because xdotool's geometry of a window the manager framed can be off by the frame."""
        values = {}
        for line in self.run("xwininfo", "-id", window).stdout.splitlines():
            name, _, value = line.partition(":")
            values[name.strip()] = value.strip()
        if "Absolute upper-left X" not in values:
            return None
        return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])

    def shot(self, path, crop=None):
        """A screenshot of the whole screen, or of the crop (w, h, x, y) of it, into path."""
        self.run("import", "-display", self.display, "-window", "root", path, check=True)
        if crop:
            self.run("convert", path, "-crop", "%dx%d+%d+%d" % crop, "+repage", path, check=True)
        return path

    def close(self):
        for process in (self.wm, self.xvfb):
            if process:
                process.terminate()
                process.wait()


def main_menu_shown(screen, work):
    """True when the start button is lit (bright and warm) under the mouse and goes dark without it:
    the main menu, not the splash (fading in) or the loading screen (whose sun is as bright as a
    lit button). The window is at the screen's corner; the mouse is left on the button."""
    lit, dark = os.path.join(work, "lit.png"), os.path.join(work, "dark.png")
    screen.xdo("mousemove", "5", "5")
    time.sleep(0.3)
    screen.shot(dark)
    screen.xdo("mousemove", str(START_BUTTON[0]), str(START_BUTTON[1]))
    time.sleep(0.3)
    screen.shot(lit)
    red, _, blue = mean_colour(lit, BUTTON_FACE)
    return red > 0.6 and blue < 0.5 and differing_pixels(lit, dark, 10, BUTTON_FACE) > 300


def wait_for_main_menu(screen, path, timeout, game):
    """Waits until the main menu shows (see main_menu_shown), then keeps a shot of it with the
    start button lit in path; true when it showed before the game ended or time ran out."""
    work = os.path.dirname(os.path.abspath(path))
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and game.process.poll() is None:
        if main_menu_shown(screen, work):
            shutil.copyfile(os.path.join(work, "lit.png"), path)
            return True
        time.sleep(0.3)
    return False


def crop_geometry(crop):
    """ImageMagick's geometry of a crop (w, h, x, y)."""
    return "%dx%d+%d+%d" % crop


def mean_colour(path, crop=None):
    """Mean red, green and blue (0..1) of the picture or of a crop (w, h, x, y) of it."""
    args = ["convert", path] + (["-crop", crop_geometry(crop), "+repage"] if crop else [])
    out = subprocess.run(args + ["-format", "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", "info:"], check=True,
                         capture_output=True, text=True, timeout=30).stdout.split()
    return tuple(float(v) for v in out)


def lit_share(path):
    """Share (0..1) of the pixels that are not black (any channel above 8 of 255)."""
    out = subprocess.run(["convert", path, "-colorspace", "gray", "-threshold", "3%", "-format", "%[fx:mean]",
                          "info:"], check=True, capture_output=True, text=True, timeout=30).stdout
    return float(out.strip() or 0)


def differing_pixels(a, b, fuzz=None, crop=None):
    """How many pixels of two pictures (or of the same crop of both) differ; with fuzz (a
    percentage) only those that differ by more than it."""
    files = [a, b]
    if crop:
        files = ["%s[%s]" % (path, crop_geometry(crop)) for path in files]
    args = ["compare", "-metric", "AE"] + (["-fuzz", "%s%%" % fuzz] if fuzz is not None else [])
    result = subprocess.run(args + files + ["null:"], capture_output=True, text=True, timeout=30)
    try:
        return int(float((result.stderr.split() or ["0"])[0]))
    except ValueError:
        return -1  # the pictures could not be compared (other sizes, missing files)
