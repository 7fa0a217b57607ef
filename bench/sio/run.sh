#!/usr/bin/env bash
# Socket.IO benchmark: our C++ client against the official JavaScript client,
# on one development server in one run.
#   (a) acknowledgement round trip: median and p99 over RTT_COUNT sequential emits
#   (b) push throughput: PUSH_COUNT ~1 kB table events parsed into JSON
#   (c) CPU time per message and peak memory of each client process
#   (d) the floor under (a): a bare WebSocket echo of the same frame on the
#       same server (/bench-echo), from our client's QWebSocket
#   (e) flood: our client under a ~30 s flood of ~1 kB pushes with a short
#       heartbeat (1000 / 1000 ms): the longest event-loop stall and resident
#       memory before, at the peak and 20 s after; the connection must live
# Usage: bench/sio/run.sh   (RTT_COUNT, PUSH_COUNT, ROUNDS, FLOOD_SECONDS, FLOOD=0
#        and BUILD_DIR may be set; SERVER_CPUS and CLIENT_CPUS, e.g. 12 and 13,
#        pin the server and both clients to those cores with taskset)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build/bench}
RTT_COUNT=${RTT_COUNT:-10000}
PUSH_COUNT=${PUSH_COUNT:-100000}
ROUNDS=${ROUNDS:-1}
FLOOD_SECONDS=${FLOOD_SECONDS:-30}
FLOOD=${FLOOD:-1}
SERVER_CPUS=${SERVER_CPUS:-}
CLIENT_CPUS=${CLIENT_CPUS:-}
SERVER_PIN=()
CLIENT_PIN=()
[ -n "$SERVER_CPUS" ] && SERVER_PIN=(taskset -c "$SERVER_CPUS")
[ -n "$CLIENT_CPUS" ] && CLIENT_PIN=(taskset -c "$CLIENT_CPUS")

command -v node >/dev/null || { echo "error: node is not on PATH" >&2; exit 1; }
[ -d "$ROOT/server/node_modules/socket.io-client" ] || { echo "error: run npm ci in server/ first" >&2; exit 1; }

# Build (a no-op when up to date).
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    if [ "$BUILD_DIR" = "$ROOT/build/bench" ]; then
        (cd "$ROOT" && cmake --preset bench >/dev/null)
    else
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOLDEM_BENCH=ON -DHOLDEM_TESTS=OFF >/dev/null
    fi
fi
cmake --build "$BUILD_DIR" --target sio_client_bench >/dev/null
CPP_CLIENT="$BUILD_DIR/bench/sio/sio_client_bench"
JS_CLIENT="$ROOT/bench/sio/js_client.mjs"

