#!/bin/sh
# Runs one libFuzzer target for a while on its seed corpus.
# Usage: run-fuzzer.sh FUZZER SEED_DIR WORK_DIR SECONDS [DICTIONARY] [more libFuzzer flags...]
# New inputs go to WORK_DIR/corpus and crashing inputs to WORK_DIR/artifacts, so a run never
# changes the committed seeds. Exits non-zero when the fuzzer finds a crash, leak or timeout.
set -eu
fuzzer=$1 seeds=$2 work=$3 seconds=$4
dict=${5:-}
shift 4
[ $# -gt 0 ] && shift
mkdir -p "$work/corpus" "$work/artifacts"
set -- -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$@"
[ -n "$dict" ] && set -- -dict="$dict" "$@"
exec "$fuzzer" "$@" "$work/corpus" "$seeds"
