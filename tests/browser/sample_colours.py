#!/usr/bin/env python3
"""Compares the darkest pixel under each coloured element with its colour.

Arguments: the DOM dumped by Chromium (holding the element boxes as JSON), the screenshot as
binary PPM, the --list-colors output of the same text, and a label. A glyph drawn in colour C
on white is darkest where it covers a pixel fully, and there the pixel is C itself; edge pixels
blend towards white and so are lighter.
"""
import html
import json
import re
import sys

TOLERANCE = 2  # per component, for the renderer's rounding


def read_ppm(path):
    data = open(path, "rb").read()
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width, height = int(fields.group(1)), int(fields.group(2))
    return width, height, data[fields.end():]


def parse_color(text):
    text = text.strip()
    if text.startswith("#"):
        return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))
    return tuple(int(v) for v in re.findall(r"\d+", text)[:3])


def main():
    dom_path, ppm_path, colors_path, label = sys.argv[1:5]
    dom = open(dom_path, encoding="utf-8").read()
    boxes = json.loads(html.unescape(re.search(r'<pre id="boxes"[^>]*>(.*?)</pre>', dom,
                                                re.S).group(1)))
    width, height, pixels = read_ppm(ppm_path)
    listed = [line for line in open(colors_path).read().split("\n") if line]
    glyphs = 0
    failures = []
    expected_runs = []
    for text, color_text, left, top, box_width, box_height in boxes:
        wanted = parse_color(color_text)
        expected_runs.append(wanted)
        if not text.strip():
            continue  # a line break's element has nothing to see
        glyphs += 1
        # The inner part of the box, so a neighbour's overhang cannot count.
        x0, x1 = int(left + box_width * 0.1), int(left + box_width * 0.9)
        y0, y1 = int(top), int(top + box_height)
        best = None
        for y in range(max(y0, 0), min(y1, height)):
            row = y * width * 3
            for x in range(max(x0, 0), min(x1, width)):
                p = tuple(pixels[row + 3 * x:row + 3 * x + 3])
                if best is None or sum(p) < sum(best):
                    best = p
        if best is None or max(abs(a - b) for a, b in zip(best, wanted)) > TOLERANCE:
            failures.append(f"{text!r}: asked {wanted}, darkest pixel {best}")
    # In the FONT format every position has its element, so the elements carry exactly the
    # listed colours in order.
    if label == "font":
        listed_colors = [parse_color("#" + c) for c in listed]
        if expected_runs != listed_colors:
            failures.append("element colours differ from --list-colors")
    if glyphs == 0:
        failures.append("no coloured glyph found")
    for f in failures:
        print(f"{label}: {f}")
    print(f"{label}: {glyphs} glyphs checked, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
