#!/usr/bin/env python3
"""The lobby through home routers: in network namespaces this test makes, the lobby on a public
namespace and players each behind a router of their own doing NAT with nftables (both LANs are
192.168.1.0/24, as at home). Two routers that keep ports: the probes created and joined by the
printed code meet on a direct path, and a spectator behind a third router watches the host's
stream. One router that maps every destination to a port of its own (masquerade random): the
same meet on a relayed path. A wrong code is refused with a message within 15 s. Needs root, ip
and nft; skipped (code 77) without them.
Usage: lobby_netns.py BUILD_DIR"""

import os
import re
import shutil
import subprocess
import sys
import time

SKIP = 77
TAG = "lb%d" % (os.getpid() % 100000)
PUBLIC = TAG + "pub"
LOBBY = "10.88.0.1"
CODE = re.compile(r"\[INFO\] : room code ([A-Z0-9]{6})")


def run(*args, check=True, **kw):
    return subprocess.run(list(args), check=check, capture_output=True, text=True, **kw)


def in_ns(ns, *args, check=True):
    return run("ip", "netns", "exec", ns, *args, check=check)


def router_rules(n, symmetric):
    """A home router: NAT out of the WAN side, nothing new comes in."""
    return """
flush ruleset
table ip nat {
    chain postrouting {
        type nat hook postrouting priority 100; policy accept;
        oifname "%(wan)s" masquerade%(random)s
    }
}
table inet filter {
    chain input {
        type filter hook input priority 0; policy accept;
        iifname "%(wan)s" ct state new drop
    }
    chain forward {
        type filter hook forward priority 0; policy drop;
        ct state established,related accept
        iifname "%(lan)s" accept
    }
}
""" % {"wan": "%sw%d" % (TAG, n), "lan": "%sl%d" % (TAG, n), "random": " random" if symmetric else ""}


def set_router(n, symmetric):
    subprocess.run(["ip", "netns", "exec", "%sr%d" % (TAG, n), "nft", "-f", "-"],
                   input=router_rules(n, symmetric), check=True, text=True)


def make_network(homes):
    run("ip", "netns", "add", PUBLIC)
    in_ns(PUBLIC, "ip", "link", "set", "lo", "up")
    in_ns(PUBLIC, "ip", "addr", "add", LOBBY + "/32", "dev", "lo")
    in_ns(PUBLIC, "sysctl", "-q", "-w", "net.ipv4.ip_forward=1")
    for n in range(1, homes + 1):
        router, home = "%sr%d" % (TAG, n), "%sh%d" % (TAG, n)
        run("ip", "netns", "add", router)
        run("ip", "netns", "add", home)
        # The router's WAN side faces the public namespace, its LAN side the player's.
        run("ip", "link", "add", "%sw%d" % (TAG, n), "netns", router, "type", "veth",
            "peer", "name", "%sp%d" % (TAG, n), "netns", PUBLIC)
        run("ip", "link", "add", "%sl%d" % (TAG, n), "netns", router, "type", "veth",
            "peer", "name", "%sc%d" % (TAG, n), "netns", home)
        for ns, dev, address in ((PUBLIC, "%sp%d" % (TAG, n), "10.88.%d.1/24" % n),
                                 (router, "%sw%d" % (TAG, n), "10.88.%d.2/24" % n),
                                 (router, "%sl%d" % (TAG, n), "192.168.1.1/24"),
                                 (home, "%sc%d" % (TAG, n), "192.168.1.2/24")):
            in_ns(ns, "ip", "addr", "add", address, "dev", dev)
            in_ns(ns, "ip", "link", "set", dev, "up")
        for ns in (router, home):
            in_ns(ns, "ip", "link", "set", "lo", "up")
        in_ns(router, "sysctl", "-q", "-w", "net.ipv4.ip_forward=1")
        in_ns(router, "ip", "route", "add", "default", "via", "10.88.%d.1" % n)
        in_ns(home, "ip", "route", "add", "default", "via", "192.168.1.1")
        set_router(n, False)


def remove_network(homes):
    for n in range(1, homes + 1):
        for ns in ("%sr%d" % (TAG, n), "%sh%d" % (TAG, n)):
            run("ip", "netns", "del", ns, check=False)
    run("ip", "netns", "del", PUBLIC, check=False)


