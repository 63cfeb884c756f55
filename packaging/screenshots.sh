#!/usr/bin/env bash
# Takes the screenshots for the README and the AppStream metainfo: starts the program under Xvfb
# with fresh settings (first run: red, green, blue, black), colorizes the sample text with F2 and
# saves the window; then colorizes a longer text.
#   packaging/screenshots.sh [PROGRAM] [OUTPUT_DIR]
# Defaults: build/bin/vantrel and packaging/screenshots/. Needs Xvfb, xdotool and ImageMagick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program=$(realpath "${1:-$root/build/bin/vantrel}")
outdir=${2:-$root/packaging/screenshots}
width=900 height=640

[[ -x $program ]] || { echo "no program at $program: build it first" >&2; exit 1; }
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (see tools/deps.txt)" >&2; exit 1; }
done
mkdir -p "$outdir"

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and reports it.
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do [[ -s $scratch/display ]] && break; sleep 0.1; done
[[ -s $scratch/display ]] || { cat "$scratch/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$scratch/display")"

# Fresh settings, never the user's: the program starts as on its first run.
export XDG_CONFIG_HOME="$scratch/config" HOME="$scratch/home"
mkdir -p "$XDG_CONFIG_HOME" "$HOME"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

"$program" >"$scratch/program.log" 2>&1 &
pids+=($!)
if ! window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vantrel$' | head -n1) || [[ -z $window ]]; then
    cat "$scratch/program.log" >&2
    echo "the window did not appear" >&2
    exit 1
fi
# Without a window manager nobody maximizes or focuses the window: do both ourselves.
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" "$width" "$height"
xdotool windowfocus --sync "$window"
sleep 1

shoot() {
    sleep 1 # let the pass and the repaint finish
    import -window "$window" "$outdir/$1"
    echo "saved $outdir/$1"
}

# 1. The first-run sample text, colorized.
xdotool key --clearmodifiers F2
shoot main-window.png

# 2. A longer text of several lines, typed into the input pane (it has the focus at start).
xdotool key --clearmodifiers alt+i ctrl+a Delete
xdotool type --delay 5 'Vantrel gives every character its own colour,'
xdotool key Return
xdotool type --delay 5 'fading from one colour of the list to the next.'
xdotool key --clearmodifiers F2
shoot longer-text.png
