#!/usr/bin/env python3
"""Writes the run interface's small pictures as SVG with their sprite sidecars:

- resources/PlimoLeap/Cards/<card id>.svg, one sticker per card of the data asset, in the
  layout's style (soft outlines, candy colours, a white shine): sweet cards warm, grumpy cards
  in plum;
- resources/PlimoLeap/Faces/bottom_glow.svg and edge_glow.svg, the hand's glow along the bottom
  of the screen and the red flash round the edges when a heart is lost.

Run from anywhere: python3 tools/cardart/make_card_art.py
"""
import json
import os

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
INK = "#482A47"
SWEET = ("#FFD3DC", "#F08AA3", "#B94B63")
GRUMPY = ("#E6D8F3", "#A886CF", "#6D428E")


def svg(w, h, body, defs="", note=""):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {note} -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def write(folder, name, text, px, ppu=100):
    path = os.path.join(REPO, "resources", "PlimoLeap", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)
    with open(os.path.join(path, name + ".sprite.json"), "w", encoding="utf-8") as f:
        json.dump({"px": list(px), "ppu": ppu, "pivot": [0.5, 0.5]}, f)
        f.write("\n")


def grad(id_, top, bottom):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


# Each sticker is drawn on a 144 x 144 canvas: a round badge and a motif on it.
def rope(c):
    return (f'<path d="M40 100 C 55 40, 90 110, 104 44" fill="none" stroke="{c[2]}" stroke-width="11" '
            f'stroke-linecap="round"/><path d="M40 100 C 55 40, 90 110, 104 44" fill="none" stroke="#FFF6E8" '
            f'stroke-width="4" stroke-linecap="round" stroke-dasharray="6 9"/>'
            f'<circle cx="104" cy="44" r="10" fill="#FFF6E8" stroke="{c[2]}" stroke-width="5"/>')


def ring(c, wide=True):
    r = 30 if wide else 20
    return (f'<ellipse cx="72" cy="80" rx="{r + 8}" ry="{(r + 8) * 0.45:.1f}" fill="none" stroke="{c[2]}" stroke-width="9"/>'
            f'<ellipse cx="72" cy="80" rx="{r + 8}" ry="{(r + 8) * 0.45:.1f}" fill="none" stroke="#FFE27A" stroke-width="4"/>'
            + (f'<path d="M22 80 l-10 0 M122 80 l10 0" stroke="{c[2]}" stroke-width="6" stroke-linecap="round"/>'
               if wide else f'<path d="M30 60 l12 10 M114 60 l-12 10" stroke="{c[2]}" stroke-width="6" stroke-linecap="round"/>'))


def feather(c, soggy=False):
    fill = "#BFE3F7" if soggy else "#FFF6E8"
    drops = (f'<path d="M100 96 q6 10 0 14 q-6 -4 0 -14z" fill="#7CC3EA"/>'
             f'<path d="M84 108 q5 8 0 11 q-5 -3 0 -11z" fill="#7CC3EA"/>') if soggy else ""
    return (f'<path d="M44 104 Q 50 46 104 36 Q 98 88 44 104z" fill="{fill}" stroke="{c[2]}" stroke-width="6" '
            f'stroke-linejoin="round"/><path d="M48 100 L 96 46" stroke="{c[2]}" stroke-width="5" '
            f'stroke-linecap="round"/>' + drops)


def eye(c, narrow=False, dusty=False):
    h = 10 if narrow else 22
    body = (f'<path d="M28 74 Q72 {74 - h * 2} 116 74 Q72 {74 + h * 2} 28 74z" fill="#FFFFFF" stroke="{c[2]}" '
            f'stroke-width="6" stroke-linejoin="round"/><circle cx="72" cy="74" r="{min(h, 16)}" fill="{INK}"/>'
            f'<circle cx="77" cy="69" r="4" fill="#FFFFFF"/>')
    if dusty:
        body += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#C8B39A" opacity="0.9"/>'
                        for x, y, r in ((46, 60, 6), (96, 86, 7), (62, 92, 5), (104, 58, 4)))
    return body


