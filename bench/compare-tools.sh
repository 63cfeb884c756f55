#!/usr/bin/env bash
# Times vantrel-fade against the tools users would otherwise pick (a benchmark, not a test):
#   vantrel-fade --format ansi   vs  gradient-string (npm) and lolcat (Debian), 100 KB and 1 MB
#   vantrel-fade --format font   vs  toilet --gay -E html3 (Debian), 100 KB and 1 MB
# Usage: bench/compare-tools.sh [path/to/vantrel-fade]
# Installs lolcat and toilet with apt-get when they are missing (root or sudo), and
# gradient-string into bench/.cache (ignored by git). Each timing is the best of $RUNS runs
# (default 3; ten times as many for vantrel-fade), output to /dev/null; the ratio is the other
# tool's time over vantrel-fade's.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fade="${1:-$here/../build/bin/vantrel-fade}"
runs="${RUNS:-3}"
cache="$here/.cache"
colors="FF0000,00FF00,0000FF,000000"
[[ -x "$fade" ]] || { echo "compare-tools: no vantrel-fade at $fade (build first)" >&2; exit 2; }

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}
missing=()
[[ -x /usr/games/lolcat ]] || command -v lolcat >/dev/null || missing+=(lolcat)
command -v toilet >/dev/null || missing+=(toilet)
if ((${#missing[@]})); then
    as_root apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null ||
        { as_root apt-get update >/dev/null && as_root apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; }
fi
lolcat="$(command -v lolcat || echo /usr/games/lolcat)"

mkdir -p "$cache"
if [[ ! -d "$cache/node_modules/gradient-string" ]]; then
    command -v npm >/dev/null || as_root apt-get install -y --no-install-recommends npm >/dev/null
    npm install --silent --no-audit --no-fund --prefix "$cache" gradient-string >/dev/null
fi
# gradient-string fades each line (multiline: its whole-string mode overflows the stack on
# 1 MB and grows quadratically), so vantrel-fade runs with --per-line against it. chalk only
# emits colour when forced (not a TTY).
cat >"$cache/gradient.mjs" <<'JS'
import gradient from 'gradient-string';
const chunks = [];
for await (const chunk of process.stdin) chunks.push(chunk);
const colors = process.argv[2].split(',').map((c) => '#' + c);
process.stdout.write(gradient(colors).multiline(Buffer.concat(chunks).toString('utf8')));
JS

# Ordinary text with line breaks, lines shorter than toilet's 80 columns.
make_text() {
    local size=$1 out=$2
    awk -v size="$size" 'BEGIN {
        split("lorem ipsum dolor sit amet gradient colour fade text line quick brown fox", w, " ");
        srand(7); total = 0;
        while (total < size) {
            line = "";
            for (i = 0; i < 10; i++) line = line w[int(rand() * 14) + 1] " ";
            print line; total += length(line) + 1;
        }
    }' >"$out"
    truncate -s "$size" "$out"
}

# The times come from the shell itself ($EPOCHREALTIME): starting a `date` process for the end
# of a run would count its start-up in a run of a few milliseconds.
best_time() {  # best wall time in microseconds of N runs of "$@" < input > /dev/null
    local n=$1 input=$2
    shift 2
    local best="" start end t
    for ((i = 0; i < n; i++)); do
        start=${EPOCHREALTIME/[.,]/}
        if ! "$@" <"$input" >/dev/null 2>"$work/stderr"; then
            echo failed
            return
        fi
        end=${EPOCHREALTIME/[.,]/}
        t=$((10#$end - 10#$start))
        if [[ -z $best || $t -lt $best ]]; then best=$t; fi
    done
    echo "$best"
}

seconds() { [[ $1 == failed ]] && echo failed || awk -v us="$1" 'BEGIN { printf "%.3f", us / 1e6 }'; }
ratio() {
    [[ $1 == failed || $2 == failed ]] && echo - || awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
make_text 102400 "$work/100k.txt"
make_text 1048576 "$work/1m.txt"

printf '%-6s %-28s %10s %-34s %10s %8s  %s\n' size vantrel "time (s)" other "time (s)" ratio goal
row() {  # size goal label input vantrel-command... -- other-label other-command...
    local size=$1 goal=$2 label=$3 input=$4
    shift 4
    local ours=() theirs=() other_label
    while [[ $1 != -- ]]; do ours+=("$1"); shift; done
    shift
    other_label=$1
    shift
    theirs=("$@")
    local t1 t2
    # vantrel-fade takes milliseconds, where other work on the machine weighs most: it gets
    # ten times the runs.
    t1=$(best_time $((10 * runs)) "$input" "${ours[@]}")
    t2=$(best_time "$runs" "$input" "${theirs[@]}")
    local verdict=""
    if [[ -n $goal ]]; then
        verdict="at least ${goal}x"
        [[ $t1 != failed && $t2 != failed ]] && ((t2 < goal * t1)) && verdict+="  SHORT"
    fi
    printf '%-6s %-28s %10s %-34s %10s %7sx  %s\n' "$size" "$label" "$(seconds "$t1")" \
        "$other_label" "$(seconds "$t2")" "$(ratio "$t2" "$t1")" "$verdict"
}
for size in 100k 1m; do
    input="$work/$size.txt"
    # The goals hold at 1 MB, where start-up no longer dominates.
    goal_gradient="" goal_lolcat=""
    [[ $size == 1m ]] && goal_gradient=100 goal_lolcat=500
    row "$size" "$goal_gradient" "--format ansi --per-line" "$input" "$fade" --format ansi --per-line \
        --colors "$colors" \
        -- "gradient-string multiline (node)" env FORCE_COLOR=3 node "$cache/gradient.mjs" "$colors"
    row "$size" "$goal_lolcat" "--format ansi" "$input" "$fade" --format ansi --colors "$colors" \
        -- "lolcat -f -t" "$lolcat" -f -t
    row "$size" "" "--format font" "$input" "$fade" --format font --colors "$colors" \
        -- "toilet -f term --gay -E html3" toilet -f term --gay -E html3
done
