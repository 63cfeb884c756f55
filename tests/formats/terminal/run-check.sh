#!/usr/bin/env bash
# Installs headless xterm.js (npm, the locked version) into WORK_DIR and reads vantrel-fade's
# terminal formats back in it.   run-check.sh VANTREL_FADE WORK_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program=$1 work=$2
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    echo "installing Node.js and npm" >&2
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq nodejs npm >&2
fi
mkdir -p "$work"
cp "$here/package.json" "$here/package-lock.json" "$here/check-terminal-formats.mjs" "$work/"
if [[ ! -d $work/node_modules/@xterm/headless ]]; then
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error >&2)
fi
cd "$work"
exec node check-terminal-formats.mjs "$program"