def spring(c, dead=False):
    path = "M40 102 L104 102" if dead else "M44 104 L100 96 L44 86 L100 78 L44 68 L100 60"
    return (f'<path d="{path}" fill="none" stroke="{c[2]}" stroke-width="8" stroke-linecap="round" '
            f'stroke-linejoin="round"/><circle cx="72" cy="{90 if dead else 44}" r="12" fill="#FFF6E8" '
            f'stroke="{c[2]}" stroke-width="5"/>')


def laser(c, brief=False):
    beam = "#FF6F91" if not brief else "#FFB3C4"
    clock = (f'<circle cx="104" cy="44" r="15" fill="#FFF6E8" stroke="{c[2]}" stroke-width="5"/>'
             f'<path d="M104 36 L104 44 L110 48" stroke="{c[2]}" stroke-width="4" stroke-linecap="round" fill="none"/>')
    return (f'<rect x="26" y="70" width="92" height="12" rx="6" fill="{beam}" opacity="0.9"/>'
            f'<rect x="20" y="60" width="16" height="32" rx="6" fill="{c[2]}"/>'
            f'<rect x="108" y="60" width="16" height="32" rx="6" fill="{c[2]}"/>'
            f'<path d="M64 40 l8 -18 l8 18z" fill="#FFE27A" stroke="{c[2]}" stroke-width="4" stroke-linejoin="round"/>'
            + (clock if brief else f'<circle cx="72" cy="30" r="3" fill="{c[2]}"/>'))


def frayed(c):
    return (f'<path d="M34 100 C 50 60, 70 90, 86 56" fill="none" stroke="{c[2]}" stroke-width="11" stroke-linecap="round"/>'
            f'<path d="M86 56 l14 -14 M86 56 l20 -4 M86 56 l6 -20" stroke="{c[2]}" stroke-width="4" stroke-linecap="round"/>')


CARDS = {
    "long_rope": (SWEET, rope),
    "wide_ring": (SWEET, lambda c: ring(c, True)),
    "feather_line": (SWEET, feather),
    "clear_sight": (SWEET, eye),
    "elastic_tip": (SWEET, spring),
    "laser_warning": (SWEET, laser),
    "frayed_rope": (GRUMPY, frayed),
    "narrow_eye": (GRUMPY, lambda c: eye(c, narrow=True)),
    "soggy_line": (GRUMPY, lambda c: feather(c, soggy=True)),
    "dusty_goggles": (GRUMPY, lambda c: eye(c, dusty=True)),
    "dead_bounce": (GRUMPY, lambda c: spring(c, dead=True)),
    "brief_warning": (GRUMPY, lambda c: laser(c, brief=True)),
}


def sticker(card_id, colours, motif):
    defs = grad("bg", colours[0], colours[1])
    body = (f'<circle cx="72" cy="76" r="64" fill="{colours[2]}" opacity="0.25"/>'
            f'<circle cx="72" cy="72" r="64" fill="url(#bg)" stroke="{colours[2]}" stroke-width="5"/>'
            f'<path d="M30 44 Q44 22 72 18" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" '
            f'fill="none" opacity="0.7"/>' + motif(colours))
    return svg(144, 144, body, defs, f"Card sticker: {card_id}")


def glows():
    bottom = svg(256, 128,
                 '<rect width="256" height="128" fill="url(#g)"/>',
                 '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FF4F7B" '
                 'stop-opacity="0"/><stop offset="0.6" stop-color="#FF4F7B" stop-opacity="0.35"/>'
                 '<stop offset="1" stop-color="#E8265A" stop-opacity="0.8"/></linearGradient>',
                 "The hand's glow along the bottom of the screen")
    edge = svg(195, 422,
               '<rect width="195" height="422" fill="url(#g)"/>',
               '<radialGradient id="g" cx="0.5" cy="0.5" r="0.72"><stop offset="0.55" stop-color="#FF3D6E" '
               'stop-opacity="0"/><stop offset="0.85" stop-color="#FF3D6E" stop-opacity="0.45"/>'
               '<stop offset="1" stop-color="#E01F50" stop-opacity="0.85"/></radialGradient>',
               "The red flash round the screen's edges when a heart is lost")
    write("Faces", "bottom_glow", bottom, (256, 128))
    write("Faces", "edge_glow", edge, (195, 422))


def main():
    for card_id, (colours, motif) in CARDS.items():
        write("Cards", card_id, sticker(card_id, colours, motif), (288, 288), ppu=200)
    glows()


if __name__ == "__main__":
    main()
