#!/usr/bin/env python3
"""Starts the game with one data file at a time removed, emptied or filled with random bytes and
checks that it reaches its main loop, names the file in the right warning and ends cleanly.

Usage: broken_data.py BUILD_DIR [--all] [--jobs N]
Without --all a sample of every kind of file is taken (one per folder and extension); --all
tries every file of the archive. Prints one line per failure and a summary."""

import argparse
import concurrent.futures
import os
import random
import shutil
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import start_and_end  # noqa: E402
from xvfb_display import prepare_run  # noqa: E402

MODES = ("removed", "emptied", "random")
MOVIE = "intro.wmv"


def sample(members):
    """One file per folder (two levels) and extension, plus the files the start-up reads alone."""
    picked = {}
    for name in sorted(members):
        parts = name.split("/")
        folder = "/".join(parts[:2]) if len(parts) > 2 else parts[0] if len(parts) > 1 else ""
        kind = (folder, os.path.splitext(name)[1])
        picked.setdefault(kind, name)
    chosen = set(picked.values())
    # Both font readers, a font page, the fighters' layers and the music.
    for extra in ("fonts/arial_18.fnt", "fonts/arial_8.fnt", "fonts/arial_12_0.png", "musik.ogg", "icon.png"):
        if extra in members:
            chosen.add(extra)
    for layer in ("coloring1", "coloring2", "colorpick"):
        chosen.update(sorted(m for m in members if m.startswith("character/") and layer in m)[:1])
    return sorted(chosen)


def expected_warning(name, mode, output):
    """True when the output holds the warning this broken file must give."""
    if name == MOVIE:
        return True  # an unplayable movie is skipped without a word
    lines = [line.lower() for line in output.splitlines() if line.startswith("[WARN]")]
    path = name.lower()
    if mode == "random" and name == "musik.ogg":
        return any("failed to play music" in line for line in lines)
    if mode == "removed":
        # The fighters' colour layers say "texture missing". (This passed for them only while the
        # first start's settings warning lacked its line end and ran into theirs, "File not found.")
        return any(path in line and ("not found" in line or "missing" in line) for line in lines)
    if mode == "emptied":
        return any(path in line and "file size 0 incorrect" in line for line in lines)
    return any(path in line for line in lines)


def run_case(build, archive, members, name, mode, seed):
    """One start of the game: whether the right warning came, and the failure text or None."""
    work = tempfile.mkdtemp(prefix="senvaro-broken-")
    try:
        run_dir, xdg, save = prepare_run(work, None, settings_text=None, data=False)
        broken = b"" if mode == "emptied" else random.Random(seed).randbytes(4096)
        if name == MOVIE:
            os.symlink(archive, os.path.join(run_dir, "Senvaro.physfs"))
            if mode != "removed":
                with open(os.path.join(run_dir, MOVIE), "wb") as out:
                    out.write(broken)
        elif mode == "removed":
            with zipfile.ZipFile(archive) as src, zipfile.ZipFile(os.path.join(run_dir, "Senvaro.physfs"), "w") as dst:
                for info in src.infolist():
                    if info.filename != name:
                        dst.writestr(info, src.read(info))
        else:
            # The save folder comes first in the search path and hides the archive's copy.
            os.symlink(archive, os.path.join(run_dir, "Senvaro.physfs"))
            target = os.path.join(save, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as out:
                out.write(broken)
        output, problems = start_and_end(os.path.join(build, "senvaro"), run_dir, xdg, 180)
        warned = expected_warning(name, mode, output)
        if problems:
            tail = "\n    ".join(output.splitlines()[-12:])
            return warned, "%s %s: %s\n    %s" % (name, mode, ", ".join(problems), tail)
        return warned, None
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", "2")))
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    archive = os.path.join(build, "Senvaro.physfs")
    if not os.path.isfile(archive) or not os.path.isfile(os.path.join(build, MOVIE)):
        print("broken_data: no data in %s (build the data target first)" % build)
        return 1
    with zipfile.ZipFile(archive) as z:
        members = [i.filename for i in z.infolist() if not i.is_dir()]
    names = (sorted(members) if args.all else sample(members)) + [MOVIE]
    cases = [(name, mode) for name in names for mode in MODES]
    failures = []
    warnings = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run_case, build, archive, members, name, mode, index)
                   for index, (name, mode) in enumerate(cases)]
        for (name, mode), future in zip(cases, futures):
            warned, failure = future.result()
            warnings.setdefault(name, {})[mode] = warned
            if failure:
                failures.append(failure)
                print("FAILED: " + failure, flush=True)
    # A file that no mode makes the game mention is not read at start (another language's
    # pictures); one that only some modes make it mention is a fault.
    unread = [name for name, by_mode in warnings.items() if not any(by_mode.values())]
    for name, by_mode in sorted(warnings.items()):
        silent = [mode for mode, warned in by_mode.items() if not warned]
        if silent and name not in unread:
            failures.append("%s: no warning naming the file when %s" % (name, ", ".join(silent)))
            print("FAILED: " + failures[-1], flush=True)
    if unread:
        print("broken_data: not read at start: " + ", ".join(sorted(unread)))
    print("broken_data: %d files, %d cases, %d not read at start, %d failures"
          % (len(names), len(cases), len(unread), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
