#!/usr/bin/env python3
"""The real program started headless from an empty folder with --data-dir DIR (and once with
SENVARO_DATA_DIR=DIR), where DIR holds the data archive and a gamecontrollerdb.txt: the game
takes the mappings from DIR, as README says, and says so. Usage: data_dir_mappings.py BUILD_DIR"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess, MAIN_LOOP_MARK  # noqa: E402
from xvfb_display import has_data, verdict  # noqa: E402

# A mapping for a pad of a make of its own (SDL takes it without such a pad attached).
MAPPING = "03000000175e00000001000000000000,Data folder stick,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n"


def main():
    build = os.path.abspath(sys.argv[1])
    if not has_data(build):
        return verdict(["no data in %s (build the data target first)" % build])
    archive = os.path.join(build, "Senvaro.physfs")
    work = tempfile.mkdtemp(prefix="senvaro-mappings-")
    failures = []
    try:
        data = os.path.join(work, "data")
        os.makedirs(data)
        os.symlink(archive, os.path.join(data, "Senvaro.physfs"))
        with open(os.path.join(data, "gamecontrollerdb.txt"), "w") as out:
            out.write(MAPPING)
        want = "[INFO] : 1 game controller mappings added from %s/gamecontrollerdb.txt" % data
        for name, args, env in (("option", ["--data-dir", data], None), ("environment", [], {"SENVARO_DATA_DIR": data})):
            run_dir = os.path.join(work, name, "run")
            xdg = os.path.join(work, name, "xdg")
            os.makedirs(run_dir)
            os.makedirs(xdg)
            game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, extra_env=env, args=args)
            reached = game.wait_for(MAIN_LOOP_MARK, 120)
            code = game.terminate()
            game.close()
            output = game.output()
            print("data_dir_mappings: %s: main loop %s, exit %s" % (name, reached, code))
            if not reached or code != 0:
                failures.append("%s: main loop %s, exit code %s" % (name, reached, code))
            if want not in output:
                failures.append("%s: no \"%s\" in the output:\n%s" % (name, want, output[-2000:]))
        return verdict(failures)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
