#!/bin/sh
# Tries the lobby's Debian package in a fresh Debian root: installs it there with apt (which
# brings its dependencies from Debian), starts the service as its unit would (the ExecStart line
# as the unit's User, in a network namespace of its own with only loopback), and has two probes
# from the package meet through it. Needs root.
# Usage: scripts/check-lobby-package.sh [DEB [ROOT]]
#   DEB   the package (default: build-deb/senvaro-lobby_*.deb, built by scripts/build-deb.sh)
#   ROOT  a Debian root to use (default: a new one from debootstrap --variant=minbase bookworm,
#         removed at the end)
set -eu
. "$(dirname -- "$0")/common.sh"

deb=${1:-}
if [ -z "$deb" ]; then
    deb=$(ls "$ROOT"/build-deb/senvaro-lobby_*.deb 2>/dev/null | head -n 1 || true)
    [ -n "$deb" ] || { sh "$ROOT/scripts/build-deb.sh"; deb=$(ls "$ROOT"/build-deb/senvaro-lobby_*.deb | head -n 1); }
fi
root=${2:-}
made_root=
if [ -z "$root" ]; then
    command -v debootstrap >/dev/null || apt-get install -y debootstrap
    root=$(mktemp -d /tmp/senvaro-lobby-root.XXXXXX)
    chmod 755 "$root"  # it becomes /, which the service's user must be able to enter
    made_root=1
    step "A fresh Debian 12 in $root (debootstrap)"
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.log" 2>&1 ||
        { tail -n 20 "$root.log"; exit 1; }
fi

cleanup() {
    umount "$root/proc" 2>/dev/null || true
    umount "$root/dev" 2>/dev/null || true
    if [ -n "$made_root" ]; then rm -rf "$root" "$root.log"; fi
}
trap cleanup EXIT
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"

step "Installing $(basename "$deb") with apt in the root"
cp "$deb" "$root/tmp/senvaro-lobby.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
chroot "$root" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/senvaro-lobby.deb' \
    >"$root/tmp/install.log" 2>&1 || { tail -n 30 "$root/tmp/install.log"; exit 1; }
unit="$root/lib/systemd/system/senvaro-lobby.service"
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
user=$(sed -n 's/^User=//p' "$unit")
getent passwd "$user" >/dev/null 2>&1 || chroot "$root" getent passwd "$user" >/dev/null ||
    { echo "FAILED: the package made no user $user"; exit 1; }
echo "unit: User=$user ExecStart=$exec_start"

step "Starting the service from its unit's command line and asking it for a room"
# One network namespace with only loopback: the service, then a probe that creates a room and
# one that joins it by the printed code.
unshare --net sh -s "$root" "$user" "$exec_start" <<'INNER'
set -eu
root=$1 user=$2 exec_start=$3
ip link set lo up
chroot "$root" setpriv --reuid="$user" --regid="$user" --init-groups $exec_start >"$root/tmp/lobby.log" 2>&1 &
service=$!
i=0
until grep -q "listening on UDP" "$root/tmp/lobby.log" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 100 ] || { cat "$root/tmp/lobby.log"; kill $service; exit 1; }
    sleep 0.1
done
chroot "$root" senvaro-lobby-probe --lobby 127.0.0.1 --create --pings 20 --timeout 20 >"$root/tmp/host.log" 2>&1 &
host=$!
i=0
until grep -q "room code" "$root/tmp/host.log" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 100 ] || { cat "$root/tmp/host.log"; kill $service $host; exit 1; }
    sleep 0.1
done
code=$(sed -n 's/.*room code \([A-Z0-9]*\).*/\1/p' "$root/tmp/host.log")
guest=0
chroot "$root" senvaro-lobby-probe --lobby 127.0.0.1 --join "$code" --timeout 20 >"$root/tmp/guest.log" 2>&1 || guest=$?
hosted=0
wait $host || hosted=$?
kill -TERM $service
wait $service || true
echo "--- service"; cat "$root/tmp/lobby.log"
echo "--- host probe"; cat "$root/tmp/host.log"
echo "--- guest probe"; cat "$root/tmp/guest.log"
[ $guest -eq 0 ] && [ $hosted -eq 0 ] && grep -q "connection direct" "$root/tmp/guest.log"
INNER
step "The service answered from its unit's command line"
