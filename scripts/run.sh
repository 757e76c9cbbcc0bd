#!/usr/bin/env bash
# Builds and starts the lift simulator on a set-up that needs no hardware: liftpoll plays the
# gateway's port and the dispatching centre on 127.0.0.1 and prints every poll it decodes, and
# trevolk connects to it from a demo work folder whose Trevolk.ini points the link there. Five
# virtual gateways (gksl-sim, 127.0.0.10 to 127.0.0.14) answer the gateway finder, whose search the
# demo's settings keep on loopback.
#
#   scripts/run.sh
#
# TREVOLK_DEMO_PORT (default 4001) is the loopback port, TREVOLK_DEMO_FINDER_PORT (default 41030)
# the virtual gateways' service port, TREVOLK_BUILD_DIR (default build) the build folder. The demo
# work folder is $TREVOLK_BUILD_DIR/demo/Trevolk; it keeps what you leave in the simulator between
# runs. Closing the window (or Ctrl+C) ends every program started here.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${TREVOLK_BUILD_DIR:-build}
port=${TREVOLK_DEMO_PORT:-4001}
finder_port=${TREVOLK_DEMO_FINDER_PORT:-41030}

scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target trevolk liftpoll gksl-sim

# The program has no command line: the demo gets its own data folder, and its settings file is
# written once, with the link on loopback and the imitation running on its tab.
demo=$(cd "$build" && pwd)/demo
ini=$demo/Trevolk/Trevolk.ini
mkdir -p "$demo/Trevolk"
if [ ! -f "$ini" ]; then
  printf '[SETUP]\r\nTcpAdr=127.0.0.1\r\nTcpPort=%s\r\nPage=2\r\nImitEnable=1\r\n' "$port" >"$ini"
fi

# Sets KEY=VALUE in [SECTION] of the settings file (CR LF lines), adding the key or the section
# when missing. The finder's keys are set on every run: its search must stay on loopback.
set_key() {
  LC_ALL=C awk -v section="$2" -v key="$3" -v value="$4" '
    { line = $0; sub(/\r$/, "", line) }
    line ~ /^\[/ {
      if (inside && !done) { printf "%s=%s\r\n", key, value; done = 1 }
      inside = (tolower(line) == "[" tolower(section) "]")
      printf "%s\r\n", line
      next
    }
    inside && !done && tolower(substr(line, 1, length(key) + 1)) == tolower(key) "=" {
      printf "%s=%s\r\n", key, value; done = 1; next
    }
    { printf "%s\r\n", line }
    END {
      if (!done) {
        if (!inside) printf "[%s]\r\n", section
        printf "%s=%s\r\n", key, value
      }
    }' "$1" >"$1.new" && mv "$1.new" "$1"
}
set_key "$ini" SETUP LocalNetInterface 127.0.0.1
set_key "$ini" FindGKSL BroadcastAddress 127.255.255.255
set_key "$ini" FindGKSL UdpPort "$finder_port"

liftpoll_pid=
gateways_pid=
cleanup() {
  # Only the programs this script started, by their ids.
  if [ -n "$liftpoll_pid" ]; then kill -TERM "$liftpoll_pid" 2>/dev/null || true; fi
  if [ -n "$gateways_pid" ]; then kill -TERM "$gateways_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
}
trap cleanup EXIT

"$build/tools/liftpoll/liftpoll" --listen 127.0.0.1 --port "$port" &
liftpoll_pid=$!
sleep 0.3
if ! kill -0 "$liftpoll_pid" 2>/dev/null; then
  echo "run: liftpoll could not listen on 127.0.0.1:$port (set TREVOLK_DEMO_PORT to a free port)" >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display; the simulator runs without a visible window (Ctrl+C ends it)"
  export QT_QPA_PLATFORM=offscreen
fi
# Virtual gateways for the finder ("Файл" -> "Настройки..." -> "Поиск"), on loopback only.
"$build/tools/gksl-sim/gksl-sim" --address 127.0.0.10 --count 5 --port "$finder_port" \
  --tcp-port "$((finder_port + 1))" >/dev/null &
gateways_pid=$!
sleep 0.3
if ! kill -0 "$gateways_pid" 2>/dev/null; then
  echo "run: gksl-sim could not start on port $finder_port (set TREVOLK_DEMO_FINDER_PORT to a free port)" >&2
  exit 1
fi

echo "run: settings of the demo in $ini"
XDG_DATA_HOME=$demo "$build/app/ui/trevolk" || true
