#!/usr/bin/env bash
# Installs what is missing, builds Vantrel in build/ and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)"
if [[ -x build/bin/vantrel ]]; then
    exec build/bin/vantrel "$@"
fi
printf '<Type your text here>\r\n' | build/bin/vantrel-fade
echo
