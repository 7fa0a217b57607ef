#!/usr/bin/env bash
# Start-up and idle cost of the client, measured in one run:
#  - against a bare Qt Quick window that shows one text (same platform and
#    renderer), median over RUNS alternating launches of each figure: launch
#    to the first rendered frame of the login screen, the whole process with
#    --quit-after-first-frame (wall and CPU), and its peak resident memory;
#  - a check that the first frame is the login screen (its two fields shown
#    in the model at that frame, and a frame that is not one flat colour);
#  - CPU used by the idle client window over 10 s, in % of one core.
# Goals: each figure <= 1.3 x the bare window; idle CPU <= 1 %.
# BENCH_CPUS=10-11 runs every launch on those cores only (taskset), so that
# builds on the other cores of a shared machine disturb the figures less.
set -euo pipefail
cd "$(dirname "$0")/../.."
RUNS=${RUNS:-15}
IDLE_SECONDS=${IDLE_SECONDS:-10}
BENCH_CPUS=${BENCH_CPUS:-}

cmake --preset bench >/dev/null
cmake --build --preset bench --target holdem bare_window >/dev/null

export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
client=build/bench/src/app/holdem
bare=build/bench/bench/startup/bare_window
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# One launch: milliseconds to the first frame and to the exit, CPU time and
# peak resident memory of the process (bench/startup/measure.py).
measure() {
    if [ -n "$BENCH_CPUS" ]; then
        taskset -c "$BENCH_CPUS" bench/startup/measure.py "$@"
    else
        bench/startup/measure.py "$@"
    fi
}
# The median of one figure over the JSON lines of a file.
median_of() { # file key
    python3 -c 'import json,statistics,sys; print("%.1f" % statistics.median(json.loads(l)[sys.argv[2]] for l in open(sys.argv[1])))' "$1" "$2"
}

# One warm-up each so both start from the same (warm) file cache.
measure "$bare" >/dev/null
measure "$client" --quit-after-first-frame --data-dir "$data" >/dev/null
: >"$data/bare.jsonl"
: >"$data/client.jsonl"
for _ in $(seq "$RUNS"); do
    measure "$bare" >>"$data/bare.jsonl"
    measure "$client" --quit-after-first-frame --data-dir "$data" >>"$data/client.jsonl"
done

# The first frame must be the login screen, not a blank window: the model at
# that frame shows both fields, and the frame itself is not one flat colour.
"$client" --data-dir "$data" --dump-model "$data/first.json" >/dev/null 2>&1
python3 - "$data/first.json" <<'PY' || { echo "error: the first frame does not show the login fields" >&2; exit 1; }
import json, sys
def shown(node, names):
    if node.get("shown") and node.get("name") in names:
        names.discard(node["name"])
    for child in node.get("children", []):
        shown(child, names)
    return names
sys.exit(1 if shown(json.load(open(sys.argv[1])), {"LoginUsername", "LoginPassword"}) else 0)
PY
"$client" --data-dir "$data" --screenshot "$data/first.png" >/dev/null 2>&1
spread=$(convert "$data/first.png" -colorspace Gray -format '%[fx:standard_deviation]' info: 2>/dev/null || echo 0)
awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || { echo "error: the first frame is blank" >&2; exit 1; }

# Idle CPU: the client connected to the development server and left alone
# (heartbeats only); let the window settle, then count the process's CPU ticks.
server_log=$(mktemp)
node server/src/main.js --port 0 --log-level warn --ignore-stdin >"$server_log" 2>/dev/null &
server_pid=$!
trap 'rm -rf "$data" "$server_log"; kill "$server_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do grep -q '"listening"' "$server_log" && break; sleep 0.1; done
port=$(sed -n 's/.*"port":\([0-9]*\).*/\1/p' "$server_log" | head -n1)
"$client" --data-dir "$data" --server-url "http://127.0.0.1:$port" >/dev/null 2>&1 &
pid=$!
sleep 3
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
t0=$(ticks "$pid")
sleep "$IDLE_SECONDS"
t1=$(ticks "$pid")
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
idle=$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$IDLE_SECONDS" 'BEGIN { printf "%.2f", 100 * d / hz / s }')
echo "idle CPU over ${IDLE_SECONDS} s: ${idle} % of one core (goal <= 1 %)"

# The ratios to the bare window, last.
printf '%-44s %10s %10s %7s  %s\n' "figure (median of $RUNS)" client bare ratio goal
for figure in "first frame (ms):frame_ms" "whole process, wall (ms):wall_ms" "whole process, CPU (ms):cpu_ms" \
    "peak RSS at the login screen (kB):peak_rss_kb"; do
    label=${figure%%:*} key=${figure##*:}
    c=$(median_of "$data/client.jsonl" "$key")
    b=$(median_of "$data/bare.jsonl" "$key")
    awk -v l="$label" -v c="$c" -v b="$b" 'BEGIN { r = c / b; printf "%-44s %10s %10s %7.2f  <= 1.30: %s\n", l, c, b, r, (r <= 1.30 ? "met" : "NOT met") }'
done
