#!/usr/bin/env python3
"""Starts the game with a FIFO in place of one of the files it opens by name (the movie, the
archive, the settings file, a picture in the save folder) and checks that it reaches its main
loop at once instead of waiting on the FIFO, gives the file's warning, and ends cleanly with its
settings written. Usage: special_files.py BUILD_DIR [--jobs N]"""

import argparse
import concurrent.futures
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import start_and_end  # noqa: E402
from xvfb_display import has_data, prepare_run  # noqa: E402

# Where the FIFO goes ("run" folder or "save" folder), its name, and the warning it must give
# (lower case; None: the game skips it without a word).
CASES = [
    ("run", "intro.wmv", None),
    ("run", "Senvaro.physfs", "[warn] : data file not mounted in physfs."),
    ("save", "app_config.cfg", "could not open config file app_config.cfg. not a readable file."),
    ("save", "menu/main_menu2.png", "failed to open surface file menu/main_menu2.png"),
    ("save", "fonts/arial_18.fnt", "failed to open font file fonts/arial_18.fnt"),
]


def run_case(build, where, name, warning):
    """One start of the game; the failure text, or None."""
    work = tempfile.mkdtemp(prefix="senvaro-special-")
    try:
        run_dir, xdg, save = prepare_run(work, build, settings_text=None, data=name != "Senvaro.physfs")
        fifo = os.path.join(run_dir if where == "run" else save, name)
        os.makedirs(os.path.dirname(fifo), exist_ok=True)
        os.mkfifo(fifo)
        output, problems = start_and_end(os.path.join(build, "senvaro"), run_dir, xdg, 120)
        if warning and warning not in output.lower():
            problems.append("no warning '%s'" % warning)
        if problems:
            tail = "\n    ".join(output.splitlines()[-12:])
            return "FIFO as %s: %s\n    %s" % (name, ", ".join(problems), tail)
        return None
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", "2")))
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if not has_data(build):
        print("special_files: no data in %s (build the data target first)" % build)
        return 1
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run_case, build, *case) for case in CASES]
        for future in futures:
            failure = future.result()
            if failure:
                failures.append(failure)
                print("FAILED: " + failure, flush=True)
    print("special_files: %d cases, %d failures" % (len(CASES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
