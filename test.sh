#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds Vantrel in build/ and runs every test
# through CTest; then runs the same tests again in a sanitizer build and gives each fuzz target a
# short run. The three builds are the presets of CMakePresets.json (default, asan, fuzz).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-deps.sh
jobs=$(nproc)

tools/check-format.sh

# Shadowing and implicit conversions are errors here (VANTREL_STRICT_WARNINGS in the presets).
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer: a report stops the
# test that caused it, so any report fails this script. Benchmarks are left out to save build time.
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# Every libFuzzer target runs briefly on its committed seed corpus (clang; only the fuzz targets
# are built). A crash, leak, hang or broken invariant fails the test.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"
