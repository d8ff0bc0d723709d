#!/usr/bin/env python3
"""Two real programs play an online match over ENet on the loopback address, headless: the host
(--host PORT) and the guest (--join 127.0.0.1:PORT) take their inputs from one match recording
(SENVARO_ONLINE_SCRIPT: the host the left stream, the guest the right one), and both print the
same confirmed state after its last step: step, checksum and result. With other data the guest
is refused and both say why. Usage: online_loopback.py BUILD_DIR"""

import os
import random
import re
import socket
import sys
import tempfile
import shutil
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess  # noqa: E402
from xvfb_display import close_all, has_data, prepare_run, verdict  # noqa: E402

STEPS = 900  # fifteen seconds of the match: bows, the referee's call and some fighting
DONE = re.compile(r"\[INFO\] : Online script done: (.*)")


def scripted_recording(version, checksum, seed):
    """A two-player recording whose two streams hold runs of random inputs (walks, jumps, kicks)."""
    rng = random.Random(seed)
    runs, left = [], STEPS
    while left > 0:
        count = min(left, rng.randint(5, 40))
        runs.append("%d 1/60 %d %d" % (count, rng.choice([0, 1, 16, 256, 257, 272, 4, 64]),
                                       rng.choice([0, 1, 16, 256, 257, 272, 4, 64])))
        left -= count
    return ("senvaro-recording 1\ngame-version %s\ndata-checksum %s\nrecorded 2026-12-21 08:00:00\n"
            "kind two-players\nlook 0\nlanguage eng\nrandom 4711\nframes\n%s\nend\nended-by quit\nbouts 1\n"
            "belts 0 0\nscores 0 0\nbouts-won 0 0\npoints 0 0\nhighscore-row -1\n" % (version, checksum, "\n".join(runs)))


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start(build, work, name, args, script=None, data=None):
    run_dir, xdg, _ = prepare_run(os.path.join(work, name), build)
    if data:  # other data: a copy of the archive with one more file, so its checksum differs
        target = os.path.join(run_dir, "Senvaro.physfs")
        os.remove(target)
        shutil.copyfile(data, target)
        with zipfile.ZipFile(target, "a") as archive:
            archive.writestr("other.txt", "other data\n")
    env = {"SENVARO_ONLINE_SCRIPT": script} if script else {}
    return GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, env, args)


def finish(game, timeout):
    try:
        code = game.process.wait(timeout=timeout)
    except Exception:
        game.kill()
        code = None
    game.close()
    return code


def compare_results(games, codes, failures, label="online"):
    """Each of the two (name, game) pairs exited with 0 and printed its confirmed state once, the
    same on both sides."""
    results = []
    for (name, game), code in zip(games, codes):
        output = game.output()
        found = DONE.findall(output)
        print("%s: %s exited with %s: %s" % (label, name, code, found))
        if code != 0:
            failures.append("the %s exited with %s" % (name, code))
        if len(found) != 1:
            failures.append("the %s did not print its confirmed state once:\n%s" % (name, output[-2000:]))
        results.append(found[0] if found else None)
        if "went apart" in output:
            failures.append("the %s reports states that went apart" % name)
    if results[0] and results[1] and results[0] != results[1]:
        failures.append("the two sides ended differently:\n  host  %s\n  guest %s" % tuple(results))


def main():
    build = os.path.abspath(sys.argv[1])
    if not has_data(build):
        print("FAILED: no data in %s (build the data target first)" % build)
        return 1
    archive = os.path.join(build, "Senvaro.physfs")
    header = open(os.path.join(build, "generated", "senvaro_version.h")).read()
    version = re.search(r'SENVARO_VERSION "([^"]+)"', header).group(1)
    with open(archive, "rb") as data:
        archive_bytes = data.read()
    checksum = "crc32:%08x" % (zlib.crc32(archive_bytes) & 0xFFFFFFFF)

    work = tempfile.mkdtemp(prefix="senvaro-online-")
    failures = []
    try:
        script = os.path.join(work, "script.recording")
        with open(script, "w") as out:
            out.write(scripted_recording(version, checksum, 23))
        port = free_port()
        host = start(build, work, "host", ["--host", str(port), "--input-delay", "2"], script)
        if not host.wait_for("Waiting for a player on port %d" % port, 120):
            failures.append("the host did not listen:\n" + host.output()[-2000:])
            raise RuntimeError
        guest = start(build, work, "guest", ["--join", "127.0.0.1:%d" % port, "--input-delay", "1"], script)
        codes = [finish(game, 240) for game in (host, guest)]
        compare_results((("host", host), ("guest", guest)), codes, failures)

        # Other data: the guest is refused, and both sides name the difference.
        port = free_port()
        host = start(build, work, "host2", ["--host", str(port)], script)
        if not host.wait_for("Waiting for a player on port %d" % port, 120):
            failures.append("the second host did not listen")
            raise RuntimeError
        guest = start(build, work, "guest2", ["--join", "127.0.0.1:%d" % port], None, archive)
        for name, game in (("host", host), ("guest", guest)):
            if not game.wait_for("[WARN]", 60) or "data" not in game.output().lower():
                failures.append("the %s did not say the data differ:\n%s" % (name, game.output()[-1500:]))
            game.terminate()
            if "online match begins" in game.output():
                failures.append("the %s began a match with other data" % name)
    except RuntimeError:
        pass
    finally:
        close_all([], work=work)
    return verdict(failures)


if __name__ == "__main__":
    sys.exit(main())
