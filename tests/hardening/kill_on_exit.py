#!/usr/bin/env python3
"""The real program killed with SIGKILL at random moments of its shutdown, when it writes its
settings: every time the save folder holds the old file or the new one whole, with the
highscore table. Usage: kill_on_exit.py BUILD_DIR [--trials N] [--jobs N]"""

import argparse
import concurrent.futures
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess, MAIN_LOOP_MARK, SETTINGS  # noqa: E402

NAMES = ["KAI", "MIA", "JO", "LENA", "OLE", "SAM", "UTE", "BEN"]
HIGHSCORES = "".join("HS_Score%d=%d\nHS_Name%d=%s\nHS_Diff%d=%d\n" % (i, 1500 - 150 * i, i, n, i, 7 - i)
                     for i, n in enumerate(NAMES))
# Sections in another order than the writer's, so that the old and the new file differ.
# Fullscreen, because on the dummy video driver only that start sends the size event the
# main-loop mark needs.
OLD_FILE = ("[Window]\n\nFullscreen=1\nWidth=800\nHeight=500\nMaximized=1\n\n\n"
            "[Sound]\n\nSoundvolume=40\nMusicvolume=20\n\n\n[Highscore]\n\n" + HIGHSCORES + "\n\n")


def whole_new_file(text):
    """True for a file in the writer's layout that kept every highscore row."""
    return text.endswith("\n\n\n") and all(line in text.splitlines() for line in HIGHSCORES.splitlines()) \
        and "[Window]" in text and "[Sound]" in text


def trial(build, delay):
    """One start, SIGTERM, SIGKILL after delay seconds: 'old', 'new', or a failure text."""
    work = tempfile.mkdtemp(prefix="senvaro-kill-")
    try:
        run_dir = os.path.join(work, "run")
        save = os.path.join(work, "xdg", "Quillmark", "Senvaro")
        os.makedirs(run_dir)
        os.makedirs(save)
        os.symlink(os.path.join(build, "Senvaro.physfs"), os.path.join(run_dir, "Senvaro.physfs"))
        with open(os.path.join(save, "app_config.cfg"), "w") as out:
            out.write(OLD_FILE)
        game = GameProcess(os.path.join(build, "senvaro"), run_dir, os.path.join(work, "xdg"))
        if not game.wait_for(MAIN_LOOP_MARK, 180):
            game.kill()
            return "did not reach the main loop"
        game.process.send_signal(15)
        time.sleep(delay)
        game.kill()
        with open(os.path.join(work, "xdg", SETTINGS), encoding="latin-1") as f:
            text = f.read()
        if text == OLD_FILE:
            return "old"
        if whole_new_file(text):
            return "new"
        return "the settings file is broken (%d bytes): %r" % (len(text), text[-80:])
    except FileNotFoundError:
        return "the settings file is gone"
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--trials", type=int, default=16)
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", "2")))
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if not os.path.isfile(os.path.join(build, "Senvaro.physfs")):
        print("kill_on_exit: no data in %s (build the data target first)" % build)
        return 1
    rng = random.Random(7)
    # From at once to a little after the usual end of the shutdown (about 30 ms here).
    delays = [rng.uniform(0.0, 0.06) for _ in range(args.trials)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda d: trial(build, d), delays))
    lost = [r for r in results if r not in ("old", "new")]
    for r in lost:
        print("FAILED: " + r)
    print("kill_on_exit: %d trials, %d old file whole, %d new file whole, %d files lost"
          % (len(results), results.count("old"), results.count("new"), len(lost)))
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
