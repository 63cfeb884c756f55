#!/usr/bin/env bash
# Runs a checker that reports problems as text but may still exit 0 (desktop-file-validate hints,
# groff warnings): the check passes only when the command succeeds and prints nothing at all.
set -uo pipefail
output=$("$@" 2>&1)
status=$?
if [[ $status -ne 0 || -n "$output" ]]; then
    printf '%s\n' "$output"
    echo "FAILED (exit status $status): $*" >&2
    exit 1
fi
