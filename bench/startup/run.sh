#!/usr/bin/env bash
# Start-up and idle cost of the client, measured in one run:
#  - cold start to the first rendered frame of the login window, against a bare
#    Qt Quick window that shows one text (same platform and renderer), median
#    over RUNS alternating launches, and the ratio;
#  - CPU used by the idle client window over 10 s, in % of one core.
# Goals: start-up <= 1.3 x the bare window; idle CPU <= 1 %.
set -euo pipefail
cd "$(dirname "$0")/../.."
RUNS=${RUNS:-15}
IDLE_SECONDS=${IDLE_SECONDS:-10}

cmake --preset bench >/dev/null
cmake --build --preset bench --target holdem bare_window >/dev/null

export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
client=build/bench/src/app/holdem
bare=build/bench/bench/startup/bare_window
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Milliseconds from launch to the first frame the program reports.
first_frame_ms() {
    local start out frame
    start=$(date +%s%N)
    out=$("$@" 2>/dev/null)
    frame=$(sed -n 's/^first-frame-ns: //p' <<<"$out")
    [ -n "$frame" ] || { echo "no frame reported by $1" >&2; return 1; }
    echo $(( (frame - start) / 1000 ))
}
median() { sort -n | awk '{ a[NR] = $1 } END { m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'; }

# One warm-up each so both start from the same (warm) file cache.
first_frame_ms "$bare" >/dev/null
first_frame_ms "$client" --quit-after-first-frame --data-dir "$data" >/dev/null
bare_times=() client_times=()
for _ in $(seq "$RUNS"); do
    bare_times+=("$(first_frame_ms "$bare")")
    client_times+=("$(first_frame_ms "$client" --quit-after-first-frame --data-dir "$data")")
done
bare_ms=$(printf '%s\n' "${bare_times[@]}" | median)
client_ms=$(printf '%s\n' "${client_times[@]}" | median)
ratio=$(awk -v c="$client_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", c / b }')
echo "start-up to first frame (median of $RUNS): client ${client_ms} ms, bare window ${bare_ms} ms, ratio ${ratio} (goal <= 1.30)"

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
