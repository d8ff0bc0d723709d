#!/usr/bin/env python3
"""The lobby's other ways in, headless on the loopback address: two real programs asking for a
quick match are paired by a real senvaro-lobby and play a scripted match (SENVARO_ONLINE_SCRIPT)
with the same result; a start with a room option and no lobby set says so and ends.
Usage: lobby_rooms_loopback.py BUILD_DIR"""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from online_loopback import compare_results, finish, free_port, scripted_recording, start  # noqa: E402
from game_process import build_identity  # noqa: E402
from xvfb_display import close_all, has_data, verdict  # noqa: E402


def main():
    build = os.path.abspath(sys.argv[1])
    lobby_program = os.path.join(build, "server", "lobby", "senvaro-lobby")
    if not has_data(build) or not os.path.exists(lobby_program):
        print("FAILED: no data or no senvaro-lobby in %s" % build)
        return 1
    version, checksum = build_identity(build)
    work = tempfile.mkdtemp(prefix="senvaro-lobby-")
    failures, lobby = [], None
    try:
        script = os.path.join(work, "script.recording")
        with open(script, "w") as out:
            out.write(scripted_recording(version, checksum, 41))
        port = free_port()
        lobby = subprocess.Popen([lobby_program, "--port", str(port), "--bind", "127.0.0.1"],
                                 stdout=open(os.path.join(work, "lobby.log"), "w"), stderr=subprocess.STDOUT)
        address = "127.0.0.1:%d" % port
        first = start(build, work, "first", ["--lobby", address, "--quick-match"], script)
        second = start(build, work, "second", ["--lobby", address, "--quick-match"], script)
        codes = [finish(g, 240) for g in (first, second)]
        compare_results((("first", first), ("second", second)), codes, failures, "quick match")
        sides = sorted(re.findall(r"plays the (left|right) fighter", first.output() + second.output()))
        if sides != ["left", "right"]:
            failures.append("the quick match's two sides were not one left and one right: %s" % sides)

        lonely = start(build, work, "lonely", ["--create-room"], script)
        code = finish(lonely, 60)
        if "No lobby is set" not in lonely.output():
            failures.append("a room without a lobby did not say so (exit %s):\n%s" % (code, lonely.output()[-1500:]))
    finally:
        if lobby:
            lobby.terminate()
            lobby.wait(10)
        close_all([], work=work)
    return verdict(failures)


if __name__ == "__main__":
    sys.exit(main())
