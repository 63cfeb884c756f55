#!/usr/bin/env bash
# Renders vantrel-fade's HTML formats in headless Chromium and checks that the colour under
# every glyph is the colour asked for. Not part of CTest: it needs Chromium (a large install)
# and python3; run it by hand after changing an HTML writer:
#     tests/browser/check-colours.sh [build/bin/vantrel-fade]
# For each format (span and font, plain and merged) it writes a page that shows the output in
# large bold monospace on white, asks Chromium for the box of every coloured element
# (--dump-dom after a small script has measured them), takes a screenshot, and compares the
# darkest pixel inside each box with the element's colour, and the elements' colours with
# --list-colors. It does the same for the HTML the window puts on the clipboard with Copy as
# Formatted Text, when the rich-copy test is built beside vantrel-fade, and for the page the
# window's Save as Web Page writes. Exit status 0 when every glyph matches.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fade="${1:-$here/../../build/bin/vantrel-fade}"
chromium="$(command -v chromium || command -v chromium-browser || true)"
convert=/usr/bin/convert
if [[ -z "$chromium" ]]; then
    if [[ $(id -u) -eq 0 ]]; then
        apt-get install -y --no-install-recommends chromium >/dev/null
        chromium="$(command -v chromium)"
    else
        echo "check-colours: chromium is not installed (apt-get install chromium)" >&2
        exit 2
    fi
