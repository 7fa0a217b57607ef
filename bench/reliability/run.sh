#!/usr/bin/env bash
# The reliability run: the real client (the sanitizer build's driver by
# default) against the development server on a loopback port, attacked with
# malformed table events, server and listener restarts, a heartbeat freeze, a
# flood and a network resume; prints one report.
#
#   bench/reliability/run.sh [--short] [--driver PATH] [--port N] [--no-views]
#                            [--kinds Event,Event] [--variants N] [--restarts N]
#                            [--kind-seconds S] [--flood-seconds S]
#
# --short is the bounded CI mode (a few event kinds, 2 restarts, a short
# flood) and exits non-zero when a goal is missed; the full run always exits 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
driver="$root/build/asan/bench/reliability/reliability_driver"
args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --driver) driver=$2; shift 2 ;;
        --short|--no-views) args+=("$1"); shift ;;
        --port|--kinds|--variants|--restarts|--flood-seconds|--kind-seconds) args+=("$1" "$2"); shift 2 ;;
        -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
        *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
if [ ! -x "$driver" ]; then
    echo "run.sh: no driver at $driver (build the asan preset, or give --driver)" >&2
    exit 2
fi
if [ ! -d "$root/server/node_modules" ]; then
    echo "run.sh: install the server's packages first (cd server && npm ci)" >&2
    exit 2
fi

# attacks.mjs ends the server and the driver it starts; this ends it too.
node "$here/attacks.mjs" --driver "$driver" "${args[@]}" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM
status=0
wait "$pid" || status=$?
trap - EXIT
exit "$status"
