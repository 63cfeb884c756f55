#!/usr/bin/env bash
# Fails when a C++ file in the checked folders differs from what clang-format 14 makes of it with
# the repository's .clang-format, and names the files. With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

checked=(engine reader palettes fileio settings cli platform main about app bench fuzz tests)

clang_format=$(command -v clang-format-14 || true)
if [[ -z "$clang_format" ]]; then
    echo "clang-format-14 is not installed (tools/install-deps.sh installs it)" >&2
    exit 1
fi

mapfile -t files < <(git ls-files -- "${checked[@]}" | grep -E '\.(cpp|h)$')
if [[ "${1:-}" == "--fix" ]]; then
    "$clang_format" -i --style=file "${files[@]}"
    exit 0
fi

# One clang-format run for all files; it names each file that would change in its complaints.
mapfile -t unformatted < <("$clang_format" --style=file --dry-run -Werror "${files[@]}" 2>&1 |
    sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error: .*/\1/p' | sort -u)
if [[ ${#unformatted[@]} -gt 0 ]]; then
    echo "Not formatted with clang-format 14 (run tools/check-format.sh --fix):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "clang-format: ${#files[@]} files formatted"
