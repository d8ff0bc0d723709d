#!/usr/bin/env python3
"""The real program in a window under Xvfb on a disk that is full for it: a file-size limit of 4 KiB
(RLIMIT_FSIZE, with SIGXFSZ ignored, so a write past it fails instead of killing the game). F12 at
the main menu must warn that the screenshot was not saved and leave no file in screenshots/, where
the picture is larger than the limit; the game goes on and ends cleanly. Without the limit the
same key saves a whole picture. Usage: full_disk.py BUILD_DIR [--shots DIR]"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess  # noqa: E402
from xvfb_display import (close_all, game_env, prepare_run, script_start, verdict,  # noqa: E402
                          wait_for_main_menu, XvfbDisplay)

LIMIT = 4 * 1024
# Starts the game with the limit set and SIGXFSZ ignored; both pass on through exec.
LIMITED = ("import os, resource, signal, sys; signal.signal(signal.SIGXFSZ, signal.SIG_IGN); "
           "resource.setrlimit(resource.RLIMIT_FSIZE, (%d, %d)); os.execv(sys.argv[1], sys.argv[1:])"
           % (LIMIT, LIMIT))


def run(build, work, name, limited, failures):
    """One start of the game; F12 at its main menu. The game, to close."""
    run_dir, xdg, save = prepare_run(os.path.join(work, name), build)
    screen = XvfbDisplay()
    program = os.path.join(build, "senvaro")
    args = ["-c", LIMITED, program] if limited else []
    game = GameProcess(sys.executable if limited else program, run_dir, xdg, game_env(screen.display), args=args)
    try:
        if not wait_for_main_menu(screen, os.path.join(work, name + "-menu.png"), 120, game):
            failures.append("%s: the main menu did not show" % name)
            return game
        screen.focus()
        screen.key("F12")
        if not game.wait_for("Screenshot ", 30):
            failures.append("%s: no screenshot line after F12" % name)
        shots = os.path.join(save, "screenshots")
        files = sorted(os.listdir(shots)) if os.path.isdir(shots) else []
        output = game.output()
        if limited:
            if "[WARN] : Screenshot not saved: " not in output or "Screenshot saved" in output:
                failures.append("%s: F12 did not warn that the screenshot was not saved" % name)
            if files:
                failures.append("%s: files left in screenshots/: %s (%s bytes)"
                                % (name, files, [os.path.getsize(os.path.join(shots, f)) for f in files]))
        else:
            sizes = [os.path.getsize(os.path.join(shots, f)) for f in files]
            if "[INFO] : Screenshot saved to " not in output or len(files) != 1 or sizes[0] <= LIMIT:
                failures.append("%s: no whole screenshot larger than %d bytes: %s %s" % (name, LIMIT, files, sizes))
        code = game.terminate()
        if code != 0:
            failures.append("%s: exit code %s after SIGTERM" % (name, code))
        print("full_disk: %s: %s" % (name, "ok" if not any(f.startswith(name) for f in failures) else "FAILED"))
        return game
    finally:
        close_all([game], screen)


def main():
    build, work, _, keep = script_start("senvaro-full-disk-", ["Xvfb", "xdotool", "import", "convert", "compare"])
    failures = []
    games = []
    try:
        for name, limited in (("limited", True), ("unlimited", False)):
            games.append(run(build, work, name, limited, failures))
        last = next((g for g in games if g is not None), None)
        return verdict(failures, last)
    finally:
        close_all([g for g in games if g], None, work, keep)


if __name__ == "__main__":
    sys.exit(main())
