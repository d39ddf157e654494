#!/usr/bin/env python3
"""Generates the run's animated and themed art from the looks' and the cup's SVG sources.

    python3 tools/climbart/climbart.py           write every source and sidecar
    python3 tools/climbart/climbart.py --check   exit 1 when a committed file differs or is missing

The build rasterises each SVG that has a .sprite.json sidecar.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import math  # noqa: E402

import creature  # noqa: E402
import fan  # noqa: E402
import frames  # noqa: E402
import props  # noqa: E402
import svgwarp  # noqa: E402
import themes  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "resources")
CLIMB = "PlimoLeap/Climb"

# Creature frames: the rest pose's width is this share of the frame's width.
REST_WIDTH = 0.619140625
CREATURE_W = 216.0
FRAME_PX_W = 320
FRAME_VB_W = CREATURE_W / REST_WIDTH
FRAME_SCALE = FRAME_PX_W / FRAME_VB_W          # raster px per source px
FRAME_PPU = FRAME_PX_W / (0.9 / REST_WIDTH)    # the rest pose is 0.9 wide at scale 1
PULL_LEAN = 45.0                               # frames face an aim 45 degrees up and right


def sidecar(px, ppu, pivot):
    return json.dumps({"px": list(px), "ppu": round(ppu, 8), "pivot": [round(pivot[0], 6),
                                                                      round(pivot[1], 6)]}) + "\n"


def svg_doc(comment, w_px, h_px, vb_w, vb_h, defs, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- %s -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %s %s">\n'
            '<defs>%s</defs>\n%s\n</svg>\n') % (comment, w_px, h_px, _n(vb_w), _n(vb_h), defs, body)


def _n(v):
    return ("%.4f" % v).rstrip("0").rstrip(".")


class Output:
    def __init__(self):
        self.files = {}

    def sprite(self, rel, svg, px, ppu, pivot):
        self.files[rel + ".svg"] = svg
        self.files[rel + ".sprite.json"] = sidecar(px, ppu, pivot)


def looks():
    for folder, source, accessory, stiffness, anchor, swing in creature.LOOKS:
        path = os.path.join(RES, CLIMB, source + ".svg")
        yield folder, source, creature.Creature(path, accessory, stiffness, anchor, swing)


MARGIN = 7.0  # source px kept clear round the drawing (half the outline and a little air)


def creature_frames(out):
    lean = svgwarp.parse_transform("rotate(%s %s %s)" % (PULL_LEAN, *creature.PIVOT))
    sets = [("Pull", "pull", frames.pull_poses(), lean, "pulled back along its aim"),
            ("Landing", "landing", frames.landing_poses(), None, "landing")]
    all_looks = list(looks())
    for kind, prefix, poses, m, label in sets:
        drawn = {}
        box = [1e9, 1e9, -1e9, -1e9]
        for folder, source, look in all_looks:
            for k, pose in enumerate(poses):
                swing = frames.pull_swing(k) if kind == "Pull" else 0.0
                defs, body = look.draw(pose, "p-", swing)
                drawn[(folder, k)] = (defs, body)
                b = creature.bounds(body, m)
                box = [min(box[0], b[0]), min(box[1], b[1]), max(box[2], b[2]), max(box[3], b[3])]
        oy = MARGIN - min(box[1], 0.0)
        h_px = int(math.ceil((oy + max(box[3], 408.0) + MARGIN) * FRAME_SCALE))
        vb_h = h_px / FRAME_SCALE
        for folder, source, _ in all_looks:
            for k in range(16):
                defs, body = drawn[(folder, k)]
                # Each frame is centred on its own drawing; its pivot stays on the body's centre,
                # so the frames line up when shown.
                left, _, right, _ = creature.bounds(body, m)
                if right - left + 2 * MARGIN > FRAME_VB_W:
                    raise SystemExit("%s %s frame %d is %.1f px wide, the frame holds %.1f" % (
                        kind, folder, k + 1, right - left + 2 * MARGIN, FRAME_VB_W))
                if m is None:  # upright poses keep the pivot in the middle
                    ox = (FRAME_VB_W - CREATURE_W) / 2
                else:
                    ox = (FRAME_VB_W - (right - left)) / 2 - left
                pivot = ((creature.PIVOT[0] + ox) / FRAME_VB_W,
                         1 - (creature.PIVOT[1] + oy) / vb_h)
                if m is not None:
                    body = '<g transform="rotate(%s %s %s)">%s</g>' % (
                        _n(PULL_LEAN), _n(creature.PIVOT[0]), _n(creature.PIVOT[1]), body)
                doc = svg_doc("Plimo %s (%s), frame %d of 16; drawn from %s.svg." % (
                    label, folder[3:].replace("_", " "), k + 1, source), FRAME_PX_W, h_px,
                    FRAME_VB_W, vb_h, defs,
                    '<g transform="translate(%s %s)">%s</g>' % (_n(ox), _n(oy), body))
                out.sprite("%s/%s/%s/%s_%02d" % (CLIMB, kind, folder, prefix, k + 1), doc,
                           (FRAME_PX_W, h_px), FRAME_PPU, pivot)


def cup_frames(out):
    pull = frames.pudding_poses()
    land = frames.cup_landing_poses()
    for key in themes.KEYS:
        cup = themes.cup_parts(key, "c-")
        for folder, source, look in looks():
            for kind, prefix, poses, label in (("PuddingPull", "pull", pull, "pulled down in"),
                                               ("CupLanding", "landing", land, "landing in")):
                for k, (pose, give) in enumerate(poses):
                    defs, body = look.draw(pose, "p-")
                    svg, px, ppu, pivot = themes.cup_frame(
                        cup, defs, body, give, "Plimo (%s) %s the %s cup, frame %d of 16." % (
                            folder[3:].replace("_", " "), label, key, k + 1))
                    out.sprite("%s/%s/%s/%s/%s_%02d" % (CLIMB, kind, folder, key, prefix, k + 1),
                               svg, px, ppu, pivot)


def build():
    out = Output()
    creature_frames(out)
    cup_frames(out)
    themes.theme_art(out, CLIMB)
    props.shared_art(out, CLIMB)
    fan.fan_art(out, CLIMB)
    return out


# Folders the generator owns completely: stale files in them are removed on write.
OWNED = [CLIMB + "/Pull", CLIMB + "/Landing", CLIMB + "/PuddingPull", CLIMB + "/CupLanding",
         CLIMB + "/Themes"]


def owned_files():
    found = set()
    for folder in OWNED:
        base = os.path.join(RES, folder)
        for dirpath, _, names in os.walk(base):
            for name in names:
                if name.endswith((".svg", ".sprite.json")):
                    found.add(os.path.relpath(os.path.join(dirpath, name), RES))
    return found


def main(argv):
    check = "--check" in argv
    out = build()
    bad = []
    for rel, text in sorted(out.files.items()):
        path = os.path.join(RES, rel)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if check:
            bad.append(("missing " if old is None else "differs ") + rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for rel in sorted(owned_files() - set(out.files)):
        if check:
            bad.append("not generated " + rel)
        else:
            os.remove(os.path.join(RES, rel))
    if check:
        for line in bad:
            print(line)
        if bad:
            print("%d file(s) out of date: run python3 tools/climbart/climbart.py" % len(bad))
            return 1
        print("climb art up to date (%d files)" % len(out.files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
