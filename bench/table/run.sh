#!/usr/bin/env bash
# Table replay benchmark: the cost of one table event in the client (decoders
# and table models, on virtual time), replaying the committed stream.json.
# Goals (printed last): p99 over all events <= 50 us; the medians of
# "OnPlayersCardsDistribution", "RoundComplete" and "playerInfoList" <= 25 us.
# Usage: bench/table/run.sh [table_replay_bench options, e.g. --rounds 50]
#   BUILD_DIR may be set (default build/bench, the bench preset).
# To record a new stream from the development server (about 6 minutes):
#   node bench/table/capture.mjs
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build/bench}
STREAM="$ROOT/bench/table/stream.json"

[ -f "$STREAM" ] || { echo "error: $STREAM is missing (record it with node bench/table/capture.mjs)" >&2; exit 1; }

# Build (a no-op when up to date).
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    if [ "$BUILD_DIR" = "$ROOT/build/bench" ]; then
        (cd "$ROOT" && cmake --preset bench >/dev/null)
    else
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOLDEM_BENCH=ON -DHOLDEM_TESTS=OFF >/dev/null
    fi
fi
cmake --build "$BUILD_DIR" --target table_replay_bench >/dev/null

QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/table/table_replay_bench" --stream "$STREAM" --rounds 20 "$@"
