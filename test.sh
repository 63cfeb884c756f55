#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds Vantrel in build/ and runs every test
# through CTest; then runs the same tests again in a sanitizer build and gives each fuzz target a
# short run. The three builds are the presets of CMakePresets.json (default, asan, fuzz).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
jobs=$(nproc)
# The tests wait on X servers, child processes and timers part of the time: one more test than
# there are cores keeps the cores busy.
test_jobs=$((jobs + 1))

# Each step says how long it took, so a slow CI run shows where its time went.
step() {
    local started=$SECONDS
    "$@"
    echo "== ${*} took $((SECONDS - started)) s (total $SECONDS s)"
}

step tools/install-deps.sh
step tools/check-format.sh

# Shadowing and implicit conversions are errors here (VANTREL_STRICT_WARNINGS in the presets).
step cmake --preset default
step cmake --build --preset default -j "$jobs"
step ctest --preset default -j "$test_jobs"

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer: a report stops the
# test that caused it, so any report fails this script. Benchmarks are left out to save build time.
step cmake --preset asan
step cmake --build --preset asan -j "$jobs"
step ctest --preset asan -j "$test_jobs"

# Every libFuzzer target runs briefly on its committed seed corpus (clang; only the fuzz targets
# are built). A crash, leak, hang or broken invariant fails the test.
step cmake --preset fuzz
step cmake --build --preset fuzz -j "$jobs"
step ctest --preset fuzz -j "$test_jobs"
