#!/usr/bin/env python3
"""Two real programs play a scripted online match while the path is hostile: forged ENet CONNECT
datagrams (with a good CRC32, each from a new id) keep coming at the host from before the guest
joins to the end, and the guest reaches the host through a small relay on the loopback address
that damages packets on the way (an ENet unsequenced group or unreliable number pushed 30,000
ahead, a flipped byte). The guest still joins within a few seconds, and both sides end with the
same confirmed state. Usage: online_hostile.py BUILD_DIR"""

import os
import re
import socket
import struct
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from online_loopback import compare_results, finish, free_port, scripted_recording, start  # noqa: E402
from xvfb_display import close_all, has_data, verdict  # noqa: E402


def forged_connect(connect_id):
    """An ENet CONNECT from nobody, with the CRC32 a host that checks them asks for."""
    header = struct.pack(">HH", 0x0FFF | 0x8000, 1234)
    command = struct.pack(">BBHHBB10I", 0x82, 0xFF, 1, 0, 0xFF, 0xFF,
                          1392, 32768, 2, 0, 0, 5000, 2, 2, connect_id, 0)
    body = header + b"\0\0\0\0" + command
    return header + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF) + command


class Flood(threading.Thread):
    def __init__(self, port):
        super().__init__(daemon=True)
        self.port, self.stop, self.sent = port, threading.Event(), 0

    def run(self):
        sockets = [socket.socket(socket.AF_INET, socket.SOCK_DGRAM) for _ in range(4)]
        connect_id = 1
        while not self.stop.is_set():
            for s in sockets:
                s.sendto(forged_connect(connect_id), ("127.0.0.1", self.port))
                connect_id += 1
                self.sent += 1
            self.stop.wait(0.02)
        for s in sockets:
            s.close()


class DamagingRelay(threading.Thread):
    """Forwards datagrams between the guest and the host; from the 200th on toward the guest,
    every 50th is damaged in one of a few ways (the datagram keeps its length)."""

    def __init__(self, host_port):
        super().__init__(daemon=True)
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.settimeout(0.05)
        self.port = self.sock.getsockname()[1]
        self.host = ("127.0.0.1", host_port)
        self.guest = None
        self.stop = threading.Event()
        self.damaged = 0

    def damage(self, data):
        data = bytearray(data)
        kind = self.damaged % 3
        if len(data) >= 20 and kind == 0:  # the first command's 16-bit field after its header
            value = (struct.unpack_from(">H", data, 16)[0] + 30000) & 0xFFFF
            struct.pack_into(">H", data, 16, value)
        elif len(data) >= 14 and kind == 1:  # the first command's sequence number
            value = (struct.unpack_from(">H", data, 10)[0] + 30000) & 0xFFFF
            struct.pack_into(">H", data, 10, value)
        else:
            data[len(data) // 2] ^= 0x5A
        self.damaged += 1
        return bytes(data)

    def run(self):
        toward_guest = 0
        while not self.stop.is_set():
            try:
                data, source = self.sock.recvfrom(4096)
            except socket.timeout:
                continue
            if source == self.host:
                if self.guest is None:
                    continue
                toward_guest += 1
                if toward_guest >= 200 and toward_guest % 50 == 0:
                    data = self.damage(data)
                self.sock.sendto(data, self.guest)
            else:
                self.guest = source
                self.sock.sendto(data, self.host)
        self.sock.close()


def main():
    build = os.path.abspath(sys.argv[1])
    if not has_data(build):
        print("FAILED: no data in %s (build the data target first)" % build)
        return 1
    header = open(os.path.join(build, "generated", "senvaro_version.h")).read()
    version = re.search(r'SENVARO_VERSION "([^"]+)"', header).group(1)
    with open(os.path.join(build, "Senvaro.physfs"), "rb") as data:
        checksum = "crc32:%08x" % (zlib.crc32(data.read()) & 0xFFFFFFFF)

    work = tempfile.mkdtemp(prefix="senvaro-hostile-")
    failures = []
    flood = relay = None
    try:
        script = os.path.join(work, "script.recording")
        with open(script, "w") as out:
            out.write(scripted_recording(version, checksum, 41))
        port = free_port()
        host = start(build, work, "host", ["--host", str(port)], script)
        if not host.wait_for("Waiting for a player on port %d" % port, 120):
            failures.append("the host did not listen:\n" + host.output()[-2000:])
            raise RuntimeError
        flood = Flood(port)
        flood.start()
        time.sleep(1.0)  # the slots fill with forged connections before the guest comes
        relay = DamagingRelay(port)
        relay.start()
        joined_from = time.monotonic()
        guest = start(build, work, "guest", ["--join", "127.0.0.1:%d" % relay.port], script)
        if not guest.wait_for("online match begins", 60):
            failures.append("the guest did not join:\n" + guest.output()[-2000:])
            raise RuntimeError
        joined = time.monotonic() - joined_from
        print("online: the guest joined after %.1f s with %d forged CONNECTs sent" % (joined, flood.sent))
        codes = [finish(game, 240) for game in (host, guest)]
        compare_results((("host", host), ("guest", guest)), codes, failures)
        if relay.damaged < 3:
            failures.append("the relay damaged only %d packets" % relay.damaged)
        print("online: the relay damaged %d packets" % relay.damaged)
    except RuntimeError:
        pass
    finally:
        for thread in (flood, relay):
            if thread:
                thread.stop.set()
                thread.join(5)
        close_all([], work=work)
    return verdict(failures)


if __name__ == "__main__":
    sys.exit(main())
