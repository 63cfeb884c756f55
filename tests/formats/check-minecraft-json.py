#!/usr/bin/env python3
"""vantrel-fade --format minecraft-json read back by a real JSON parser (Python's, strict).

For texts with every kind of line break, quotes, backslashes, control characters, joined emoji,
combining marks and bytes that are no UTF-8, in every text mode, merged and not, per line and
with blanks skipped: the output is UTF-8 and strict JSON, each component's colour is #rrggbb
(or absent for a line break or a skipped blank), and the components' texts read back the input
(a CR LF as one LF, each byte that is no UTF-8 as U+FFFD).

Usage: check-minecraft-json.py path/to/vantrel-fade
"""
import json
import random
import re
import subprocess
import sys

PROGRAM = sys.argv[1]

TEXTS = [
    b"",
    b"Hello, world!\r\nsecond line\nthird\rfourth\r\r\n\n",
    b'quotes " and \\ backslash \\" and a tab\t and a bell \x07 and DEL \x7f',
    "family \U0001F468\u200D\U0001F469\u200D\U0001F467 flag \U0001F1E9\U0001F1EA"
    " e\u0301 \u0915\u094D\u0937".encode(),
    b"bad \x80 \xc3( \xe2\x82 \xed\xa0\x80 \xc0\xaf \xff end\xe2\x82",
]
rng = random.Random(7)
for _ in range(6):
    TEXTS.append(bytes(rng.choice(b"ab \t\r\n\"\\,<\x01\xc3\xa9\xe2\x80\x8d\xf0\x9f\x98\x80\xff")
                       for _ in range(rng.randrange(1, 300))))


def expected_text(data, byte_mode):
    """The input as the components must give it back."""
    out = []
    i = 0
    while i < len(data):
        b = data[i]
        if b == 0x0D and i + 1 < len(data) and data[i + 1] == 0x0A:
            out.append("\n")
            i += 2
            continue
        if b < 0x80:
            out.append(chr(b))
            i += 1
            continue
        char = None
        if not byte_mode:
            for length in (2, 3, 4):
                try:
                    decoded = data[i:i + length].decode("utf-8")
                except UnicodeDecodeError:
                    continue
                if len(decoded) == 1:
                    char = decoded
                    break
        if char is None:
            out.append("\ufffd")
            i += 1
        else:
            out.append(char)
            i += len(char.encode("utf-8"))
    return "".join(out)


failures = 0
runs = 0
for mode in ([], ["--code-points"], ["--bytes"]):
    for extra in ([], ["--merge"], ["--per-line", "--skip-whitespace"],
                  ["--merge", "--per-line", "--space", "oklab"],
                  ["--bold", "--underline", "--skip-whitespace"],
                  ["--italic", "--strikethrough", "--merge"]):
        effects = {name for flag, name in (("--bold", "bold"), ("--italic", "italic"),
                                           ("--underline", "underlined"),
                                           ("--strikethrough", "strikethrough"))
                   if flag in extra}
        for colors in ("FF0000,00FF00,0000FF", "123456"):
            for data in TEXTS:
                args = [PROGRAM, "--format", "minecraft-json", "--colors", colors] + mode + extra
                result = subprocess.run(args, input=data, capture_output=True, check=False)
                runs += 1
                where = f"{args[1:]} on {data[:40]!r}"
                if result.returncode != 0:
                    print(f"FAIL {where}: exit {result.returncode}: {result.stderr!r}")
                    failures += 1
                    continue
                try:
                    document = json.loads(result.stdout.decode("utf-8"))
                except (UnicodeDecodeError, json.JSONDecodeError) as error:
                    print(f"FAIL {where}: not strict JSON: {error}")
                    failures += 1
                    continue
                parts = document.get("extra", [])
                colored = ("," in colors)
                # Every component with text carries the effects; a line break none.
                bad = [p for p in parts
                       if set(p) - {"text", "color"} - effects or
                       any(p.get(name) is not True for name in effects
                           if p["text"] not in ("\n", "\r")) or
                       ("color" in p and not re.fullmatch(r"#[0-9a-f]{6}", p["color"])) or
                       (colored and "color" not in p and p["text"] not in ("\n", "\r", " ", "\t"))]
                text = document["text"] + "".join(p["text"] for p in parts)
                # One colour fades nothing: the output is its beginning and end alone.
                want = expected_text(data, bool(mode == ["--bytes"])) if colored else ""
                if bad or text != want:
                    print(f"FAIL {where}: components {bad[:3]} text {text[:60]!r} != {want[:60]!r}")
                    failures += 1

print(f"{runs - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
