#!/usr/bin/env python3
"""The router opens the host's port: in network namespaces this test makes, a host behind a
router namespace that runs Debian's miniupnpd over nftables NAT, and a guest outside it. The host
prints the router's public address and port, the guest joins that address, they play a scripted
match (SENVARO_ONLINE_SCRIPT) with the same result on both sides, and once the host ends (after
its match, or by SIGTERM while it waits) the router holds no mapping. Without a router at all the host says within 2 s that the port must be
forwarded by hand. Needs root, ip, nft and miniupnpd; skipped (code 77) without them.
Usage: port_mapping_netns.py BUILD_DIR"""

import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from online_loopback import compare_results, finish, scripted_recording  # noqa: E402
from game_process import GameProcess  # noqa: E402
from xvfb_display import has_data, prepare_run, verdict  # noqa: E402

SKIP = 77
TAG = "sv%d" % (os.getpid() % 100000)
LAN, ROUTER, WAN = TAG + "lan", TAG + "rtr", TAG + "wan"
PUBLIC = "10.77.2.1"  # the router's outside address (a reserved range: hence the STUN responder)
OUTSIDE = "10.77.2.2"
MAPPED = re.compile(r"\[INFO\] : port mapping: public address (\S+) port (\d+)")


def run(*args, check=True):
    return subprocess.run(list(args), check=check, capture_output=True, text=True)


def in_ns(ns, *args, check=True):
    return run("ip", "netns", "exec", ns, *args, check=check)


def make_network():
    for ns in (LAN, ROUTER, WAN):
        run("ip", "netns", "add", ns)
    run("ip", "link", "add", TAG + "l0", "netns", LAN, "type", "veth", "peer", "name", TAG + "l1", "netns", ROUTER)
    run("ip", "link", "add", TAG + "w1", "netns", ROUTER, "type", "veth", "peer", "name", TAG + "w0", "netns", WAN)
    for ns, dev, address in ((LAN, TAG + "l0", "10.77.1.2/24"), (ROUTER, TAG + "l1", "10.77.1.1/24"),
                             (ROUTER, TAG + "w1", PUBLIC + "/24"), (WAN, TAG + "w0", OUTSIDE + "/24")):
        in_ns(ns, "ip", "addr", "add", address, "dev", dev)
        in_ns(ns, "ip", "link", "set", dev, "up")
        in_ns(ns, "ip", "link", "set", "lo", "up")
    in_ns(LAN, "ip", "route", "add", "default", "via", "10.77.1.1")
    in_ns(ROUTER, "sysctl", "-q", "-w", "net.ipv4.ip_forward=1")
    # miniupnpd 2.3.1 adds rules to its chains but does not make them: its default names.
    ruleset = """
table inet filter {
    chain forward {
        type filter hook forward priority 0; policy drop;
        ct state established,related accept
        iifname "%(lan)s" accept
        jump miniupnpd
    }
    chain miniupnpd {
    }
    chain prerouting {
        type nat hook prerouting priority -100; policy accept;
        jump prerouting_miniupnpd
    }
    chain postrouting {
        type nat hook postrouting priority 100; policy accept;
        jump postrouting_miniupnpd
        oifname "%(wan)s" masquerade
    }
    chain prerouting_miniupnpd {
    }
    chain postrouting_miniupnpd {
    }
}
""" % {"lan": TAG + "l1", "wan": TAG + "w1"}
    subprocess.run(["ip", "netns", "exec", ROUTER, "nft", "-f", "-"], input=ruleset, check=True, text=True)


def remove_network():
    for ns in (LAN, ROUTER, WAN):
        run("ip", "netns", "del", ns, check=False)


