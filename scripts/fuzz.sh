#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time on its seed corpus.
#   scripts/fuzz.sh <build dir> <seconds per target>
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/fuzz}
seconds=${2:-30}
status=0
found=0
for target in "$build"/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    found=1
    name=$(basename "$target" _fuzz)
    corpus=$(mktemp -d)
    for seeds in fuzz/corpus/"$name"*; do
        [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    done
    echo "fuzz: $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 "$corpus" >"$corpus.log" 2>&1; then
        tail -n 60 "$corpus.log"
        status=1
    else
        grep -E 'stat::number_of_executed_units|Done' "$corpus.log" | tail -n 2 || true
    fi
    rm -rf "$corpus" "$corpus.log"
done
[ "$found" -eq 1 ] || echo "fuzz: no targets built"
exit "$status"
