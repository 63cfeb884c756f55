#!/usr/bin/env bash
# Installs what is missing, builds Vantrel in build/ and runs every test through CTest; then runs
# the same tests again in a sanitizer build and gives each fuzz target a short run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_GUI=ON -DVANTREL_BUILD_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer: a report stops the
# test that caused it, so any report fails this script. Benchmarks are left out to save build time.
cmake -S . -B build-asan -G Ninja -DVANTREL_SANITIZE=ON -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_GUI=ON \
    -DVANTREL_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Every libFuzzer target runs briefly on its committed seed corpus (clang; the window and the
# unit tests are left out of this build). A crash, leak, hang or broken invariant fails the test.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVANTREL_FUZZ=ON \
    -DVANTREL_BUILD_GUI=OFF -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$jobs"
