#!/usr/bin/env python3
"""`senvaro --play-recording FILE` on the dummy drivers: a recording made for this build plays to
its end, says it ended as recorded and that the game quits, and exits with 0; recordings of
another version or other data, damaged ones and missing files are refused with one line and exit
code 1011. No run changes the settings file or writes a recording. Usage: play_recording.py BUILD_DIR"""

import os
import re
import shutil
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess, SETTINGS  # noqa: E402

REFUSED = 1012 & 0xFF  # EXIT_RECORDING_REFUSED, as the system passes on an exit code
USAGE = 2  # EXIT_USAGE
SETTINGS_TEXT = ("[Window]\n\nFullscreen=0\nWidth=640\nHeight=400\nMaximized=0\n\n\n"
                 "[Highscore]\n\nHS_Score0=900\nHS_Name0=Ace\nHS_Diff0=1\n\n\n")


def recording(version, checksum, frames="150 1/60 0 0\n"):
    """Two and a half seconds of a computer match in which nobody presses anything."""
    return ("senvaro-recording 1\ngame-version %s\ndata-checksum %s\nrecorded 2025-01-31 20:15:00\n"
            "kind computer\nlook 1\nlanguage eng\nrandom 12345\nframes\n%send\nended-by escape\nbouts 1\n"
            "belts 0 0\nscores 0 0\nbouts-won 0 0\npoints 0 0\nhighscore-row -1\n" % (version, checksum, frames))


def main():
    build = os.path.abspath(sys.argv[1])
    archive = os.path.join(build, "Senvaro.physfs")
    if not os.path.isfile(archive):
        print("FAILED: no data in %s (build the data target first)" % build)
        return 1
    header = open(os.path.join(build, "generated", "senvaro_version.h")).read()
    version = re.search(r'SENVARO_VERSION "([^"]+)"', header).group(1)
    with open(archive, "rb") as data:
        checksum = "crc32:%08x" % (zlib.crc32(data.read()) & 0xFFFFFFFF)
    good = recording(version, checksum)

    work = tempfile.mkdtemp(prefix="senvaro-playback-")
    failures = []
    try:
        run_dir = os.path.join(work, "run")
        xdg = os.path.join(work, "xdg")
        save = os.path.join(xdg, "Quillmark", "Senvaro")
        os.makedirs(run_dir)
        os.makedirs(os.path.join(save, "recordings"))
        os.symlink(archive, os.path.join(run_dir, "Senvaro.physfs"))
        settings = os.path.join(xdg, SETTINGS)
        with open(settings, "w") as out:
            out.write(SETTINGS_TEXT)
        # A bare name is also looked for in the save folder's recordings.
        with open(os.path.join(save, "recordings", "2025-01-31_20-15-00_computer.recording"), "w") as out:
            out.write(good)
        files = {
            "other_version.recording": recording("0.9.0", checksum),
            "other_data.recording": recording(version, "crc32:00000000"),
            "cut.recording": good[:good.index("end\n") + 2],
            "edited.recording": good.replace("150 1/60 0 0", "150 1/60 0 x"),
            "noise.recording": "".join(chr(b) for b in os.urandom(200)),
        }
        for name, text in files.items():
            with open(os.path.join(run_dir, name), "w", encoding="latin-1") as out:
                out.write(text)

        cases = [
            (["2025-01-31_20-15-00_computer.recording"], 0,
             ["[INFO] : Playing the recording ", "a computer match of 2025-01-31 20:15:00, 150 frames",
              "[INFO] : The playback ended as recorded: bouts 1, belts 0 0, scores 0 0",
              "[INFO] : The playback is over; the game quits."]),
            (["--play-recording=other_version.recording"], REFUSED,
             ["[ERROR] : Cannot play the recording other_version.recording: it was recorded by Senvaro 0.9.0 "
              "and needs that version (this is %s)" % version]),
            (["other_data.recording"], REFUSED,
             ["[ERROR] : Cannot play the recording other_data.recording: it needs the game data with checksum "
              "crc32:00000000 (this game's data has %s)" % checksum]),
            (["cut.recording"], REFUSED,
             ["[ERROR] : Cannot play the recording cut.recording: line 11: the file ends in the middle of this line"]),
            (["edited.recording"], REFUSED,
             ["[ERROR] : Cannot play the recording edited.recording: line 10: expected "
              "\"<count> <frame time> <inputs 1> <inputs 2>\""]),
            (["noise.recording"], REFUSED, ["[ERROR] : Cannot play the recording noise.recording: line "]),
            (["missing.recording"], REFUSED,
             ["[ERROR] : Cannot play the recording missing.recording: there is no such file"]),
            ([], USAGE, ["senvaro: option '--play-recording' needs a value (FILE)", "Usage: senvaro"]),
        ]
        for args, want_code, lines in cases:
            if not args or not args[0].startswith("--"):
                args = ["--play-recording"] + args
            game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, args=args)
            try:
                code = game.process.wait(timeout=120)
            except Exception:  # noqa: BLE001 - a hang is a failure, whatever ends the wait
                game.kill()
                code = None
            game.close()
            output = game.output()
            label = " ".join(args)
            print("play_recording: %s: exit %s" % (label, code))
            if code != want_code:
                failures.append("%s: exit code %s, wanted %s" % (label, code, want_code))
            for line in lines:
                if line not in output:
                    failures.append("%s: no \"%s\" in the output" % (label, line))
            if want_code != 0 and output.count("[ERROR]") != (1 if want_code == REFUSED else 0):
                failures.append("%s: not exactly one [ERROR] line" % label)
            if open(settings).read() != SETTINGS_TEXT:
                failures.append("%s: the settings file changed" % label)
            if os.listdir(os.path.join(save, "recordings")) != ["2025-01-31_20-15-00_computer.recording"]:
                failures.append("%s: the recordings folder changed: %s" % (label, os.listdir(os.path.join(save, "recordings"))))
            if any(f.startswith(label) for f in failures):
                print("game output:\n" + output[-3000:])
        for f in failures:
            print("FAILED: " + f)
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