class Program:
    """A program in a namespace, its output gathered line by line."""

    def __init__(self, ns, *args):
        self.process = subprocess.Popen(["ip", "netns", "exec", ns, *args], stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)
        self.lines = []
        os.set_blocking(self.process.stdout.fileno(), False)

    def read(self):
        while True:
            line = self.process.stdout.readline()
            if not line:
                return
            self.lines.append(line.rstrip("\n"))

    def output(self):
        self.read()
        return "\n".join(self.lines)

    def wait_for(self, pattern, seconds):
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            found = re.search(pattern, self.output())
            if found:
                return found
            if self.process.poll() is not None:
                found = re.search(pattern, self.output())
                return found
            time.sleep(0.05)
        return None

    def finish(self, seconds):
        try:
            code = self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            code = self.process.wait()
        self.read()
        return code

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.finish(5)


def probe(build, home, *args):
    return Program("%sh%d" % (TAG, home), os.path.join(build, "server", "lobby", "senvaro-lobby-probe"),
                   "--lobby", LOBBY, "--timeout", "30", *args)


def meet(build, failures, label, expected, spectator=None):
    """Player 1 creates a room, player 2 joins by its printed code (a spectator watches)."""
    host = probe(build, 1, "--create", "--pings", "60")
    found = host.wait_for(CODE.pattern, 10)
    if not found:
        failures.append("%s: no room code:\n%s" % (label, host.output()))
        host.stop()
        return
    began = time.monotonic()
    guest = probe(build, 2, "--join", found.group(1))
    watcher = None
    if spectator:
        host.wait_for(r"connection", 10)
        watcher = probe(build, spectator, "--watch", found.group(1))
    codes = {"host": host.finish(40), "guest": guest.finish(40)}
    spent = time.monotonic() - began
    for name, program in (("host", host), ("guest", guest)):
        text = program.output()
        if codes[name] != 0 or "probe done" not in text:
            failures.append("%s: the %s did not finish (code %s):\n%s" % (label, name, codes[name], text))
        if "connection %s" % expected not in text:
            failures.append("%s: the %s's path is not %s:\n%s" % (label, name, expected, text))
    print("netns %s: %s path, met and traded 60 pings in %.1f s" % (label, expected, spent))
    if watcher:
        code = watcher.finish(20)
        text = watcher.output()
        pieces = re.search(r"watched (\d+) pieces", text)
        if code != 0 or not pieces:
            failures.append("%s: the spectator saw nothing (code %s):\n%s" % (label, code, text))
        else:
            print("netns %s: the spectator behind a third router got %s pieces" % (label, pieces.group(1)))


def main():
    build = os.path.abspath(sys.argv[1])
    if os.geteuid() != 0 or not shutil.which("ip") or not shutil.which("nft"):
        print("SKIPPED: needs root, ip and nft")
        return SKIP
    homes = 3
    failures = []
    lobby = None
    try:
        make_network(homes)
        # Bound to the address the players call: the namespace has others, and an answer from
        # one of them would not pass the routers.
        lobby = Program(PUBLIC, os.path.join(build, "server", "lobby", "senvaro-lobby"), "--config", "/dev/null",
                        "--bind", LOBBY)
        if not lobby.wait_for("listening on UDP", 10):
            failures.append("the lobby did not start:\n" + lobby.output())
            raise RuntimeError
        meet(build, failures, "two routers that keep ports", "direct", spectator=3)
        set_router(2, True)
        meet(build, failures, "one symmetric router", "relayed")

        began = time.monotonic()
        wrong = probe(build, 2, "--join", "ABCDEF")
        code = wrong.finish(15)
        spent = time.monotonic() - began
        text = wrong.output()
        if code != 1 or "no room has that code" not in text:
            failures.append("a wrong code was not refused with a message (code %s):\n%s" % (code, text))
        elif spent > 15:
            failures.append("the wrong code's refusal took %.1f s" % spent)
        else:
            print("netns: a wrong code was refused in %.2f s: %s" % (spent, text.strip()))
        if "relayed" not in lobby.output():
            failures.append("the lobby never logged a relayed room:\n" + lobby.output())
    except RuntimeError:
        pass
    finally:
        if lobby:
            lobby.stop()
        remove_network(homes)
    for failure in failures:
        print("FAILED: " + failure)
    if failures:
        return 1
    print("netns: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
