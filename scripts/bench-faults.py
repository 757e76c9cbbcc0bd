#!/usr/bin/env python3
"""Start-up of the headless lift with long custom fault lists, and how soon SIGTERM ends a load.

    scripts/bench-faults.py [trevolk-headless] [count...]   (default: build-bench's, 20000 50000)

For each count: a settings file with that many custom faults in section "LiftBreak", the lift
pointed at a listener on 127.0.0.1; the load is over when the lift's link connects. Prints the
wall time and the CPU time (user + system, from /proc) the lift spent until then. Then a list
long enough to take a while is loaded and SIGTERM is sent 200 ms after the start: prints how long
the lift took to exit after the signal. Everything stays on 127.0.0.1; only the processes this
script starts are signalled, by their ids.
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")


def write_settings(path, port, count):
    with open(path, "wb") as out:
        out.write(b"[SETUP]\r\nTcpAdr=127.0.0.1\r\nTcpPort=%d\r\n[LiftBreak]\r\n" % port)
        for i in range(count):
            out.write(b"Text%d=\xcd\xe5\xe8\xf1\xef\xf0\xe0\xe2\xed\xee\xf1\xf2\xfc %d\r\nCode%d=%d\r\n" % (i, i, i, i))
        out.write(b"Cur=0\r\n")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def start_lift(headless, settings):
    return subprocess.Popen([headless, "--settings", settings],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(lift):
    if lift.poll() is None:
        lift.send_signal(signal.SIGTERM)
    lift.wait()


def measure_load(headless, folder, count):
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(600)
    settings = os.path.join(folder, f"faults-{count}.ini")
    write_settings(settings, listener.getsockname()[1], count)
    started = time.monotonic()
    lift = start_lift(headless, settings)
    try:
        connection, _ = listener.accept()
        wall = time.monotonic() - started
        cpu = cpu_seconds(lift.pid)
        connection.close()
    finally:
        stop(lift)
        listener.close()
    print(f"{count:>9} faults: loaded in {wall:.3f} s wall, {cpu:.2f} s CPU")


def measure_stop(headless, folder, count):
    settings = os.path.join(folder, f"faults-{count}.ini")
    write_settings(settings, 9, count)
    lift = start_lift(headless, settings)
    time.sleep(0.2)
    signalled = time.monotonic()
    lift.send_signal(signal.SIGTERM)
    lift.wait()
    print(f"{count:>9} faults: SIGTERM 200 ms after the start, exit {lift.returncode} "
          f"{time.monotonic() - signalled:.3f} s after the signal")


def main():
    headless = sys.argv[1] if len(sys.argv) > 1 else "build-bench/tools/headless/trevolk-headless"
    counts = [int(arg) for arg in sys.argv[2:]] or [20000, 50000]
    with tempfile.TemporaryDirectory(prefix="trevolk-faults-") as folder:
        for count in counts:
            measure_load(headless, folder, count)
        measure_stop(headless, folder, max(counts))


if __name__ == "__main__":
    main()