fi
[[ -x "$fade" ]] || { echo "check-colours: no vantrel-fade at $fade (build first)" >&2; exit 2; }
[[ -x "$convert" ]] || { echo "check-colours: ImageMagick's convert is missing" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Specials, accented letters (precomposed and combining), both kinds of line break.
printf 'HM<W&X\r\nA"B>\xc3\x89e\xcc\x81Kq\nZ#Ow' >"$work/text"
colors="FF0000,00A000,0000FF,000000,C06000"

run_chromium() {
    "$chromium" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/profile.$RANDOM" --force-device-scale-factor=1 \
        --hide-scrollbars --window-size=1600,700 "$@" 2>/dev/null
}

# The style that makes glyphs large enough to sample, and the script that leaves every coloured
# element's box in the page for sample_colours.py; $1 is the CSS selector of the text's root.
measure_style() {
    printf '<style>\nhtml,body{margin:0}\n'
    printf '%s,%s *{font:bold 72px/110px "DejaVu Sans Mono",monospace !important;' "$1" "$1"
    printf 'letter-spacing:12px !important}\n%s{padding:10px 20px}</style>\n' "$1"
}
measure_script() {
    printf '<script>\n'
    printf 'const boxes=[...document.querySelectorAll("%s font[color], %s span[style^=color]")]' "$1" "$1"
    printf '.map(e=>{const r=e.getBoundingClientRect();const c=e.getAttribute("color")||'
    printf 'e.style.color;return [e.textContent,c,r.left,r.top,r.width,r.height]});\n'
    printf 'const pre=document.createElement("pre");pre.id="boxes";'
    printf 'pre.textContent=JSON.stringify(boxes);document.body.appendChild(pre);'
    printf 'pre.style.display="none";</script>\n'
}

# Renders $work/$1.html and compares each glyph with its colour; $work/$1.colors is the
# --list-colors output of the same text, $2 the label.
check_page() {
    local name=$1 label=$2
    run_chromium --dump-dom "file://$work/$name.html" >"$work/$name.dom"
    run_chromium --screenshot="$work/$name.png" "file://$work/$name.html" >/dev/null
    "$convert" "$work/$name.png" -alpha off -depth 8 "ppm:$work/$name.ppm"
    if ! python3 "$here/sample_colours.py" "$work/$name.dom" "$work/$name.ppm" \
        "$work/$name.colors" "$label"; then
        mkdir -p "$here/../../build/browser-check"
        cp "$work/$name.png" "$work/$name.html" "$here/../../build/browser-check/"
        return 1
    fi
}

# The fragment $work/$1.frag in a page of white.
check_fragment() {
    local name=$1 label=$2
    {
        printf '<!DOCTYPE html><html><head><meta charset="utf-8">'
        measure_style '#out'
        printf '<style>html,body{background:#fff}</style></head><body>\n<div id="out">'
        cat "$work/$name.frag"
        printf '</div>'
        measure_script '#out'
        printf '</body></html>\n'
    } >"$work/$name.html"
    check_page "$name" "$label"
}

# How the text under selector $1 shows: its font size, alignment and white-space mode, the
# smallest and largest font size of the elements in it, and the text as rendered (innerText,
# where collapsed white space is gone).
look_script() {
    printf '<script>\nconst root=document.querySelector("%s");const s=getComputedStyle(root);' "$1"
    printf 'const sizes=[...root.querySelectorAll("*")].filter(e=>e.textContent.trim())'
    printf '.map(e=>parseFloat(getComputedStyle(e).fontSize));'
    printf 'const look={size:parseFloat(s.fontSize),align:s.textAlign,space:s.whiteSpace,'
    printf 'smallest:Math.min(...sizes),largest:Math.max(...sizes),text:root.innerText};'
    printf 'const pre=document.createElement("pre");pre.id="look";pre.style.display="none";'
    printf 'pre.textContent=JSON.stringify(look);document.body.appendChild(pre);</script>\n'
}

# Renders $work/$1.html and checks the look of $2: the text of file $3 (line breaks as LF)
# exactly, and when given the font size $4 in px (every element the same) and alignment $5.
check_look() {
    local name=$1 selector=$2 expected=$3 size=$4 align=$5
    run_chromium --dump-dom "file://$work/$name.html" >"$work/$name.dom"
    python3 - "$work/$name.dom" "$expected" "$size" "$align" "$name" <<'PY' || return 1
import html, json, re, sys
dom, expected, size, align, name = sys.argv[1:6]
dumped = open(dom, encoding="utf-8").read()
found = re.search(r'<pre id="look"[^>]*>(.*?)</pre>', dumped, re.S)
look = json.loads(html.unescape(found.group(1)))
want = open(expected, encoding="utf-8").read().replace("\r\n", "\n")
problems = []
if look["text"] != want:
    problems.append(f"shows {look['text']!r}, not {want!r}")
if size and (abs(look["size"] - float(size)) > 0.1 or abs(look["smallest"] - look["size"]) > 0.1
             or abs(look["largest"] - look["size"]) > 0.1):
    problems.append(f"font size {look['size']} px ({look['smallest']} to {look['largest']}), not {size}")
if align and look["align"] != align:
    problems.append(f"aligned {look['align']}, not {align}")
for p in problems:
    print(f"{name}: {p}")
print(f"{name}: font {look['size']} px, {look['align']}, white-space {look['space']}, "
      f"{len(problems)} problems")
sys.exit(1 if problems else 0)
PY
}

status=0
variants=("span" "span --merge" "font" "font --merge" "span --space oklab --per-line")
for variant in "${variants[@]}"; do
    read -r format extra <<<"$variant"
    name="${variant// /_}"
    # shellcheck disable=SC2086
    "$fade" --colors "$colors" --format "$format" $extra "$work/text" >"$work/$name.frag"
    # shellcheck disable=SC2086
    "$fade" --colors "$colors" $extra --list-colors "$work/text" >"$work/$name.colors"
    check_fragment "$name" "$variant" || status=1
done

# BBCode as a board shows it: vantrel-fade's BBCode through a common BBCode parser from npm
# (@bbob with its HTML5 preset, installed here into the scratch folder), then in Chromium. By
# default it writes only colours, so the parser leaves no tag as text and sets no font size;
# the wrappers asked for with --bbcode-font and --bbcode-size are parsed, not shown.
bbob="$work/bbob"
if command -v npm >/dev/null && mkdir -p "$bbob" &&
    (cd "$bbob" && npm init -y >/dev/null &&
        npm install --no-audit --no-fund --silent @bbob/core@4 @bbob/html@4 \
            @bbob/preset-html5@4 >/dev/null 2>&1); then
    cat >"$bbob/to_html.mjs" <<'JS'
import { readFileSync } from 'node:fs';
import html from '@bbob/html';
import presetHTML5 from '@bbob/preset-html5';
process.stdout.write(html(readFileSync(process.argv[2], 'utf8'), presetHTML5()));
JS
    for variant in "" "--merge" "--bbcode-font Verdana --bbcode-size 150"; do
        name="bbcode${variant// /_}"
        # shellcheck disable=SC2086
        "$fade" --colors "$colors" --format bbcode $variant "$work/text" >"$work/$name.bb"
        node "$bbob/to_html.mjs" "$work/$name.bb" >"$work/$name.frag"
        # shellcheck disable=SC2086
        "$fade" --colors "$colors" $variant --list-colors "$work/text" >"$work/$name.colors"
        if grep -qE '\[/?(color|size|font)' "$work/$name.frag"; then
            echo "check-colours: bbcode $variant: a tag shows as text: $(cat "$work/$name.frag")" >&2
            status=1
        fi
        if [[ -z $variant || $variant == --merge ]] && grep -qE 'font-size|<font' "$work/$name.frag"; then
            echo "check-colours: bbcode $variant: sets a size or font by default" >&2
            status=1
        fi
        if [[ -n $variant && $variant != --merge ]] && ! grep -q 'font-size' "$work/$name.frag"; then
            echo "check-colours: bbcode $variant: the size asked for is not there" >&2
            status=1
        fi
        check_fragment "$name" "bbcode $variant (@bbob)" || status=1
    done
else
    echo "check-colours: npm or @bbob cannot be installed: BBCode is not checked" >&2
    status=1
fi

# The window's Copy as Formatted Text: the text/html another X client reads from the clipboard
# after Ctrl+Shift+C (the rich-copy test leaves it, and its colours, under Xvfb).
rich_copy="$(dirname "$fade")/rich_copy_tests"
if [[ -x "$rich_copy" ]] && command -v xvfb-run >/dev/null; then
    VANTREL_RICH_COPY_DIR="$work" xvfb-run -a "$rich_copy" \
        --gtest_filter='*CtrlShiftC*' >"$work/rich_copy.log" 2>&1 ||
        { cat "$work/rich_copy.log" >&2; status=1; }
    if [[ -s "$work/window.frag" ]]; then
        check_fragment window "window clipboard" || status=1
        # Pasted as it is into a page: the white space shows as the preview shows it.
        { printf '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body><div id="pasted">'
          cat "$work/window.frag"; printf '</div>'; look_script '#pasted'; printf '</body></html>\n'
        } >"$work/pasted.html"
        check_look pasted '#pasted' "$work/window.text" "" "" || status=1
    fi
else
    echo "check-colours: no $rich_copy or xvfb-run: the window's clipboard is not checked" >&2
fi
# The window's Save as Web Page: the whole page as saved (for BBCode output, written as spans),
# with only the measuring style and script added; its background stays the preview's.
files_tests="$(dirname "$fade")/main_gradients_files_tests"
if [[ -x "$files_tests" ]]; then
    VANTREL_WEB_PAGE_DIR="$work" QT_QPA_PLATFORM=offscreen "$files_tests" \
        --gtest_filter='*WebPage*' >"$work/web_page.log" 2>&1 ||
        { cat "$work/web_page.log" >&2; status=1; }
    if [[ -s "$work/page.html" ]]; then
        python3 - "$work/page.html" "$work/web.html" "$(measure_style body)" \
            "$(measure_script body)" <<'PY'
import sys
page, out, style, script = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
text = open(page, encoding="utf-8").read()
text = text.replace("</head>", style + "</head>", 1).replace("</body>", script + "</body>", 1)
open(out, "w", encoding="utf-8").write(text)
PY
        cp "$work/page.colors" "$work/web.colors"
        check_page web "window web page" || status=1
        # The pages as saved (BBCode as spans, and the classic FONT tags): the preview's size
        # (23 pt in the test) and centring over the SIZE the HTML carries, white space kept.
        for kind in page page-font; do
            python3 - "$work/$kind.html" "$work/look-$kind.html" "$(look_script .vantrel-text)" <<'PY'
import sys
page, out, script = sys.argv[1], sys.argv[2], sys.argv[3]
text = open(page, encoding="utf-8").read()
open(out, "w", encoding="utf-8").write(text.replace("</body>", script + "</body>", 1))
PY
            check_look "look-$kind" .vantrel-text "$work/page.text" 30.67 center || status=1
        done
    fi
else
    echo "check-colours: no $files_tests: the window's web page is not checked" >&2
fi
exit $status
