#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time on its seed corpus.
#   scripts/fuzz.sh <build dir> <seconds per target> [parallel targets]
# Each target is one process on one core for the whole bounded time; up to
# [parallel targets] (default: the number of cores) of them run side by side,
# so a machine with fewer cores than targets runs them in rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/fuzz}
seconds=${2:-30}
parallel=${3:-$(nproc)}
[ "$parallel" -ge 1 ] || parallel=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One target: its own corpus copy and log; the exit status goes to <name>.rc.
fuzz_one() {
    local target=$1 name=$2 corpus="$work/$2.corpus" rc=0
    mkdir -p "$corpus"
    for seeds in fuzz/corpus/"$name"*; do
        [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    done
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$corpus" >"$work/$name.log" 2>&1 || rc=$?
    echo "$rc" >"$work/$name.rc"
}

names=()
for target in "$build"/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name=$(basename "$target" _fuzz)
    names+=("$name")
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
    done
    echo "fuzz: $name for ${seconds}s"
    fuzz_one "$target" "$name" &
done
wait

status=0
for name in "${names[@]}"; do
    echo "fuzz: $name:"
    if [ "$(cat "$work/$name.rc" 2>/dev/null || echo 1)" -ne 0 ]; then
        tail -n 60 "$work/$name.log"
        status=1
    else
        grep -E 'stat::number_of_executed_units|Done' "$work/$name.log" | tail -n 2 || true
    fi
done
[ "${#names[@]}" -gt 0 ] || echo "fuzz: no targets built"
exit "$status"
