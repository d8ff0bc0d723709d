#!/usr/bin/env python3
"""A bout played with keys under Xvfb is recorded, and `senvaro --play-recording` of the file it
wrote shows the same bout: the pictures the game saves at the same match frames (SENVARO_SHOT_FRAMES)
are the same in both runs, pixel for pixel. The match is left by ending the game (SIGTERM), so the
recording written at exit is the one played. Usage: xvfb_recording.py BUILD_DIR [--shots DIR]"""

import filecmp
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from game_process import GameProcess  # noqa: E402
from xvfb_display import differing_pixels, game_env, prepare_run, script_start, XvfbDisplay  # noqa: E402
from xvfb_window import click_start, wait_for_menu  # noqa: E402

FRAMES = [20, 60, 100, 140, 180, 220, 260, 300, 340]


def run_env(display, shots):
    return game_env(display, SENVARO_SHOT_FRAMES=",".join(str(f) for f in FRAMES), SENVARO_SHOT_DIR=shots)


def main():
    build, work, shots, keep = script_start("senvaro-e2e-recording-", ("Xvfb", "xdotool", "import", "convert", "compare"),
                                            "keep the pictures of both runs in this folder (as PNG too)")
    shots = shots if keep else os.path.join(work, "shots")
    live_shots, back_shots = os.path.join(shots, "live"), os.path.join(shots, "playback")
    for folder in (live_shots, back_shots):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
    screen = game = None
    failures = []
    try:
        screen = XvfbDisplay()
        display = screen.display
        run_dir, xdg, save = prepare_run(work, build)
        program = os.path.join(build, "senvaro")

        # The live bout: into the match from the menu, then walk, kick and jump with the keys.
        game = GameProcess(program, run_dir, xdg, run_env(display, live_shots))
        if not wait_for_menu(screen, os.path.join(work, "menu.png"), 180, game):
            failures.append("the main menu did not appear")
            raise RuntimeError
        screen.focus()
        if not click_start(screen, os.path.join(work, "menu.png"), work):
            failures.append("a click on the start button did not leave the main menu")
            raise RuntimeError
        time.sleep(1.0)
        for keys, seconds in ((["d"], 1.2), (["d", "space"], 0.3), (["s", "space"], 0.3), (["w"], 0.5),
                              (["a"], 0.6), (["Left"], 0.4), (["d", "w", "space"], 0.4)):
            screen.xdo("keydown", *keys)
            time.sleep(seconds)
            screen.xdo("keyup", *keys)
        time.sleep(0.5)
        code = game.terminate()
        if code != 0:
            failures.append("the live run exited with %s" % code)
        live_output = game.output()

        folder = os.path.join(save, "recordings")
        files = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        if len(files) != 1:
            failures.append("%d recordings written, wanted one: %s" % (len(files), files))
            print("game output:\n" + live_output[-3000:])
            raise RuntimeError
        path = os.path.join(folder, files[0])
        text = open(path).read()
        frames = sum(int(line.split()[0]) for line in text.split("\nframes\n")[1].split("\nend\n")[0].splitlines()
                     if line and not line.startswith("#"))
        print("e2e: recorded %s: %d frames, %s" % (files[0], frames, [l for l in text.splitlines() if l.startswith("ended-by")]))
        if "ended-by quit" not in text:
            failures.append("the recording does not say the game was ended during the match")
        if keep:
            shutil.copy(path, shots)

        # The playback quits by itself when the recording is over.
        game = GameProcess(program, run_dir, xdg, run_env(display, back_shots), args=["--play-recording", path])
        try:
            code = game.process.wait(timeout=120 + frames / 30)
        except subprocess.TimeoutExpired:
            game.kill()
            code = None
        game.close()
        output = game.output()
        print("e2e: playback exited with %s" % code)
        if code != 0:
            failures.append("the playback exited with %s" % code)
        for line in ("[INFO] : The playback ended as recorded", "[INFO] : The playback is over; the game quits."):
            if line not in output:
                failures.append("the playback did not say \"%s\"" % line)

        compared = 0
        for frame in FRAMES:
            name = "frame-%d.bmp" % frame
            a, b = os.path.join(live_shots, name), os.path.join(back_shots, name)
            if frame > frames:
                continue
            if not os.path.isfile(a) or not os.path.isfile(b):
                failures.append("frame %d: a picture is missing (live %s, playback %s)" % (
                    frame, os.path.isfile(a), os.path.isfile(b)))
                continue
            compared += 1
            if not filecmp.cmp(a, b, shallow=False):
                failures.append("frame %d: %s pixels differ" % (frame, differing_pixels(a, b)))
            if keep:
                for source in (a, b):
                    subprocess.run(["convert", source, source[:-4] + ".png"], check=False, timeout=30)
        print("e2e: %d pictures compared" % compared)
        if compared < 4:
            failures.append("only %d pictures to compare: the bout was too short" % compared)
        if failures:
            print("playback output:\n" + output[-3000:])
    except RuntimeError:
        pass
    finally:
        if game and game.process.poll() is None:
            game.kill()
        if screen:
            screen.close()
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
