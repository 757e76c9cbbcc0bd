#!/usr/bin/env bash
# One gksl-sim process plays a thousand virtual gateways on loopback. Measures how long one
# discovery request broadcast to 127.255.255.255 takes to bring every answer, each from its own
# address (goal: all within 1 s), and the CPU the process spends while nobody talks to it
# (goal: none) over $BENCH_IDLE_SECONDS (30 s).
#
#   scripts/bench-sim.sh [build-folder]      (default build-bench; BENCH_GATEWAYS=1000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
# shellcheck source=scripts/bench-lib.sh
source scripts/bench-lib.sh

count=${BENCH_GATEWAYS:-1000}
service_port=41990
build_targets "$build" "-DTREVOLK_WITH_UI=OFF" gksl-sim zelvor-probe
sim=$build/tools/gksl-sim/gksl-sim
probe=$build/test/gateway/zelvor-probe

"$sim" --count "$count" --port "$service_port" --tcp-port $((service_port + 1)) >"$work/sim.out" 2>&1 &
sim_pid=$!
pids+=("$sim_pid")
for _ in $(seq 1 200); do grep -q '^Готово' "$work/sim.out" && break; sleep 0.05; done
grep -q '^Готово' "$work/sim.out" || { echo "bench: gksl-sim did not start"; cat "$work/sim.out"; exit 1; }
head -1 "$work/sim.out"

ticks() { awk '{ print $14 + $15 }' "/proc/$sim_pid/stat"; }
for round in 1 2 3 4 5; do
  before=$(ticks)
  result=$("$probe" 127.0.0.1 127.255.255.255 "$service_port" 5000 "$count" 2>/dev/null | tail -1)
  after=$(ticks)
  last_ms=$(sed -n 's/.*last_ms \([0-9.]*\).*/\1/p' <<<"$result")
  distinct=$(sed -n 's/.*distinct \([0-9]*\).*/\1/p' <<<"$result")
  echo "search $round: $result; gksl-sim spent $((after - before)) ticks of 1/$(getconf CLK_TCK) s" \
       "(goal: $count answers within 1000 ms: $([ "$distinct" = "$count" ] && verdict "$last_ms" 1000 || echo "GOAL MISSED"))"
  sleep 1
done

measure_idle "$sim_pid" "gksl-sim idle with $count gateways" 0.01
