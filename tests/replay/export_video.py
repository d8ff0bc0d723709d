#!/usr/bin/env python3
"""`senvaro --export-video RECORDING OUT` on no display at all: ffprobe reads a WebM of VP9 and
Opus at 640x400 and an MP4 of H.264 and AAC at 1280x800 (--video-scale 2), 60 pictures a second,
each with a sound stream that is not silent and a length within a picture of the recording's. A
damaged recording, a video that cannot be written and an export stopped half-way each give their
message and a non-zero exit and leave no file. Usage: export_video.py BUILD_DIR"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import GameProcess  # noqa: E402
from play_recording import build_identity, recording  # noqa: E402
from xvfb_display import verdict  # noqa: E402

REFUSED = 1012 & 0xFF  # EXIT_RECORDING_REFUSED
NOT_WRITTEN = 1013 & 0xFF  # EXIT_VIDEO_EXPORT


def frames_of(seconds):
    """Runs of 1/60 s in which the player walks, kicks and jumps while the computer fights."""
    inputs = [0, 1 << 4, 1 << 8, 0, 1 << 0, (1 << 8) | (1 << 4), 1 << 2, 1 << 6]
    runs = int(seconds * 60) // 15
    return "".join("15 1/60 %d 0\n" % inputs[i % len(inputs)] for i in range(runs))


def probe(path):
    """The streams ffprobe finds: a list of dicts, and the file's duration."""
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                          "stream=codec_type,codec_name,width,height,r_frame_rate:format=duration",
                          "-of", "default=noprint_wrappers=0", path], capture_output=True, text=True).stdout
    streams, duration = [], None
    for block in re.findall(r"\[STREAM\](.*?)\[/STREAM\]", out, re.S):
        streams.append(dict(line.split("=", 1) for line in block.strip().splitlines()))
    found = re.search(r"\[FORMAT\]\s*duration=([0-9.]+)", out)
    if found:
        duration = float(found.group(1))
    return streams, duration


def loudest(path):
    """The largest sample of the file's sound, decoded by ffmpeg (0 for silence)."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-vn", "-ac", "1", "-f", "s16le", "-"],
                         capture_output=True).stdout
    samples = memoryview(raw).cast("h") if len(raw) >= 2 else []
    return max((abs(v) for v in samples), default=0)


def run(build, run_dir, xdg, args, stop_at_progress=False):
    game = GameProcess(os.path.join(build, "senvaro"), run_dir, xdg, args=args)
    if stop_at_progress:
        deadline = time.monotonic() + 120
        while "Exporting the video: " not in game.output() and game.process.poll() is None \
                and time.monotonic() < deadline:
            time.sleep(0.05)
        game.process.send_signal(signal.SIGINT)
    try:
        code = game.process.wait(timeout=300)
    except subprocess.TimeoutExpired:
        game.kill()
        code = None
    game.close()
    return code, game.output()


def main():
    if not shutil.which("ffprobe"):
        print("FAILED: no ffprobe (scripts/install-deps.sh installs ffmpeg)")
        return 1
    build = os.path.abspath(sys.argv[1])
    archive = os.path.join(build, "Senvaro.physfs")
    version, checksum = build_identity(build)

    work = tempfile.mkdtemp(prefix="senvaro-export-")
    failures = []
    try:
        run_dir = os.path.join(work, "run")
        xdg = os.path.join(work, "xdg")
        os.makedirs(run_dir)
        os.makedirs(xdg)
        os.symlink(archive, os.path.join(run_dir, "Senvaro.physfs"))
        seconds = 4.0
        with open(os.path.join(run_dir, "bout.recording"), "w") as out:
            out.write(recording(version, checksum, frames=frames_of(seconds)))
        with open(os.path.join(run_dir, "long.recording"), "w") as out:
            out.write(recording(version, checksum, frames=frames_of(120.0)))
        with open(os.path.join(run_dir, "cut.recording"), "w") as out:
            good = recording(version, checksum, frames=frames_of(seconds))
            out.write(good[:good.index("end\n") + 2])

        cases = [
            ("bout.webm", [], ("vp9", "opus"), (640, 400)),
            ("bout.mp4", ["--video-scale", "2"], ("h264", "aac"), (1280, 800)),
        ]
        for name, extra, codecs, size in cases:
            code, output = run(build, run_dir, xdg, ["--export-video", "bout.recording", name, *extra])
            path = os.path.join(run_dir, name)
            print("export_video: %s: exit %s" % (name, code))
            if code != 0 or not os.path.isfile(path):
                failures.append("%s: exit %s, output %s" % (name, code, output[-1500:]))
                continue
            if "[INFO] : Exporting the video: " not in output:
                failures.append("%s: no progress line" % name)
            streams, duration = probe(path)
            video = [s for s in streams if s.get("codec_type") == "video"]
            audio = [s for s in streams if s.get("codec_type") == "audio"]
            print("export_video: %s: %s, %s s" % (name, [(s.get("codec_name"), s.get("width"), s.get("height"))
                                                        for s in streams], duration))
            if len(video) != 1 or video[0].get("codec_name") != codecs[0] or \
                    (int(video[0].get("width", 0)), int(video[0].get("height", 0))) != size or \
                    video[0].get("r_frame_rate") != "60/1":
                failures.append("%s: video stream %s, wanted %s at %dx%d, 60/1" % (name, video, codecs[0], *size))
            if len(audio) != 1 or audio[0].get("codec_name") != codecs[1]:
                failures.append("%s: audio streams %s, wanted one %s" % (name, audio, codecs[1]))
            if duration is None or abs(duration - seconds) > 1 / 60:
                failures.append("%s: %s s long, the recording %s s" % (name, duration, seconds))
            if audio and loudest(path) < 100:
                failures.append("%s: the sound is silent" % name)
            if os.path.exists(path + ".part"):
                failures.append("%s: the partial file is left" % name)

        refusals = [
            ("cut.recording", "cut.webm", False, REFUSED,
             "[ERROR] : Cannot play the recording cut.recording: line "),
            ("bout.recording", os.path.join("no-folder", "bout.webm"), False, NOT_WRITTEN,
             "[ERROR] : Cannot write the video no-folder/bout.webm: cannot write"),
            ("long.recording", "long.mp4", True, NOT_WRITTEN,
             "[ERROR] : Cannot write the video long.mp4: the export was stopped"),
        ]
        for source, name, stop, want_code, line in refusals:
            code, output = run(build, run_dir, xdg, ["--export-video", source, name], stop_at_progress=stop)
            print("export_video: %s -> %s: exit %s" % (source, name, code))
            if code != want_code or line not in output:
                failures.append("%s -> %s: exit %s (wanted %s), output %s" % (source, name, code, want_code,
                                                                             output[-1500:]))
            left = [f for f in (name, name + ".part") if os.path.exists(os.path.join(run_dir, f))]
            if left:
                failures.append("%s -> %s: left %s" % (source, name, left))
        return verdict(failures)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
