#!/usr/bin/env python3
"""Writes the creatures' idle loops from their still SVGs.

For each look, resources/PlimoLeap/Climb/Idle/<folder>/ gets idle_01..idle_NN (an SVG and its
sprite sidecar, rasterised by the build) and the pack's data file "idle.json". A frame is the
still drawing with a gentle breathe (the body squashes and stretches about its feet), a bob of
the face and accessory that trails the breath a little, and one blink per loop. Every motion is a
whole number of sine periods over the loop, so the last frame runs into the first without a jump.

    python3 tools/idleart/make_idle.py          # writes the packs
    python3 tools/idleart/make_idle.py --check  # exits 1 when a written file is out of date
"""

import copy
import json
import math
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CLIMB = ROOT / "resources" / "PlimoLeap" / "Climb"
SVG_NS = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVG_NS)

LOOKS = [
    ("plimo_goggle", "01_blue_goggles"),
    ("plimo_ribbon", "02_pink_ribbon"),
    ("plimo_headphone", "03_green_headphones"),
    ("plimo_cap", "04_yellow_cap"),
    ("plimo_star", "05_purple_star"),
]

FRAMES = 24
FRAME_SECONDS = 0.1  # a 2.4 s breath

# The still is 216 x 408 with its pivot 47 px above the bottom edge; the frames add room on the
# sides and the top for the stretch and the bob, keeping the feet and the pivot where they were.
STILL_W, STILL_H = 216, 408
PAD_X, PAD_TOP = 12, 24
FRAME_W, FRAME_H = STILL_W + 2 * PAD_X, STILL_H + PAD_TOP
PPU = 240
PIVOT_PX = 0.1152 * STILL_H

FEET = (108, 400)  # the breath grows the body from here
EYE_Y = 262  # the eyes close towards this line
STRETCH = 0.028  # height gained at the top of the breath
SQUASH = 0.018  # width lost at the same moment
BOB = 2.5  # px the face and accessory trail the breath by
BOB_LAG = 0.6  # radians
BLINK = {16: 0.45, 17: 0.08, 18: 0.45}  # frame index -> eye height share


def tag(name):
    return "{%s}%s" % (SVG_NS, name)


def breath(i):
    return math.sin(2 * math.pi * i / FRAMES)


def close_eyes(face, share):
    """Squashes the eyes and their shines towards the eye line; nearly shut becomes a lid line."""
    for group in face.findall(tag("g")):
        fill = group.get("fill", "").upper()
        if fill not in ("#2E2440", "#FFFFFF"):
            continue
        if share < 0.2:
            if fill == "#FFFFFF":
                face.remove(group)
                continue
            lids = ET.Element(tag("g"), {"fill": "none", "stroke": "#2E2440", "stroke-width": "7",
                                         "stroke-linecap": "round"})
            for cx in (74, 142):
                ET.SubElement(lids, tag("path"),
                              {"d": "M%d %d Q%d %d %d %d" % (cx - 19, EYE_Y, cx, EYE_Y + 10,
                                                             cx + 19, EYE_Y)})
            face.insert(list(face).index(group), lids)
            face.remove(group)
        else:
            group.set("transform", "translate(0 %g) scale(1 %g) translate(0 %g)"
                      % (EYE_Y, share, -EYE_Y))


def frame_svg(still, i):
    root = ET.fromstring(still)
    defs = root.find(tag("defs"))
    parts = [child for child in root if child.tag != tag("defs")]
    w = breath(i)
    sx, sy = 1 - SQUASH * w, 1 + STRETCH * w
    bob = -BOB * math.sin(2 * math.pi * i / FRAMES - BOB_LAG)

    svg = ET.Element(tag("svg"), {
        "width": str(FRAME_W), "height": str(FRAME_H),
        "viewBox": "%d %d %d %d" % (-PAD_X, -PAD_TOP, FRAME_W, FRAME_H)})
    svg.append(copy.deepcopy(defs))
    grow = ET.SubElement(svg, tag("g"), {
        "transform": "translate(%g %g) scale(%.5f %.5f) translate(%g %g)"
                     % (FEET[0], FEET[1], sx, sy, -FEET[0], -FEET[1])})
    for part in parts:
        part = copy.deepcopy(part)
        if part.get("id") == "face" and i in BLINK:
            close_eyes(part, BLINK[i])
        if part.get("id") != "body":
            holder = ET.SubElement(grow, tag("g"), {"transform": "translate(0 %.3f)" % bob})
            holder.append(part)
        else:
            grow.append(part)
    ET.indent(svg, "  ")
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(svg, encoding="unicode") + "\n"


def outputs():
    sidecar = json.dumps({"px": [FRAME_W, FRAME_H], "ppu": PPU,
                          "pivot": [0.5, round(PIVOT_PX / FRAME_H, 7)]}) + "\n"
    info = json.dumps({"frames": FRAMES, "frameSeconds": FRAME_SECONDS,
                       "restWidth": round(STILL_W / FRAME_W, 7)}, indent=2) + "\n"
    for look, folder in LOOKS:
        still = (CLIMB / (look + ".svg")).read_text(encoding="utf-8")
        out = CLIMB / "Idle" / folder
        yield out / "idle.json", info
        for i in range(FRAMES):
            name = "idle_%02d" % (i + 1)
            yield out / (name + ".svg"), frame_svg(still, i)
            yield out / (name + ".sprite.json"), sidecar


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in outputs():
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        if check:
            stale.append(path)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    for path in stale:
        print("out of date:", path.relative_to(ROOT))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
