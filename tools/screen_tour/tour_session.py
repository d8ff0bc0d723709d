"""One run of the real game under Xvfb for the screen tour, steered frame by frame through the
preloaded tour shim (tour_shim.cpp): its own save folder with a settings file, a fixed seed, and
photographs of the X screen while the game holds on a frame."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
from game_process import GameProcess  # noqa: E402

WIDTH, HEIGHT = 640, 400
HOLD = re.compile(r"tour-hold frame=(\d+) matched=(\S+)")


class TourError(Exception):
    pass


class Xvfb:
    """A virtual X server, by default the size of the game's logical screen (the window fills it)."""

    def __init__(self, width=WIDTH, height=HEIGHT):
        self.size = (width, height)

    def __enter__(self):
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", "%dx%dx24" % self.size, "-nolisten", "tcp"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        number = self.process.stdout.readline().decode().strip()
        if not number:
            raise TourError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def settings_text(look, language, highscores):
    """The settings file: a 640 x 400 window, the look, the language, full volume rows and the table."""
    text = ("[Window]\n\nFullscreen=0\nWidth=%d\nHeight=%d\nMaximized=0\n\n\n[Menu]\n\nGFX_16bit=%d\n\n\n"
            "[Text]\n\nLanguage=%s\n\n\n[Sound]\n\nSoundvolume=70\nMusicvolume=40\n\n\n" % (WIDTH, HEIGHT, look, language))
    if highscores:
        text += "[Highscore]\n\n"
        for row, (name, belt, score) in enumerate(highscores):
            text += "HS_Score%d=%d\nHS_Name%d=%s\nHS_Diff%d=%d\n" % (row, score, row, name, row, belt)
        text += "\n\n"
    return text


class Session:
    """The game started under the shim; every method but shot() lets it run and waits for its next hold."""

    def __init__(self, xvfb, game, archive, shim, look, language, seed, highscores=None, movie=None):
        self.display = xvfb.display
        self.work = tempfile.mkdtemp(prefix="senvaro-tour-")
        run_dir = os.path.join(self.work, "run")
        xdg = os.path.join(self.work, "xdg")
        save = os.path.join(xdg, "Quillmark", "Senvaro")
        os.makedirs(run_dir)
        os.makedirs(save)
        # Without a movie in the run folder the game goes straight to the splash and the menu.
        os.symlink(os.path.abspath(archive), os.path.join(run_dir, "Senvaro.physfs"))
        if movie:
            os.symlink(os.path.abspath(movie), os.path.join(run_dir, "intro.wmv"))
        with open(os.path.join(save, "app_config.cfg"), "w", encoding="latin-1") as out:
            out.write(settings_text(look, language, highscores))
        self.fifo = os.path.join(self.work, "commands")
        os.mkfifo(self.fifo)
        env = {"DISPLAY": self.display, "SDL_VIDEODRIVER": "x11", "SDL_RENDER_DRIVER": "", "SDL_AUDIODRIVER": "dummy",
               "SDL_RENDER_VSYNC": "0", "LD_PRELOAD": os.path.abspath(shim), "SENVARO_TOUR_SEED": str(seed),
               "SENVARO_TOUR_FIFO": self.fifo}
        self.game = GameProcess(os.path.abspath(game), run_dir, xdg, env)
        self.holds_seen = 0
        self.frame = 0
        self.matched = "-"
        self._wait_hold()
        self.focused = False

    # -- the shim's protocol ---------------------------------------------------------------

    def _wait_hold(self, timeout=300):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            holds = HOLD.findall(self.game.output())
            if len(holds) > self.holds_seen:
                self.holds_seen = len(holds)
                self.frame, self.matched = int(holds[-1][0]), holds[-1][1]
                return
            if self.game.process.poll() is not None:
                raise TourError("the game ended:\n" + self.game.output()[-2000:])
            time.sleep(0.01)
        raise TourError("the game did not hold within %d s" % timeout)

    def _command(self, line):
        # X events sent while the game held must be queued at its socket before it runs on.
        time.sleep(0.05)
        with open(self.fifo, "w") as out:
            out.write(line + "\n")
        self._wait_hold()

    def frames(self, count):
        """Runs count frames and holds."""
        self._command("frames %d" % max(1, count))

    def until(self, patterns, limit, required=True):
        """Runs until a frame draws a texture matching one of the patterns (see tour_shim.cpp);
        true when one did within limit frames."""
        self._command("until %s %d" % ("|".join(patterns), limit))
        if self.matched == "-" and required:
            raise TourError("none of %s drawn within %d frames (frame %d)" % (patterns, limit, self.frame))
        return self.matched != "-"

    def step(self, sixtieths):
        """Sets the game time per frame (1 to 6 sixtieths) and runs one frame."""
        self._command("step %d" % sixtieths)

    def seconds(self, s):
        self.frames(int(round(s * 60)))

    # -- input -----------------------------------------------------------------------------

    def _xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=dict(os.environ, DISPLAY=self.display), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)

    def focus(self):
        """Gives the window the input focus (no window manager does): the game updates only with it."""
        self._xdotool("search", "--sync", "--name", "^Senvaro$", "windowfocus", "--sync")
        self.focused = True

    def move(self, x, y):
        self._xdotool("mousemove", x, y)

    def click(self, x, y, settle=2):
        """Moves the mouse to (x, y), lets the game see it there, then clicks."""
        self.move(x, y)
        self.frames(settle)
        self._xdotool("click", 1)
        self.frames(2)

    def key_down(self, *keys):
        for k in keys:
            self._xdotool("keydown", k)

    def key_up(self, *keys):
        for k in keys:
            self._xdotool("keyup", k)

    def hold_keys(self, keys, frames):
        """Holds the keys for the number of frames, then lets go and runs one frame more."""
        self.key_down(*keys)
        self.frames(frames)
        self.key_up(*keys)
        self.frames(1)

    def tap(self, key, frames=6):
        self.hold_keys([key], frames)

    def type_text(self, text):
        """Types the text a key a frame (a whole word in one frame would race the shift key)."""
        for ch in text:
            self._xdotool("key", "shift+" + ch.lower() if ch.isupper() else ch)
            self.frames(2)

    # -- photographs and the end -----------------------------------------------------------

    def shot(self, path):
        """The X screen as it is now (the held frame) into path."""
        subprocess.run(["import", "-display", self.display, "-window", "root", path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        return path

    def close(self):
        if self.game.process.poll() is None:
            try:  # only when the game is reading: a game that runs on would never open it
                fd = os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK)
                try:
                    os.write(fd, b"quit\n")
                finally:
                    os.close(fd)
            except OSError:
                pass
            self.game.terminate()
        shutil.rmtree(self.work, ignore_errors=True)
