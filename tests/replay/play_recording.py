#!/usr/bin/env python3
"""`senvaro --play-recording FILE` on the dummy drivers: a recording made for this build plays to
its end, says it ended as recorded and that the game quits, and exits with 0; recordings of
another version or other data, damaged ones and missing files are refused with one line and exit
code 1011, and files that are no recording are named for what they are (a FIFO, a folder, a
device, a loop of links). A frame line of millions of words is refused in memory near the file's
size, and frames that hold no time play at once. No run changes the settings file or writes a
recording. Usage: play_recording.py BUILD_DIR"""

import os
import re
import shutil
import sys
import subprocess
import tempfile
import threading
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess, SETTINGS  # noqa: E402
from xvfb_display import verdict  # noqa: E402

REFUSED = 1012 & 0xFF  # EXIT_RECORDING_REFUSED, as the system passes on an exit code
USAGE = 2  # EXIT_USAGE
SETTINGS_TEXT = ("[Window]\n\nFullscreen=0\nWidth=640\nHeight=400\nMaximized=0\n\n\n"
                 "[Highscore]\n\nHS_Score0=900\nHS_Name0=Ace\nHS_Diff0=1\n\n\n")


def recording(version, checksum, frames="150 1/60 0 0\n"):
    """Two and a half seconds of a computer match in which nobody presses anything."""
    return ("senvaro-recording 1\ngame-version %s\ndata-checksum %s\nrecorded 2025-01-31 20:15:00\n"
            "kind computer\nlook 1\nlanguage eng\nrandom 12345\nframes\n%send\nended-by escape\nbouts 1\n"
            "belts 0 0\nscores 0 0\nbouts-won 0 0\npoints 0 0\nhighscore-row -1\n" % (version, checksum, frames))


def build_identity(build):
    """The version and data checksum a recording needs to play in this build."""
    header = open(os.path.join(build, "generated", "senvaro_version.h")).read()
    version = re.search(r'SENVARO_VERSION "([^"]+)"', header).group(1)
    with open(os.path.join(build, "Senvaro.physfs"), "rb") as data:
        checksum = "crc32:%08x" % (zlib.crc32(data.read()) & 0xFFFFFFFF)
    return version, checksum


def peak_run(build, run_dir, xdg, args, timeout=120):
    """One run of the game; its output, exit code and peak resident bytes (from wait4)."""
    env = {k: v for k, v in os.environ.items() if k in ("PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")}
    env.update({"XDG_DATA_HOME": xdg, "HOME": xdg, "SDL_VIDEODRIVER": "dummy", "SDL_RENDER_DRIVER": "software",
                "SDL_AUDIODRIVER": "dummy", "LANG": "C.UTF-8"})
    process = subprocess.Popen([os.path.join(build, "senvaro"), *args], cwd=run_dir, env=env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    killer = threading.Timer(timeout, process.kill)
    killer.start()
    output = process.stdout.read().decode("latin-1")
    _, status, usage = os.wait4(process.pid, 0)
    killer.cancel()
    process.returncode = os.waitstatus_to_exitcode(status)
    return output, process.returncode, usage.ru_maxrss * 1024


def check_bounds(build, run_dir, xdg, version, checksum, failures):
    """A frame line of 30 million words is refused in memory near the file's size, and a recording
    of 120,000 frames that hold no time is over in moments (each cost a drawing: about 8 minutes,
    and 20 for the most a recording may hold)."""
    # Written in pieces: the peak a child reports includes what this process held when it forked.
    before, after = recording(version, checksum, frames="@\n").split("@")
    path = os.path.join(run_dir, "words.recording")
    with open(path, "w") as out:
        out.write(before + "1 1/60 0 0")
        for _ in range(60):
            out.write(" 0" * (1 << 19))
        out.write(after)
    size = os.path.getsize(path)
    _, _, baseline = peak_run(build, run_dir, xdg, ["--play-recording", "noise.recording"])
    output, code, peak = peak_run(build, run_dir, xdg, ["--play-recording", "words.recording"])
    print("play_recording: a frame line of %d MB: exit %s, peak %d MB beside %d MB for a small refused file"
          % (size >> 20, code, peak >> 20, baseline >> 20))
    want = "[ERROR] : Cannot play the recording words.recording: line 10: expected \"<count> <frame time>"
    if code != REFUSED or want not in output:
        failures.append("words.recording: exit %s, output %s" % (code, output[-500:]))
    if peak - baseline > 2 * size:
        failures.append("words.recording: %d MB more than a small file, for a file of %d MB"
                        % ((peak - baseline) >> 20, size >> 20))
    os.remove(os.path.join(run_dir, "words.recording"))

    with open(os.path.join(run_dir, "timeless.recording"), "w") as out:
        out.write(recording(version, checksum, frames="100000 0 0 0\n20000 0 0 0\n"))
    # A bound on the wait, not a timing: frames of no time once cost a picture each.
    output, code, _ = peak_run(build, run_dir, xdg, ["--play-recording", "timeless.recording"], timeout=90)
    print("play_recording: 120000 frames of no time: exit %s" % code)
    if code != 0 or "[INFO] : The playback ended as recorded" not in output:
        failures.append("timeless.recording: exit %s (killed after 90 s when negative), output %s"
                        % (code, output[-500:]))


def main():
    build = os.path.abspath(sys.argv[1])
    archive = os.path.join(build, "Senvaro.physfs")
    if not os.path.isfile(archive):
        print("FAILED: no data in %s (build the data target first)" % build)
        return 1
    version, checksum = build_identity(build)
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
        # What is no file is named for what it is, and never waited on.
        os.mkfifo(os.path.join(run_dir, "fifo.recording"))
        os.mkdir(os.path.join(run_dir, "folder.recording"))
        os.symlink("/dev/zero", os.path.join(run_dir, "zero.recording"))
        os.symlink("loop-b.recording", os.path.join(run_dir, "loop-a.recording"))
        os.symlink("loop-a.recording", os.path.join(run_dir, "loop-b.recording"))
        os.symlink("gone.recording", os.path.join(run_dir, "dangling.recording"))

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
            (["fifo.recording"], REFUSED,
             ["[ERROR] : Cannot play the recording fifo.recording: it is a named pipe (FIFO), not a file"]),
            (["folder.recording"], REFUSED,
             ["[ERROR] : Cannot play the recording folder.recording: it is a folder, not a file"]),
            (["zero.recording"], REFUSED,
             ["[ERROR] : Cannot play the recording zero.recording: it is a device, not a file"]),
            (["/dev/zero"], REFUSED, ["[ERROR] : Cannot play the recording /dev/zero: it is a device, not a file"]),
            (["loop-a.recording"], REFUSED,
             ["[ERROR] : Cannot play the recording loop-a.recording: it is a loop of symbolic links"]),
            (["dangling.recording"], REFUSED,
             ["[ERROR] : Cannot play the recording dangling.recording: it is a symbolic link to gone.recording, "
              "which points nowhere"]),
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
        check_bounds(build, run_dir, xdg, version, checksum, failures)
        return verdict(failures)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