WORK=$(mktemp -d)
SERVER_PID=
cleanup() {
    [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null && wait "$SERVER_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

start_server() { # extra server arguments...; sets SERVER_PID and ARGS
    "${SERVER_PIN[@]}" node "$ROOT/server/src/main.js" --port 0 --log-level warn --ignore-stdin "$@" >"$WORK/server.out" 2>"$WORK/server.err" &
    SERVER_PID=$!
    for _ in $(seq 100); do
        [ -s "$WORK/server.out" ] && break
        sleep 0.1
    done
    LINE=$(head -n 1 "$WORK/server.out")
    [ -n "$LINE" ] || { echo "error: the server did not start" >&2; cat "$WORK/server.err" >&2; exit 1; }
    read -r PORT CONTROL TOKEN < <(node -e 'const l=JSON.parse(process.argv[1]);console.log(l.port,l.controlPort,l.controlToken)' "$LINE")
    ARGS=(--url "ws://127.0.0.1:$PORT" --control "http://127.0.0.1:$CONTROL" --token "$TOKEN")
}
stop_server() {
    kill "$SERVER_PID" 2>/dev/null && wait "$SERVER_PID" 2>/dev/null
    SERVER_PID=
}

start_server

run() { # client mode count
    local client=$1 mode=$2 count=$3
    if [ "$client" = js ]; then
        "${CLIENT_PIN[@]}" node "$JS_CLIENT" "${ARGS[@]}" --mode "$mode" --count "$count"
    else
        "${CLIENT_PIN[@]}" "$CPP_CLIENT" "${ARGS[@]}" --mode "$mode" --count "$count"
    fi
}

: >"$WORK/results"
for round in $(seq "$ROUNDS"); do
    for mode in rtt push; do
        count=$RTT_COUNT
        [ "$mode" = push ] && count=$PUSH_COUNT
        for client in js cpp; do
            echo "round $round: $client $mode $count..." >&2
            run "$client" "$mode" "$count" | tee -a "$WORK/results" >&2
        done
        if [ "$mode" = rtt ]; then
            # The floor under the round trip, right after it: a bare WebSocket
            # echo of the same frame on the same server.
            echo "round $round: cpp wsecho $RTT_COUNT..." >&2
            "${CLIENT_PIN[@]}" "$CPP_CLIENT" "${ARGS[@]}" --mode wsecho --count "$RTT_COUNT" | tee -a "$WORK/results" >&2
        fi
    done
done

# The flood, on a server with a short heartbeat; its length comes from the
# push rate just measured.
if [ "$FLOOD" != 0 ]; then
    stop_server
    start_server --ping-interval 1000 --ping-timeout 1000
    RATE=$(node -e 'const rows=require("fs").readFileSync(process.argv[1],"utf8").trim().split("\n").map(JSON.parse).filter((r)=>r.client==="cpp"&&r.mode==="push");console.log(Math.max(1000,Math.round(rows[0].push_per_s)))' "$WORK/results")
    count=$((RATE * FLOOD_SECONDS))
    echo "flood: cpp $count events (~${FLOOD_SECONDS} s)..." >&2
    "${CLIENT_PIN[@]}" "$CPP_CLIENT" "${ARGS[@]}" --mode flood --count "$count" | tee -a "$WORK/results" >&2
fi

node - "$WORK/results" <<'JS'
const fs = require("fs");
const rows = fs.readFileSync(process.argv[2], "utf8").trim().split("\n").map((l) => JSON.parse(l));
// With several rounds, the median of each figure.
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const pick = (client, mode, key) => median(rows.filter((r) => r.client === client && r.mode === mode).map((r) => r[key]));
const perMsg = (client, mode) => median(rows.filter((r) => r.client === client && r.mode === mode).map((r) => (r.cpu_s * 1e6) / r.count));
const lines = [
  ["rtt median (us)", pick("cpp", "rtt", "rtt_median_us"), pick("js", "rtt", "rtt_median_us"), "lower is better, goal <= 0.70"],
  ["rtt p99 (us)", pick("cpp", "rtt", "rtt_p99_us"), pick("js", "rtt", "rtt_p99_us"), "lower is better"],
  ["rtt CPU per message (us)", perMsg("cpp", "rtt"), perMsg("js", "rtt"), "lower is better"],
  ["rtt peak RSS (kB)", pick("cpp", "rtt", "peak_rss_kb"), pick("js", "rtt", "peak_rss_kb"), "lower is better"],
  ["push rate (events/s)", pick("cpp", "push", "push_per_s"), pick("js", "push", "push_per_s"), "higher is better, goal >= 2"],
  ["push CPU per message (us)", perMsg("cpp", "push"), perMsg("js", "push"), "lower is better, goal <= 0.40"],
  ["push peak RSS (kB)", pick("cpp", "push", "peak_rss_kb"), pick("js", "push", "peak_rss_kb"), "lower is better"],
];
const fmt = (v) => (Number.isInteger(v) ? String(v) : v.toFixed(2));
// Our client alone under the flood (no reference figure), before the ratios.
const flood = rows.find((r) => r.client === "cpp" && r.mode === "flood");
if (flood) {
  const floodLines = [
    ["flood events, seconds", `${flood.count} in ${fmt(flood.flood_s)} s (${flood.flood_per_s}/s), heartbeat 1000/1000 ms, connection kept`],
    ["flood longest stall (ms)", `${fmt(flood.stall_max_ms)} (${flood.stalls_over_100ms} over 100 ms), goal <= 100`],
    ["flood RSS before (kB)", fmt(flood.rss_before_kb)],
    ["flood RSS peak (kB)", fmt(flood.rss_peak_kb)],
    ["flood RSS 20 s after (kB)", `${fmt(flood.rss_after_20s_kb)} (${(((flood.rss_after_20s_kb - flood.rss_before_kb) / flood.rss_before_kb) * 100).toFixed(1)} % over before), goal <= 10 %`],
  ];
  for (const [name, value] of floodLines) console.log(name.padEnd(28) + value);
}
console.log("figure".padEnd(28) + "ours".padStart(12) + "theirs".padStart(12) + "ours/theirs".padStart(13) + "  note");
for (const [name, ours, theirs, note] of lines)
  console.log(name.padEnd(28) + fmt(ours).padStart(12) + fmt(theirs).padStart(12) + (ours / theirs).toFixed(2).padStart(13) + "  " + note);
// Our round trip over the bare WebSocket echo of the same frame (the floor).
const floor = pick("cpp", "wsecho", "rtt_median_us");
console.log("figure".padEnd(28) + "ours".padStart(12) + "bare echo".padStart(12) + "ours/echo".padStart(13) + "  note");
console.log("rtt median (us)".padEnd(28) + fmt(pick("cpp", "rtt", "rtt_median_us")).padStart(12) + fmt(floor).padStart(12) +
  (pick("cpp", "rtt", "rtt_median_us") / floor).toFixed(2).padStart(13) + "  goal <= 1.30");
JS
