#!/usr/bin/env bash
# Builds and runs the whole test suite: unit and protocol tests (warnings as
# errors), the same unit tests under address and undefined-behaviour
# sanitizers, a short reliability run of that build's client against a
# hostile development server, a bounded fuzzing run of the decoders, QML lint,
# the views' self-test and the development server's own tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=$(nproc)
fuzz_seconds=${HOLDEM_FUZZ_SECONDS:-30}
status=0
step() { echo; echo "=== $*"; }

step "build (warnings are errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"

step "unit, protocol and view tests"
ctest --preset ci -j "$jobs" || status=1

step "QML lint"
scripts/qmllint.sh build/ci || status=1

if [ -f server/package.json ]; then
    step "development server tests"
    (cd server && npm test) || status=1
fi

step "sanitizer build and unit tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --preset asan -j "$jobs" -L unit -LE server || status=1

step "reliability run (short): the sanitizer build's client at a bot table under attack"
bench/reliability/run.sh --short || status=1

step "fuzzing the decoders (${fuzz_seconds}s each)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzzers
scripts/fuzz.sh build/fuzz "$fuzz_seconds" || status=1

echo
if [ "$status" -eq 0 ]; then echo "test.sh: all steps passed"; else echo "test.sh: some steps FAILED"; fi
exit "$status"
