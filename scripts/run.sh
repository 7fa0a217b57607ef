#!/usr/bin/env bash
# Builds the client, starts the development server on loopback and runs the
# client against it. Extra arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset dev >/dev/null
cmake --build --preset dev

server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true; }
trap cleanup EXIT

args=()
if [ -f server/src/main.js ]; then
    log=$(mktemp)
    node server/src/main.js --port 0 --ignore-stdin >"$log" 2> >(sed 's/^/server: /' >&2) &
    server_pid=$!
    for _ in $(seq 100); do
        grep -q '"listening"' "$log" && break
        sleep 0.1
    done
    port=$(sed -n 's/.*"port":\([0-9]*\).*/\1/p' "$log" | head -n1)
    [ -n "$port" ] || { echo "run: the development server did not start" >&2; exit 1; }
    echo "run: development server on 127.0.0.1:$port"
    args+=(--server-url "http://127.0.0.1:$port")
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run: no display found; starting the client under Xvfb (set DISPLAY to see the window)"
    exec xvfb-run -a -s "-screen 0 1280x1280x24" build/dev/src/app/holdem "${args[@]}" "$@"
fi
build/dev/src/app/holdem "${args[@]}" "$@"
