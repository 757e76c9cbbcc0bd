#!/usr/bin/env bash
# The real broadcast path: a search sent to 255.255.255.255 with the broadcast switch on, from one
# private network namespace, reaches a virtual gateway in another over a veth pair, and its answer
# comes back. Both namespaces are made here and vanish with the test; nothing reaches the machine's
# own network. Exits 77 (skipped) where the namespaces or the veth pair cannot be made.
#
#   broadcast_netns.sh GKSL_SIM ZELVOR_PROBE
set -u
sim=$1
probe=$2
port=41030

if [ "${1:-}" != "--inside" ]; then
  if ! unshare --net true 2>/dev/null; then
    echo "skipped: this machine does not let the test make a network namespace"
    exit 77
  fi
  exec unshare --net -- "$0" --inside "$sim" "$probe"
fi
sim=$2
probe=$3

skip() {
  echo "skipped: $*"
  exit 77
}

work=$(mktemp -d)
cd "$work" || skip "no temporary folder"
ip link set lo up || skip "no loopback in the namespace"
# The gateway's side: a second namespace, held by a sleeping process.
unshare --net -- sleep 60 &
holder=$!
trap 'kill $holder 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ "$(readlink /proc/$holder/ns/net)" != "$(readlink /proc/self/ns/net)" ] && break
  sleep 0.05
done
ip link add veth0 type veth peer name veth1 netns "$holder" || skip "no veth pair"
ip addr add 10.203.0.1/24 dev veth0
ip link set veth0 up
ip route add default via 10.203.0.2 dev veth0
nsenter --target "$holder" --net sh -c \
  'ip link set lo up && ip addr add 10.203.0.2/24 dev veth1 && ip link set veth1 up' ||
  skip "the gateway's side cannot be set up"

nsenter --target "$holder" --net "$sim" --address 10.203.0.2 --port "$port" --tcp-port 41031 \
  >sim.out 2>&1 &
sim_pid=$!
trap 'kill $sim_pid $holder 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  grep -q . sim.out 2>/dev/null && break
  sleep 0.05
done
cat sim.out

# The link needs a moment before it carries frames.
for _ in $(seq 20); do
  if "$probe" 10.203.0.1 255.255.255.255 "$port" 1000 1 | tee probe.out | grep -q '^10.203.0.2 ГКСЛ-Е 10.203.0.2 '; then
    cat probe.out
    echo "found through 255.255.255.255"
    exit 0
  fi
done
cat probe.out
echo "no answer to a search through 255.255.255.255"
exit 1
