#!/usr/bin/env bash
# Builds and runs the whole test suite: unit and protocol tests (warnings as
# errors), the same unit tests under address and undefined-behaviour
# sanitizers, a short reliability run of that build's client against a
# hostile development server, a bounded fuzzing run of the decoders, QML lint,
# the views' self-test and the development server's own tests.
#
# Steps that mostly wait (the tests against the development server, the
# reliability run) overlap with steps that compute: the tests of the first
# build run while the sanitizer build compiles, the fuzz targets are built
# and fuzzed while the reliability run attacks its client. The computing side
# runs at a lower priority (nice), so the waiting side keeps its timing; each
# overlapped step's output is printed in full under its own heading when it
# ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=$(nproc)
fuzz_seconds=${HOLDEM_FUZZ_SECONDS:-30}
status=0
# Each heading says when its step began, in seconds since the start.
step() { echo; echo "=== $* [at ${SECONDS} s]"; }
logs=$(mktemp -d)
pending=()   # "pid|title|log" of the steps running in the background

# Waits for a step started in the background, prints its output under its
# heading and records its result.
finish() {
    local pid=$1 title=$2 log=$3 rc=0 rest=() p
    wait "$pid" || rc=$?
    for p in "${pending[@]}"; do [ "${p%%|*}" = "$pid" ] || rest+=("$p"); done
    pending=("${rest[@]}")
    echo; echo "=== $title [ended at ${SECONDS} s]"
    cat "$log"
    [ "$rc" -eq 0 ] || { echo "(step failed with status $rc)"; status=1; }
}
# When a step in the foreground stops the run, the ones in the background are
# still waited for and reported.
on_exit() {
    local p rest
    for p in "${pending[@]}"; do
        rest=${p#*|}
        finish "${p%%|*}" "${rest%%|*}" "${rest#*|}" || true
    done
    rm -rf "$logs"
}
trap on_exit EXIT

step "build (warnings are errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"

step "unit, protocol and view tests: started, they run beside the steps below"
ctest --preset ci -j "$jobs" >"$logs/ctest-ci.log" 2>&1 &
ctest_pid=$!
pending+=("$ctest_pid|unit, protocol and view tests|$logs/ctest-ci.log")

step "QML lint"
scripts/qmllint.sh build/ci || status=1

# The server's tests mostly wait on sockets and timers: they run beside the
# sanitizer build too.
if [ -f server/package.json ]; then
    step "development server tests: started, they run beside the sanitizer build"
    (cd server && npm test) >"$logs/server.log" 2>&1 &
    pending+=("$!|development server tests|$logs/server.log")
    server_pid=$!
fi

step "sanitizer build"
cmake --preset asan >/dev/null
nice -n 10 cmake --build --preset asan -j "$jobs"

finish "$ctest_pid" "unit, protocol and view tests" "$logs/ctest-ci.log"
if [ -n "${server_pid:-}" ]; then
    finish "$server_pid" "development server tests" "$logs/server.log"
fi

step "sanitizer unit tests"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --preset asan -j "$jobs" -L unit -LE server || status=1

step "fuzzing the decoders (${fuzz_seconds}s each): started, beside the reliability run"
(
    cmake --preset fuzz >/dev/null
    nice -n 10 cmake --build --preset fuzz -j "$jobs" --target fuzzers
    nice -n 10 scripts/fuzz.sh build/fuzz "$fuzz_seconds"
) >"$logs/fuzz.log" 2>&1 &
fuzz_pid=$!
pending+=("$fuzz_pid|fuzzing the decoders (${fuzz_seconds}s each)|$logs/fuzz.log")

step "reliability run (short): the sanitizer build's client at a bot table under attack"
# Its server takes two consecutive loopback ports (game, control); on a shared
# machine the default pair may be taken, so the first free pair from there on.
port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
reliability_port=47310
while port_in_use "$reliability_port" || port_in_use "$((reliability_port + 1))"; do
    reliability_port=$((reliability_port + 2))
done
bench/reliability/run.sh --short --port "$reliability_port" || status=1

finish "$fuzz_pid" "fuzzing the decoders (${fuzz_seconds}s each)" "$logs/fuzz.log"

echo
echo "test.sh: ${SECONDS} s in all"
if [ "$status" -eq 0 ]; then echo "test.sh: all steps passed"; else echo "test.sh: some steps FAILED"; fi
exit "$status"