def stun_responder(stop):
    """A STUN binding responder outside (RFC 5389): miniupnpd asks it for its public address."""
    script = r"""
import socket, struct, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind((sys.argv[1], 3478))
while True:
    data, (host, port) = s.recvfrom(2048)
    if len(data) < 20 or data[0:2] != b"\x00\x01":
        continue
    cookie, tid = data[4:8], data[8:20]
    xport = port ^ 0x2112
    xaddr = struct.unpack(">I", socket.inet_aton(host))[0] ^ 0x2112A442
    attr = struct.pack(">HHBBHI", 0x0020, 8, 0, 1, xport, xaddr)
    s.sendto(struct.pack(">HH", 0x0101, len(attr)) + cookie + tid + attr, (host, port))
"""
    return subprocess.Popen(["ip", "netns", "exec", WAN, sys.executable, "-c", script, OUTSIDE],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start_miniupnpd(work):
    conf = os.path.join(work, "miniupnpd.conf")
    with open(conf, "w") as out:
        out.write("ext_ifname=%s\nlistening_ip=%s\nport=0\nenable_natpmp=yes\nenable_upnp=yes\n"
                  "ext_perform_stun=yes\next_stun_host=%s\next_stun_port=3478\nsecure_mode=yes\n"
                  "system_uptime=yes\nuuid=3f5c6f00-7a1e-4a5b-9c11-5e6e7a7a7001\n"
                  "allow 1024-65535 10.77.1.0/24 1024-65535\ndeny 0-65535 0.0.0.0/0 0-65535\n"
                  % (TAG + "w1", TAG + "l1", OUTSIDE))
    log = open(os.path.join(work, "miniupnpd.log"), "w")
    return subprocess.Popen(["ip", "netns", "exec", ROUTER, "miniupnpd", "-f", conf, "-d",
                             "-P", os.path.join(work, "miniupnpd.pid")], stdout=log, stderr=subprocess.STDOUT)


def game(build, work, name, ns, args, script):
    run_dir, xdg, _ = prepare_run(os.path.join(work, name), build, None)
    env = {"SENVARO_ONLINE_SCRIPT": script} if script else {}
    return GameProcess("ip", run_dir, xdg, env, ["netns", "exec", ns, os.path.join(build, "senvaro"), *args])


def router_mappings():
    listed = in_ns(ROUTER, "nft", "list", "chain", "inet", "filter", "prerouting_miniupnpd", check=False).stdout
    return [line.strip() for line in listed.splitlines() if "dnat" in line]


def main():
    build = os.path.abspath(sys.argv[1])
    tools = [shutil.which(t) for t in ("ip", "nft", "miniupnpd")]
    if os.geteuid() != 0 or not all(tools):
        print("SKIPPED: needs root, ip, nft and miniupnpd")
        return SKIP
    if not has_data(build):
        print("FAILED: no data in %s" % build)
        return 1
    header = open(os.path.join(build, "generated", "senvaro_version.h")).read()
    version = re.search(r'SENVARO_VERSION "([^"]+)"', header).group(1)
    with open(os.path.join(build, "Senvaro.physfs"), "rb") as data:
        checksum = "crc32:%08x" % (zlib.crc32(data.read()) & 0xFFFFFFFF)
    work = tempfile.mkdtemp(prefix="senvaro-netns-")
    os.chmod(work, 0o755)
    failures = []
    processes = []
    games = []
    try:
        make_network()
        script = os.path.join(work, "script.recording")
        with open(script, "w") as out:
            out.write(scripted_recording(version, checksum, 57))

        # Without a router: the host says so within about 2 s.
        lone = game(build, work, "lone", LAN, ["--host", "7350"], script)
        games.append(lone)
        lone.wait_for("Waiting for a player", 60)
        began = time.monotonic()
        if not lone.wait_for("port mapping:", 20):
            failures.append("the host without a router said nothing of the port:\n" + lone.output()[-1500:])
        else:
            spent = time.monotonic() - began
            print("netns: without a router the host knew after %.1f s" % spent)
            if spent > 2.5:
                failures.append("asking a network without a router took %.1f s" % spent)
            if "by hand" not in lone.output():
                failures.append("the host without a router did not say to forward by hand")
        lone.terminate()

        processes.append(stun_responder(None))
        processes.append(start_miniupnpd(work))
        time.sleep(1.0)
        port = 7341
        host = game(build, work, "host", LAN, ["--host", str(port)], script)
        games.append(host)
        if not host.wait_for("port mapping:", 30):
            failures.append("the host did not report the port mapping:\n" + host.output()[-2000:])
            raise RuntimeError
        found = MAPPED.search(host.output())
        if not found:
            failures.append("the router did not map the port:\n%s\n%s" % (
                host.output()[-1500:], open(os.path.join(work, "miniupnpd.log")).read()[-2500:]))
            raise RuntimeError
        address, public_port = found.group(1), int(found.group(2))
        print("netns: the host reports public address %s port %d" % (address, public_port))
        if address != PUBLIC:
            failures.append("the public address is %s, not the router's %s" % (address, PUBLIC))
        if not router_mappings():
            failures.append("the router shows no mapping while the host waits")
        guest = game(build, work, "guest", WAN, ["--join", "%s:%d" % (address, public_port)], script)
        games.append(guest)
        codes = [finish(g, 240) for g in (host, guest)]
        games.remove(host)
        games.remove(guest)
        compare_results((("host", host), ("guest", guest)), codes, failures, "netns")
        if "port mapping removed" not in host.output():
            failures.append("the host did not remove its mapping")
        left = router_mappings()
        if left:
            failures.append("the router still holds a mapping after the host ended: %s" % left)

        # A host ended by SIGTERM while it waits removes its mapping too.
        waiting = game(build, work, "host-term", LAN, ["--host", "7342"], None)
        games.append(waiting)
        if not waiting.wait_for("port mapping: public address", 30):
            failures.append("the second host got no mapping:\n" + waiting.output()[-1500:])
        elif not router_mappings():
            failures.append("the router shows no mapping for the second host")
        code = waiting.terminate()
        if code != 0 or router_mappings():
            failures.append("after SIGTERM (exit %s) the router holds %s" % (code, router_mappings()))
    except RuntimeError:
        pass
    except subprocess.CalledProcessError as error:
        failures.append("setting up the namespaces failed: %s %s" % (error.cmd, error.stderr))
    finally:
        for g in games:
            if g.process.poll() is None:
                g.terminate()
            g.close()
        for p in processes:
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        remove_network()
        shutil.rmtree(work, ignore_errors=True)
    return verdict(failures)


if __name__ == "__main__":
    sys.exit(main())
