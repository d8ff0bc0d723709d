"""Runs the built game as a child process for the script tests: its own save folder, its output
read through a pseudo-terminal (so it arrives line by line, not at exit), ended by SIGTERM."""

import os
import pty
import re
import select
import signal
import subprocess
import threading
import time
import zlib

# The line the shell prints when the main loop handles the new window's first size event:
# nothing before the main loop polls events, so it shows the loop is running.
MAIN_LOOP_MARK = "[INFO] : Window size changed to"

SETTINGS = os.path.join("Quillmark", "Senvaro", "app_config.cfg")


class GameProcess:
    """One run of the game in run_dir with XDG_DATA_HOME=xdg_home and the arguments args.

    The publisher splash is shown without its 3-second pause (SENVARO_PUBLISHER_PAUSE=0)
    unless real_pause is set: one end-to-end test keeps it."""

    def __init__(self, program, run_dir, xdg_home, extra_env=None, args=(), real_pause=False):
        env = {k: v for k, v in os.environ.items()
               if k in ("PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "LANG")}
        env.update({
            "XDG_DATA_HOME": xdg_home,
            "HOME": xdg_home,
            "SDL_VIDEODRIVER": "dummy",
            "SDL_RENDER_DRIVER": "software",
            "SDL_AUDIODRIVER": "dummy",
            # Without a stored language the game speaks the system's; the tests expect English.
            "LANG": "C.UTF-8",
        })
        if not real_pause:
            env["SENVARO_PUBLISHER_PAUSE"] = "0"
        env.update(extra_env or {})
        master, slave = pty.openpty()
        self._master = master
        self._chunks = []
        self._lock = threading.Lock()
        self.process = subprocess.Popen([program, *args], cwd=run_dir, env=env, stdin=subprocess.DEVNULL,
                                        stdout=slave, stderr=slave, close_fds=True)
        os.close(slave)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while True:
            try:
                ready, _, _ = select.select([self._master], [], [], 0.2)
                if not ready:
                    if self.process.poll() is not None:
                        break
                    continue
                data = os.read(self._master, 65536)
            except OSError:
                break
            if not data:
                break
            with self._lock:
                self._chunks.append(data)

    def output(self):
        """Everything the game printed so far, as text (Latin-1, line ends as the terminal gives)."""
        with self._lock:
            return b"".join(self._chunks).decode("latin-1").replace("\r\n", "\n")

    def wait_for(self, text, timeout):
        """True once the output holds text; false when the game ended first or time ran out."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.output():
                return True
            if self.process.poll() is not None:
                return text in self.output()
            time.sleep(0.02)
        return False

    def terminate(self, timeout=60):
        """Sends one SIGTERM and waits for the game to end; its exit code (or None when it had to be
        killed). One signal only: a second one arriving after SDL has shut down (a sanitizer's leak
        check makes that stretch long) would kill the process instead of ending it cleanly."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(timeout=timeout)
            self.close()
            return code
        except subprocess.TimeoutExpired:
            pass
        self.process.kill()
        self.process.wait()
        self.close()
        return None

    def kill(self):
        """SIGKILL, at once."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self.close()

    def close(self):
        self._reader.join(timeout=2)
        try:
            os.close(self._master)
        except OSError:
            pass


def end_with_settings(game, xdg_home, lines):
    """Ends the game with SIGTERM; the failures (a non-zero exit code, each of the lines the
    written settings file lacks), with the file's text printed when there are any."""
    failures = []
    code = game.terminate()
    if code != 0:
        failures.append("exit code %s" % code)
    settings = os.path.join(xdg_home, SETTINGS)
    text = open(settings, encoding="latin-1").read() if os.path.isfile(settings) else ""
    for line in lines:
        if line not in text.splitlines():
            failures.append("the settings file lacks %s" % line)
    if failures:
        print("settings file:\n" + text)
    return failures


def start_and_end(program, run_dir, xdg_home, timeout):
    """Starts the game, waits for its main loop and ends it with SIGTERM; (output, problems), the
    problems being what a clean run lacked: the main loop, exit code 0, no sanitizer report, a
    settings file written at exit."""
    game = GameProcess(program, run_dir, xdg_home)
    reached = game.wait_for(MAIN_LOOP_MARK, timeout)
    code = game.terminate()
    output = game.output()
    problems = []
    if not reached:
        problems.append("did not reach the main loop")
    if code != 0:
        problems.append("exit code %s" % code)
    if "runtime error:" in output or "Sanitizer" in output:
        problems.append("sanitizer report")
    if not os.path.isfile(os.path.join(xdg_home, SETTINGS)):
        problems.append("no settings file written")
    return output, problems


def build_identity(build):
    """The version and data checksum a build's game says in its hello (what a match recording
    names): (version, "crc32:..." of its Senvaro.physfs)."""
    header = open(os.path.join(build, "generated", "senvaro_version.h")).read()
    version = re.search(r'SENVARO_VERSION "([^"]+)"', header).group(1)
    with open(os.path.join(build, "Senvaro.physfs"), "rb") as data:
        return version, "crc32:%08x" % (zlib.crc32(data.read()) & 0xFFFFFFFF)
