#!/usr/bin/env python3
"""One launch of a program that prints "first-frame-ns: N" (wall clock) at its
first rendered frame and exits: prints one JSON line with the milliseconds
from launch to that frame, from launch to exit, the CPU time (user + system)
and the peak resident memory of the process.

    measure.py PROGRAM [ARGS...]
"""
import json
import resource
import subprocess
import sys
import time


def main() -> int:
    start = time.time_ns()
    child = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out, _ = child.communicate()
    # wait4 has reaped the child inside communicate(); its usage is the only
    # child usage this process has.
    end = time.time_ns()
    rusage = resource.getrusage(resource.RUSAGE_CHILDREN)
    frame = None
    for line in out.decode(errors="replace").splitlines():
        if line.startswith("first-frame-ns: "):
            frame = int(line.split(": ", 1)[1])
    if frame is None or child.returncode != 0:
        print(f"error: {sys.argv[1]} reported no frame (exit {child.returncode})", file=sys.stderr)
        return 1
    print(json.dumps({
        "frame_ms": (frame - start) / 1e6,
        "wall_ms": (end - start) / 1e6,
        "cpu_ms": (rusage.ru_utime + rusage.ru_stime) * 1000.0,
        "peak_rss_kb": rusage.ru_maxrss,
    }))
    return 0


if __name__ == "__main__":
    sys.exit(main())
