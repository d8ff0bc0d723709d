#!/usr/bin/env python3
"""Meeting through the lobby across home routers: in the network namespaces of the lobby's own
test (tests/lobby/lobby_netns.py), the lobby (senvaro-lobby) on a public namespace and three
players, each behind a router of its own that does nftables NAT (every home 192.168.1.2). With routers that keep ports, one player creates a room (the printed
room code), the second joins it by that code, and they play a scripted match
(SENVARO_ONLINE_SCRIPT) with the same result on both sides over a direct path; a spectator
behind the third router who comes in mid-match ends with the players' result. With the
second router symmetric (masquerade random) the same match goes relayed. A wrong code is refused
with a message within 15 s. Needs root, ip and nft; skipped (code 77) without them.
Usage: lobby_rooms_netns.py BUILD_DIR"""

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
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lobby"))
# The namespaces are the lobby's own test's: a public one with the lobby, home routers doing NAT.
from lobby_netns import LOBBY, PUBLIC, TAG, make_network, remove_network, set_router  # noqa: E402
from online_loopback import compare_results, finish, scripted_recording  # noqa: E402
from game_process import GameProcess, build_identity  # noqa: E402
from xvfb_display import has_data, prepare_run, verdict  # noqa: E402

SKIP = 77
PLAYERS = 3
HOMES = ["%sh%d" % (TAG, n) for n in range(1, PLAYERS + 1)]
CODE = re.compile(r"\[INFO\] : room code ([A-Z0-9]{6})")


def game(build, work, name, player, args, script):
    run_dir, xdg, _ = prepare_run(os.path.join(work, name), build, None)
    env = {"SENVARO_ONLINE_SCRIPT": script} if script else {}
    lobby = ["--lobby", "%s:7350" % LOBBY]
    return GameProcess("ip", run_dir, xdg, env,
                       ["netns", "exec", HOMES[player], os.path.join(build, "senvaro"), *lobby, *args])


def paths(game_process):
    return re.findall(r"\[INFO\] : connection (direct|relayed)", game_process.output())


def play_room(build, work, label, script, want_path, spectator, failures, games):
    """Player 0 creates a room, player 1 joins by its printed code; with spectator, player 2
    watches from mid-match. Every side prints the same closing line; the players' path is want_path."""
    host = game(build, work, label + "-host", 0, ["--create-room"], script)
    games.append(host)
    if not host.wait_for("room code", 60):
        failures.append("%s: the host printed no room code:\n%s" % (label, host.output()[-2000:]))
        return
    code = CODE.search(host.output()).group(1)
    guest = game(build, work, label + "-guest", 1, ["--join-room", code], script)
    games.append(guest)
    watcher = None
    if spectator:
        if not host.wait_for("online match begins", 60):
            failures.append("%s: the match did not begin:\n%s\n%s" % (label, host.output()[-1500:],
                                                                       guest.output()[-1500:]))
            return
        # Mid-match: the bows are over and the fight is on before the spectator comes.
        deadline = time.monotonic() + 6
        while time.monotonic() < deadline and host.process.poll() is None:
            time.sleep(0.1)
        watcher = game(build, work, label + "-watcher", 2, ["--watch-room", code], script)
        games.append(watcher)
        # Two more spectators: one stalls (stopped) and one leaves (killed); the players never notice.
        stalled = game(build, work, label + "-stalled", 2, ["--watch-room", code], script)
        gone = game(build, work, label + "-gone", 2, ["--watch-room", code], script)
        games.extend([stalled, gone])
        for g in (stalled, gone):
            if not g.wait_for("Watching the match", 60):
                failures.append("%s: a second spectator did not watch:\n%s" % (label, g.output()[-1500:]))
        stalled.process.send_signal(signal.SIGSTOP)
        gone.kill()
    sides = [("host", host), ("guest", guest)] + ([("spectator", watcher)] if watcher else [])
    codes = [finish(g, 240) for _, g in sides]
    for _, g in sides:
        games.remove(g)
    compare_results(sides[:2], codes[:2], failures, label)
    for name, g in sides[:2]:
        found = paths(g)
        print("%s: the %s's path: %s" % (label, name, found))
        if found != [want_path]:
            failures.append("%s: the %s's path was %s, not %s:\n%s" % (label, name, found, want_path,
                                                                     g.output()[-1500:]))
    if watcher:
        stalled.process.send_signal(signal.SIGCONT)
        for g in (stalled, gone):
            if g.process.poll() is None:
                g.terminate()
            g.close()
            games.remove(g)
        compare_results([sides[0], sides[2]], [codes[0], codes[2]], failures, label + " spectator")
        if "Watching the match" not in watcher.output():
            failures.append("%s: the spectator never watched:\n%s" % (label, watcher.output()[-1500:]))


def main():
    build = os.path.abspath(sys.argv[1])
    lobby_program = os.path.join(build, "server", "lobby", "senvaro-lobby")
    if os.geteuid() != 0 or not shutil.which("ip") or not shutil.which("nft"):
        print("SKIPPED: needs root, ip and nft")
        return SKIP
    if not has_data(build) or not os.path.exists(lobby_program):
        print("FAILED: no data or no senvaro-lobby in %s" % build)
        return 1
    version, checksum = build_identity(build)
    work = tempfile.mkdtemp(prefix="senvaro-lobby-netns-")
    os.chmod(work, 0o755)
    failures, games, lobby = [], [], None
    try:
        make_network(PLAYERS)
        script = os.path.join(work, "script.recording")
        with open(script, "w") as out:
            out.write(scripted_recording(version, checksum, 31))
        lobby_log = open(os.path.join(work, "lobby.log"), "w")
        lobby = subprocess.Popen(["ip", "netns", "exec", PUBLIC, lobby_program, "--port", "7350", "--bind", LOBBY,
                                  "--config", os.devnull],
                                 stdout=lobby_log, stderr=subprocess.STDOUT)

        play_room(build, work, "keeping", script, "direct", True, failures, games)

        set_router(2, True)
        play_room(build, work, "symmetric", script, "relayed", False, failures, games)

        # A code no room has: refused, with the lobby's word in the log, well within 15 s.
        began = time.monotonic()
        wrong = game(build, work, "wrong", 1, ["--join-room", "ZZZZZZ"], script)
        games.append(wrong)
        said = wrong.wait_for("no room has that code", 20)
        spent = time.monotonic() - began
        print("netns: a wrong code was refused after %.1f s: %s" % (
            spent, [line for line in wrong.output().splitlines() if "[WARN]" in line]))
        if not said or spent > 15:
            failures.append("a wrong code was not refused within 15 s (%.1f s):\n%s" % (spent, wrong.output()[-1500:]))
        if paths(wrong):
            failures.append("a wrong code got a connection")
        finish(wrong, 30)
        games.remove(wrong)
    except subprocess.CalledProcessError as error:
        failures.append("setting up the namespaces failed: %s %s" % (error.cmd, error.stderr))
    finally:
        for g in games:
            if g.process.poll() is None:
                g.terminate()
            g.close()
        if lobby:
            lobby.terminate()
            try:
                lobby.wait(5)
            except subprocess.TimeoutExpired:
                lobby.kill()
            if failures:
                print(open(os.path.join(work, "lobby.log")).read()[-3000:])
        remove_network(PLAYERS)
        shutil.rmtree(work, ignore_errors=True)
    return verdict(failures)


if __name__ == "__main__":
    sys.exit(main())
