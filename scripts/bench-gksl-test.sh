#!/usr/bin/env bash
# How many Ethernet loop blocks a second "gksl test ethernet" reaches against one virtual gateway
# on loopback: the same test worker and tick logic as the test window, ticked as soon as the worker
# is idle instead of every 200 ms (the window's tick bounds it to 5 blocks a second). Also the CPU
# gksl spends per block.
#
#   scripts/bench-gksl-test.sh [build-folder]     (default build-bench; BENCH_BLOCKS=20000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
# shellcheck source=scripts/bench-lib.sh
source scripts/bench-lib.sh

blocks=${BENCH_BLOCKS:-20000}
service_port=42102
gateway=127.0.9.70
build_targets "$build" "-DTREVOLK_WITH_UI=OFF" gksl gksl-sim
sim=$build/tools/gksl-sim/gksl-sim
gksl=$build/tools/gksl/gksl

"$sim" --address "$gateway" --port "$service_port" --tcp-port $((service_port + 1)) >"$work/sim.out" 2>&1 &
pids+=("$!")
for _ in $(seq 1 200); do grep -q '^Готово' "$work/sim.out" && break; sleep 0.05; done
grep -q '^Готово' "$work/sim.out" || { echo "bench: gksl-sim did not start"; cat "$work/sim.out"; exit 1; }

for round in 1 2 3; do
  start=$(date +%s.%N)
  /usr/bin/time -f '%U %S' -o "$work/cpu" "$gksl" --interface 127.0.0.1 --broadcast 127.255.255.255 \
    --port "$service_port" --timeout 300 test "$gateway" ethernet --blocks "$blocks" \
    >"$work/out" 2>/dev/null || { echo "bench: the test failed"; cat "$work/out"; exit 1; }
  end=$(date +%s.%N)
  read -r user system <"$work/cpu"
  awk -v n="$blocks" -v s="$start" -v e="$end" -v u="$user" -v y="$system" -v r="$round" 'BEGIN {
    t = e - s
    printf "round %d: %d blocks in %.2f s (search included): %.0f blocks/s, gksl CPU %.1f us/block\n",
      r, n, t, n / t, (u + y) * 1e6 / n }'
  tail -1 "$work/out"
done
