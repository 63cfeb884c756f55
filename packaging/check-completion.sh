#!/usr/bin/env bash
# Drives the bash completion of vantrel-fade the way bash does and checks what it offers.
#   check-completion.sh COMPLETION_FILE BIN_DIR
# BIN_DIR goes first on PATH so the completion runs against the vantrel-fade just built.
set -uo pipefail
completion=$1
export PATH="$2:$PATH"
framework=/usr/share/bash-completion/bash_completion
[[ -r $framework ]] || { echo "bash-completion is not installed" >&2; exit 1; }
# shellcheck source=/dev/null
source "$framework"
# shellcheck source=/dev/null
source "$completion"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/out.html"

# Prints the candidates for a command line whose last word is being completed.
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _vantrel_fade vantrel-fade "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}

status=0
expect() {
    local want=$1
    shift
    local got
    got=$(complete_line "$@")
    if [[ $got == "$want" ]]; then
        echo "ok    '$*' -> $got"
    else
        echo "FAIL  '$*' -> '$got', expected '$want'"
        status=1
    fi
}

expect '--no-name --no-quote --no-size' vantrel-fade --no-
expect '--code-points --colors' vantrel-fade --c
expect 'ansi ansi16 ansi256 bbcode discord font irc minecraft minecraft-amp minecraft-json minimessage span template terminal' vantrel-fade --format ''
expect 'span' vantrel-fade --format=s
expect '--template --template-begin --template-end' vantrel-fade --te
expect '' vantrel-fade --template ''
expect 'hsv oklab rgb' vantrel-fade --space ''
expect 'FF0000,00FF00,0000FF,000000' vantrel-fade --colors F
expect "$scratch/out.html" vantrel-fade -o "$scratch/ou"
expect "$scratch/out.html" vantrel-fade --bytes "$scratch/o"
expect '' vantrel-fade --version ''

expect '--lift --list-colors --list-gradients' vantrel-fade --li
expect 'ansi ansi16 ansi256 auto' vantrel-fade --from a
# Gradient names come from the program, the user's own from the settings file.
mkdir -p "$scratch/config/Kestrova"
printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\Sea green]\n"Color0"="000000"\n"Color1"="00FF00"\n' \
    > "$scratch/config/Kestrova/Vantrel.reg"
export XDG_CONFIG_HOME="$scratch/config"
expect 'Fire Forest' vantrel-fade --gradient F
expect 'Grayscale' vantrel-fade --gradient=G
expect 'Sea green' vantrel-fade --gradient Se
touch "$scratch/warm.gpl" "$scratch/warm.txt"
expect "$scratch/warm.gpl" vantrel-fade --palette "$scratch/wa"

expect '--merge' vantrel-fade --me
expect '--max-colors --max-length --merge' vantrel-fade --m
expect '2000 256 400' vantrel-fade --max-length ''
expect 'bytes code-points utf16' vantrel-fade --max-length 256 --length-unit ''
expect '--length-unit' vantrel-fade --le
expect '--per-line' vantrel-fade --pe
expect '--size --skip-whitespace --space --strikethrough' vantrel-fade --s
exit $status
