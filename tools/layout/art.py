"""Layout art of the designed screens, written as SVG sources with sprite sidecars.

Every picture is drawn in design units (the 390 x 844 page) and rasterised by the build at
PX_PER_UNIT raster pixels per unit, unless a fixed pixel size is given (the in-run widgets whose
code places them in their own design pixels). One family of looks: pastel desserts, rounded
shapes, outlines a shade darker than the fill, a soft top-left highlight and a soft shadow below.
"""

import os

PX_PER_UNIT = 3

# The counter spans the page. (Running it past the page's edges would reach the screen's edges on
# phones wider than the page, but the headless software renderer draws such partly off-screen
# quads torn along their diagonal.)
COUNTER_WIDTH = 390

KOREAN_DISPLAY = "NanumSquareRound"

# Theme palettes: the page backdrop, the accent used by counters and trays, and the dessert prop.
THEMES = {
    "strawberry": dict(sky=("#FFE1EA", "#FFF4EC"), accent="#F7A8B8", deep="#E86F8A",
                       line="#C9557A", front=("#FDEBC8", "#F2C98E"), layer="#F08AA5", wafer="#F6D3A0", wafer_line="#D9A66A",
                       cream="#FFFEFD", bubble="#FFFFFF", sprinkle=("#FF8FB1", "#FFD36B", "#9FE0C8")),
    "choco": dict(sky=("#F1DCC8", "#FBF1E6"), accent="#C98D5E", deep="#97603F",
                  line="#6B4A3A", front=("#A8704A", "#74492F"), layer="#FFF1DC", wafer="#E0A45A", wafer_line="#A8693A",
                  cream="#FFF6E9", bubble="#FFF6E9", sprinkle=("#FFFFFF", "#F2C230", "#E86F8A")),
    "mint": dict(sky=("#D5F3E8", "#F4FCF8"), accent="#9EDDC6", deep="#5FBF9C",
                 line="#3E9A7B", front=("#C6F0DF", "#86D3B6"), layer="#FFFEFD", wafer="#FFF1C9", wafer_line="#D8B978",
                 cream="#FFFEFD", bubble="#FFFFFF", sprinkle=("#FF9DB6", "#FFFFFF", "#7FCFB2")),
    "night": dict(sky=("#1E2C6E", "#46408E"), accent="#6F74C9", deep="#3C3F97",
                  line="#262A6B", front=("#5A5DB8", "#32357F"), layer="#FFB3D0", wafer="#9A8FE0", wafer_line="#5E55B0",
                  cream="#FFF6E9", bubble="#FFE7A3", sprinkle=("#FFE38A", "#FFFFFF", "#FFB3D0")),
}
THEME_ORDER = ["strawberry", "choco", "mint", "night"]


def svg(w, h, body, defs="", note=""):
    comment = f"<!-- {note} -->\n" if note else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n{comment}'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" '
            f'viewBox="0 0 {w:g} {h:g}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def vgrad(gid, top, bottom, mid=None):
    stops = f'<stop offset="0" stop-color="{top}"/>'
    if mid:
        stops += f'<stop offset="0.5" stop-color="{mid}"/>'
    stops += f'<stop offset="1" stop-color="{bottom}"/>'
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{stops}</linearGradient>'


def shine(gid):
    return (f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')


def soft_shadow(fid, dy=2, blur=2.5, opacity=0.25, colour="#482A47"):
    return (f'<filter id="{fid}" x="-20%" y="-20%" width="140%" height="150%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur:.2f}"/>'
            f'<feOffset dx="0" dy="{dy:.2f}" result="b"/>'
            f'<feFlood flood-color="{colour}" flood-opacity="{opacity}"/>'
            '<feComposite in2="b" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


# ---------------------------------------------------------------- pills and panels

def pill(w, h, top, bottom, base, line, note, face_inset=None):
    """A top-lit pill with a darker base under its face and a soft highlight."""
    ix, iy = face_inset or (w * 0.013, h * 0.05)
    fw, fh = w - 2 * ix, h - 2 * iy - h * 0.06
    r = fh / 2
    stroke = max(1.2, fh * 0.06)
    defs = vgrad("face", top, bottom) + shine("hi") + soft_shadow("sh", dy=fh * 0.05, blur=fh * 0.06)
    body = (
        f'<g filter="url(#sh)">'
        f'<rect x="{ix:.2f}" y="{iy + h * 0.06:.2f}" width="{fw:.2f}" height="{fh:.2f}" rx="{r:.2f}" fill="{base}"/>'
        f'<rect x="{ix:.2f}" y="{iy:.2f}" width="{fw:.2f}" height="{fh:.2f}" rx="{r:.2f}" fill="url(#face)" '
        f'stroke="{line}" stroke-width="{stroke:.2f}"/></g>'
        f'<rect x="{ix + r * 0.6:.2f}" y="{iy + fh * 0.12:.2f}" width="{fw - r * 1.2:.2f}" height="{fh * 0.28:.2f}" '
        f'rx="{fh * 0.14:.2f}" fill="#FFFFFF" opacity="0.35"/>'
        f'<ellipse cx="{ix + r * 0.75:.2f}" cy="{iy + fh * 0.3:.2f}" rx="{r * 0.28:.2f}" ry="{fh * 0.13:.2f}" fill="url(#hi)"/>')
    return svg(w, h, body, defs, note)


PILLS = {
    "pink": ("#FFB3C6", "#EE7D98", "#C9557A", "#C9557A"),
    "mint": ("#A6E6CD", "#56BC95", "#2F8A6A", "#3E9A7B"),
    "cream": ("#FFFEFD", "#FFEBD6", "#E7B98E", "#E2A977"),
    "blue": ("#9FD4FF", "#4C9BEF", "#2D6CC0", "#2F6FC4"),
}


def card_panel(w, h, radius, top, bottom, line, note, band=None, notch=False, inset=(0, 0)):
    """`inset` leaves a clear margin round the panel, for art drawn past the card it backs."""
    stroke = 3
    defs = vgrad("fill", top, bottom) + soft_shadow("sh", dy=5, blur=5, opacity=0.22)
    x, y, cw, ch = 6 + inset[0], 4 + inset[1], w - 12 - 2 * inset[0], h - 14 - 2 * inset[1]
    body = (f'<g filter="url(#sh)"><rect x="{x}" y="{y}" width="{cw}" height="{ch}" rx="{radius}" '
            f'fill="url(#fill)" stroke="{line}" stroke-width="{stroke}"/></g>')
    if band:
        body += (f'<clipPath id="c"><rect x="{x}" y="{y}" width="{cw}" height="{ch}" rx="{radius}"/></clipPath>'
                 f'<g clip-path="url(#c)"><rect x="{x}" y="{y}" width="{cw}" height="{band[1]}" fill="{band[0]}"/>'
                 + scallops(x, y + band[1], cw, band[0], 9) + '</g>'
                 f'<rect x="{x}" y="{y}" width="{cw}" height="{ch}" rx="{radius}" fill="none" stroke="{line}" stroke-width="{stroke}"/>')
    body += (f'<rect x="{x + radius * 0.7}" y="{y + 6}" width="{cw * 0.35}" height="5" rx="2.5" fill="#FFFFFF" opacity="0.7"/>')
    return svg(w, h, body, defs, note)


def scallops(x, y, w, colour, r):
    n = max(1, int(w // (2 * r)))
    step = w / n
    return "".join(f'<circle cx="{x + step * (i + 0.5):.2f}" cy="{y:.2f}" r="{step / 2:.2f}" fill="{colour}"/>'
                   for i in range(n))


# ---------------------------------------------------------------- icons

def coin(s=55, note="Golden cookie coin"):
    c = s / 2
    defs = vgrad("g", "#FFE27A", "#E8A93A") + shine("hi")
    body = (f'<circle cx="{c}" cy="{c + s * 0.03}" r="{s * 0.46}" fill="#C98A1E"/>'
            f'<circle cx="{c}" cy="{c}" r="{s * 0.44}" fill="url(#g)" stroke="#B97A1A" stroke-width="{s * 0.055:.2f}"/>'
            f'<circle cx="{c}" cy="{c}" r="{s * 0.3}" fill="none" stroke="#D9962A" stroke-width="{s * 0.04:.2f}" '
            f'stroke-dasharray="{s * 0.05:.2f} {s * 0.06:.2f}"/>'
            f'<path d="M{c - s * 0.08} {c - s * 0.13} h{s * 0.16} v{s * 0.26} h-{s * 0.16} z" fill="#FFF3C4" opacity="0.9" '
            f'transform="rotate(45 {c} {c})"/>'
            f'<ellipse cx="{c - s * 0.16}" cy="{c - s * 0.18}" rx="{s * 0.1}" ry="{s * 0.06}" fill="url(#hi)" '
            f'transform="rotate(-35 {c - s * 0.16} {c - s * 0.18})"/>')
    return svg(s, s * 54 / 55, f'<g transform="scale(1 {54 / 55:.4f})">{body}</g>', defs, note)


HEART_PATH = ("M50 88 C20 66 6 50 6 31 C6 16 17 6 30 6 C39 6 46 11 50 18 "
              "C54 11 61 6 70 6 C83 6 94 16 94 31 C94 50 80 66 50 88 Z")


def heart(full, w=58, h=54, note=""):
    defs = vgrad("g", "#FF9DB6", "#E8557A") + shine("hi")
    sx, sy = w / 100, h / 94
    if full:
        inner = (f'<path d="{HEART_PATH}" fill="url(#g)" stroke="#B8466A" stroke-width="7" stroke-linejoin="round"/>'
                 '<ellipse cx="29" cy="28" rx="11" ry="7" fill="url(#hi)" transform="rotate(-30 29 28)"/>'
                 '<circle cx="68" cy="24" r="3.5" fill="#FFFFFF" opacity="0.7"/>')
    else:
        inner = (f'<path d="{HEART_PATH}" fill="#F6DDE4" stroke="#C79AAA" stroke-width="7" stroke-linejoin="round"/>'
                 '<path d="M50 74 C30 60 20 48 20 34" fill="none" stroke="#FFFFFF" stroke-width="5" '
                 'stroke-linecap="round" opacity="0.7"/>')
    return svg(w, h, f'<g transform="scale({sx:.4f} {sy:.4f})">{inner}</g>', defs, note)


def round_button(s, glyph, note):
    c = s / 2
    defs = vgrad("g", "#FFFEFD", "#FFE9D2") + soft_shadow("sh", dy=s * 0.04, blur=s * 0.04)
    body = (f'<g filter="url(#sh)"><circle cx="{c}" cy="{c + s * 0.05}" r="{s * 0.43}" fill="#E9B98C"/>'
            f'<circle cx="{c}" cy="{c}" r="{s * 0.43}" fill="url(#g)" stroke="#E2A977" stroke-width="{s * 0.055:.2f}"/></g>'
            f'<ellipse cx="{c - s * 0.16}" cy="{c - s * 0.2}" rx="{s * 0.12}" ry="{s * 0.06}" fill="#FFFFFF" '
            f'opacity="0.8" transform="rotate(-30 {c - s * 0.16} {c - s * 0.2})"/>' + glyph)
    return svg(s, s, body, defs, note)


def back_glyph(s):
    c = s / 2
    return (f'<path d="M{c + s * 0.07} {c - s * 0.15} L{c - s * 0.1} {c} L{c + s * 0.07} {c + s * 0.15}" fill="none" '
            f'stroke="#C35E28" stroke-width="{s * 0.085:.2f}" stroke-linecap="round" stroke-linejoin="round"/>')


def globe_glyph(s):
    c = s / 2
    r = s * 0.2
    w = s * 0.04
    return (f'<g fill="none" stroke="#3E9A7B" stroke-width="{w:.2f}" stroke-linecap="round">'
            f'<circle cx="{c}" cy="{c}" r="{r:.2f}" fill="#D5F3E8"/>'
            f'<ellipse cx="{c}" cy="{c}" rx="{r * 0.45:.2f}" ry="{r:.2f}"/>'
            f'<path d="M{c - r} {c} H{c + r} M{c - r * 0.85} {c - r * 0.5} H{c + r * 0.85} '
            f'M{c - r * 0.85} {c + r * 0.5} H{c + r * 0.85}"/></g>')


def lock(s=46, note="Cream padlock"):
    defs = vgrad("b", "#FFF6E9", "#F4D6B4")
    u = s / 46
    body = (f'<g transform="scale({u:.4f})">'
            '<path d="M14 22 V15 a9 9 0 0 1 18 0 V22" fill="none" stroke="#B9875E" stroke-width="5" stroke-linecap="round"/>'
            '<rect x="7" y="20" width="32" height="23" rx="8" fill="#A9764E"/>'
            '<rect x="7" y="18" width="32" height="23" rx="8" fill="url(#b)" stroke="#B9875E" stroke-width="2.6"/>'
            '<circle cx="23" cy="28" r="3.6" fill="#8A5A3A"/><rect x="21.6" y="29" width="2.8" height="6" rx="1.4" fill="#8A5A3A"/>'
            '<rect x="11" y="21.5" width="10" height="3" rx="1.5" fill="#FFFFFF" opacity="0.8"/></g>')
    return svg(s, s, body, defs, note)


def check(w, h, top="#A8EBD1", bottom="#5FBF9C", line="#3E9A7B", note="Mint tick"):
    defs = vgrad("g", top, bottom) + soft_shadow("sh", dy=1.5, blur=1.5)
    c = min(w, h) / 2
    cx, cy = w / 2, h / 2
    body = (f'<g filter="url(#sh)"><circle cx="{cx}" cy="{cy}" r="{c * 0.86:.2f}" fill="url(#g)" stroke="{line}" '
            f'stroke-width="{c * 0.12:.2f}"/></g>'
            f'<path d="M{cx - c * 0.38:.2f} {cy + c * 0.02:.2f} L{cx - c * 0.1:.2f} {cy + c * 0.3:.2f} '
            f'L{cx + c * 0.42:.2f} {cy - c * 0.3:.2f}" fill="none" stroke="#FFFFFF" stroke-width="{c * 0.2:.2f}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(w, h, body, defs, note)


def radio(s, line, note):
    c = s / 2
    body = (f'<circle cx="{c}" cy="{c}" r="{s * 0.4}" fill="#FFFFFF" stroke="{line}" stroke-width="{s * 0.08}"/>'
            f'<circle cx="{c - s * 0.12}" cy="{c - s * 0.12}" r="{s * 0.07}" fill="{line}" opacity="0.18"/>')
    return svg(s, s, body, "", note)


def trophy(w=90, h=84, note="Golden trophy"):
    defs = vgrad("g", "#FFE78A", "#E8A93A") + shine("hi")
    u = w / 90
    body = (f'<g transform="scale({u:.4f} {h / 84:.4f})">'
            '<path d="M24 14 C6 14 6 40 30 42" fill="none" stroke="#C98A1E" stroke-width="6"/>'
            '<path d="M66 14 C84 14 84 40 60 42" fill="none" stroke="#C98A1E" stroke-width="6"/>'
            '<path d="M22 8 H68 V28 C68 44 58 54 45 54 C32 54 22 44 22 28 Z" fill="url(#g)" stroke="#B97A1A" stroke-width="4"/>'
            '<rect x="39" y="53" width="12" height="12" fill="#E0A45A" stroke="#B97A1A" stroke-width="3"/>'
            '<rect x="26" y="64" width="38" height="14" rx="5" fill="#F7A8B8" stroke="#C9557A" stroke-width="3.5"/>'
            '<path d="M45 18 l3.5 7 7.5 1 -5.5 5 1.5 7.5 -7 -3.8 -7 3.8 1.5 -7.5 -5.5 -5 7.5 -1 z" fill="#FFF6C9"/>'
            '<ellipse cx="31" cy="20" rx="4" ry="8" fill="url(#hi)"/></g>')
    return svg(w, h, body, defs, note)


def refresh(w=39, h=44, note="Reroll arrows"):
    body = (f'<g transform="scale({w / 39:.4f} {h / 44:.4f})" fill="none" stroke="#FFFFFF" stroke-width="5" '
            'stroke-linecap="round" stroke-linejoin="round">'
            '<path d="M32 18 A13 13 0 0 0 8 16"/><path d="M7 26 A13 13 0 0 0 31 28"/>'
            '<path d="M8 7 V16 H17"/><path d="M31 37 V28 H22"/></g>')
    return svg(w, h, body, "", note)


def menu_icon(kind, s=48):
    """The four home menu icons, small desserts in the run's family."""
    c = s / 2
    g = ""
    defs = shine("hi")
    if kind == "theme":  # a cake slice
        defs += vgrad("a", "#FFE3B0", "#F2C27A") + vgrad("b", "#FFB3C6", "#EE7D98")
        g = ('<path d="M8 36 L40 36 L40 22 L8 28 Z" fill="url(#a)" stroke="#C98A4E" stroke-width="2.5" stroke-linejoin="round"/>'
             '<path d="M8 28 L40 22 L40 16 L8 22 Z" fill="url(#b)" stroke="#C9557A" stroke-width="2.5" stroke-linejoin="round"/>'
             '<path d="M8 22 L40 16 L30 8 Z" fill="#FFF6E9" stroke="#E2A977" stroke-width="2.5" stroke-linejoin="round"/>'
             '<circle cx="30" cy="8" r="5" fill="#E8557A" stroke="#B8466A" stroke-width="2"/>')
    elif kind == "plimo":  # the jelly creature's head
        defs += ('<radialGradient id="a" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#DCEBFF"/>'
                 '<stop offset="1" stop-color="#7F9FF5"/></radialGradient>')
        g = ('<path d="M24 8 C36 8 42 18 42 30 C42 38 40 41 36 41 H12 C8 41 6 38 6 30 C6 18 12 8 24 8 Z" '
             'fill="url(#a)" stroke="#4A68C8" stroke-width="3"/>'
             '<ellipse cx="18" cy="26" rx="3" ry="4.2" fill="#2E2440"/><ellipse cx="30" cy="26" rx="3" ry="4.2" fill="#2E2440"/>'
             '<path d="M21 33 Q24 35.5 27 33" fill="none" stroke="#2E2440" stroke-width="2" stroke-linecap="round"/>'
             '<ellipse cx="13" cy="17" rx="2.5" ry="5" fill="url(#hi)" transform="rotate(20 13 17)"/>')
    elif kind == "shop":  # a candy bag
        defs += vgrad("a", "#C8F2E2", "#78CDAE")
        g = ('<path d="M17 15 C17 6 31 6 31 15" fill="none" stroke="#3E9A7B" stroke-width="3" stroke-linecap="round"/>'
             '<path d="M9 14 H39 L37 40 C37 42 36 43 34 43 H14 C12 43 11 42 11 40 Z" fill="url(#a)" stroke="#3E9A7B" '
             'stroke-width="3" stroke-linejoin="round"/>'
             '<circle cx="24" cy="28" r="6" fill="#F7A8B8" stroke="#C9557A" stroke-width="2"/>'
             '<path d="M14 18 H22" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    elif kind == "settings":  # a cookie gear
        defs += vgrad("a", "#FFE27A", "#E0A45A")
        teeth = "".join(f'<rect x="21" y="4" width="6" height="9" rx="2.5" transform="rotate({a} 24 24)"/>'
                        for a in range(0, 360, 45))
        g = (f'<g fill="#E0A45A" stroke="#B97A1A" stroke-width="2">{teeth}</g>'
             '<circle cx="24" cy="24" r="13" fill="url(#a)" stroke="#B97A1A" stroke-width="3"/>'
             '<circle cx="24" cy="24" r="5" fill="#FFF6E9" stroke="#B97A1A" stroke-width="2.5"/>')
    body = f'<g transform="scale({s / 48:.4f})">{g}</g>'
    return svg(s, s, body, defs, f"Menu icon: {kind}")


# ---------------------------------------------------------------- themed art

def background(theme, note):
    p = THEMES[theme]
    w, h = 390, 844
    defs = vgrad("sky", *p["sky"]) + (
        '<radialGradient id="glow" cx="0.25" cy="0.12" r="0.7"><stop offset="0" stop-color="#FFFFFF" '
        'stop-opacity="0.45"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>'
        '<pattern id="wafer" width="26" height="26" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">'
        f'<path d="M0 0 H26 M0 0 V26" stroke="{p["accent"]}" stroke-width="2" opacity="0.35"/></pattern>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#wafer)" opacity="0.55"/>'
            f'<rect width="{w}" height="{h}" fill="url(#glow)"/>')
    # Soft round bubbles and sprinkles, placed by a fixed sequence so the art never changes.
    seq = [(0.12, 0.18, 38), (0.86, 0.1, 26), (0.78, 0.42, 52), (0.08, 0.55, 30), (0.5, 0.7, 22),
           (0.92, 0.78, 40), (0.2, 0.88, 34), (0.62, 0.28, 18), (0.35, 0.45, 14), (0.7, 0.95, 20)]
    if theme == "night":
        defs += ('<radialGradient id="warm" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFD98A" '
                 'stop-opacity="0.55"/><stop offset="1" stop-color="#FFD98A" stop-opacity="0"/></radialGradient>')
    for i, (fx, fy, r) in enumerate(seq):
        if theme == "night":
            body += f'<circle cx="{fx * w:.1f}" cy="{fy * h:.1f}" r="{r * 1.3:.1f}" fill="url(#warm)"/>'
        else:
            body += (f'<circle cx="{fx * w:.1f}" cy="{fy * h:.1f}" r="{r}" fill="{p["bubble"]}" '
                     f'opacity="{0.22 + 0.06 * (i % 3):.2f}"/>')
    for i in range(34):
        fx = (i * 0.6180339 + 0.07) % 1
        fy = (i * 0.381966 * 1.7 + 0.03) % 1
        col = p["sprinkle"][i % 3]
        if theme == "night":
            size = 2.2 + (i % 3)
            x, y = fx * w, fy * h
            body += (f'<path d="M{x:.1f} {y - size * 2:.1f} L{x + size * 0.6:.1f} {y - size * 0.6:.1f} '
                     f'L{x + size * 2:.1f} {y:.1f} L{x + size * 0.6:.1f} {y + size * 0.6:.1f} L{x:.1f} {y + size * 2:.1f} '
                     f'L{x - size * 0.6:.1f} {y + size * 0.6:.1f} L{x - size * 2:.1f} {y:.1f} '
                     f'L{x - size * 0.6:.1f} {y - size * 0.6:.1f} Z" fill="{col}" opacity="0.85"/>')
        else:
            body += (f'<rect x="{fx * w:.1f}" y="{fy * h:.1f}" width="9" height="3.4" rx="1.7" fill="{col}" '
                     f'opacity="0.75" transform="rotate({(i * 47) % 180} {fx * w + 4.5:.1f} {fy * h + 1.7:.1f})"/>')
    if theme == "night":
        body += ('<path d="M62 370 A30 30 0 1 0 78 420 A24 24 0 1 1 62 370 Z" fill="#FFF3C4" opacity="0.95"/>')
    return svg(w, h, body, defs, note)


def counter(theme, note):
    """The dessert counter the creature stands on: a wafer top, a cream drip and a frosted front."""
    p = THEMES[theme]
    w, h = COUNTER_WIDTH, 120
    defs = vgrad("front", *p["front"]) + vgrad("top", p["cream"], p["wafer"]) + (
        '<pattern id="grid" width="18" height="18" patternUnits="userSpaceOnUse">'
        f'<path d="M0 0 H18 M0 0 V18" stroke="{p["wafer_line"]}" stroke-width="1.6" opacity="0.6"/></pattern>')
    drip = "M0 34 " + " ".join(
        f"Q{x + 12} {34 + (14 if (x // 24) % 2 == 0 else 6)} {x + 24} 34" for x in range(0, w, 24)) + " V22 H0 Z"
    body = (f'<rect x="0" y="30" width="{w}" height="{h - 30}" fill="url(#front)"/>'
            f'<rect x="0" y="30" width="{w}" height="{h - 30}" fill="url(#grid)" opacity="0.45"/>'
            f'<rect x="0" y="10" width="{w}" height="24" rx="6" fill="url(#top)" stroke="{p["wafer_line"]}" stroke-width="2.5"/>'
            f'<path d="{drip}" fill="{p["cream"]}" stroke="{p["wafer_line"]}" stroke-width="1.5" stroke-opacity="0.5"/>'
            f'<rect x="0" y="66" width="{w}" height="9" fill="{p["layer"]}" opacity="0.9"/>'
            f'<rect x="0" y="75" width="{w}" height="4" fill="{p["cream"]}" opacity="0.8"/>'
            f'<rect x="14" y="14" width="150" height="5" rx="2.5" fill="#FFFFFF" opacity="0.7"/>'
            f'<rect x="0" y="{h - 10}" width="{w}" height="10" fill="{p["line"]}" opacity="0.35"/>')
    for i, x in enumerate(range(20, w, 44)):
        col = p["sprinkle"][i % 3]
        body += f'<circle cx="{x}" cy="{52 + (i % 2) * 40}" r="3.6" fill="{col}" opacity="0.9"/>'
    return svg(w, h, body, defs, note)


def bottom_menu(theme, note):
    """The tray under the home page's four menu buttons."""
    p = THEMES[theme]
    w, h = 366, 96
    defs = vgrad("fill", p["cream"], "#FFF0E0" if theme != "night" else "#E9E4FF") + soft_shadow(
        "sh", dy=4, blur=4, opacity=0.25)
    body = (f'<g filter="url(#sh)"><rect x="4" y="10" width="{w - 8}" height="{h - 18}" rx="26" fill="{p["deep"]}"/>'
            f'<rect x="4" y="6" width="{w - 8}" height="{h - 18}" rx="26" fill="url(#fill)" stroke="{p["line"]}" '
            'stroke-width="3"/></g>'
            f'<clipPath id="c"><rect x="4" y="6" width="{w - 8}" height="{h - 18}" rx="26"/></clipPath>'
            f'<g clip-path="url(#c)"><rect x="0" y="0" width="{w}" height="14" fill="{p["accent"]}"/>'
            + scallops(4, 14, w - 8, p["accent"], 8) + '</g>'
            f'<rect x="4" y="6" width="{w - 8}" height="{h - 18}" rx="26" fill="none" stroke="{p["line"]}" stroke-width="3"/>')
    return svg(w, h, body, defs, note)


def dessert(theme, w, h, note):
    """The bobbing dessert prop: a cupcake dressed for the theme."""
    p = THEMES[theme]
    defs = vgrad("cup", p["accent"], p["deep"]) + vgrad("cream", "#FFFFFF", p["cream"]) + shine("hi")
    tops = {
        "strawberry": '<path d="M50 6 C60 6 64 16 58 24 C54 28 46 28 42 24 C36 16 40 6 50 6 Z" fill="#E8557A" stroke="#B8466A" stroke-width="2.5"/>'
                      '<path d="M44 7 L50 2 L56 7" fill="none" stroke="#5FBF9C" stroke-width="3" stroke-linecap="round"/>'
                      '<g fill="#FFE6A8"><circle cx="47" cy="15" r="1.3"/><circle cx="53" cy="18" r="1.3"/><circle cx="50" cy="22" r="1.3"/></g>',
        "choco": '<circle cx="50" cy="16" r="12" fill="#C98D5E" stroke="#6B4A3A" stroke-width="2.5"/>'
                 '<g fill="#5A3A2C"><circle cx="45" cy="13" r="2.2"/><circle cx="54" cy="12" r="2"/><circle cx="51" cy="20" r="2.2"/></g>',
        "mint": '<path d="M50 4 C58 10 58 20 50 26 C42 20 42 10 50 4 Z" fill="#7FCFB2" stroke="#3E9A7B" stroke-width="2.5"/>'
                '<path d="M50 8 V22" stroke="#3E9A7B" stroke-width="1.6"/><circle cx="62" cy="20" r="6" fill="#FFFFFF" stroke="#F7A8B8" stroke-width="2.5"/>',
        "night": '<path d="M50 3 l4 8.5 9 1 -6.8 6 2 9 -8.2 -4.6 -8.2 4.6 2 -9 -6.8 -6 9 -1 z" fill="#FFE38A" stroke="#D39A22" stroke-width="2" stroke-linejoin="round"/>',
    }
    u = min(w / 100, h / 82)
    ox = (w - 100 * u) / 2
    body = (f'<g transform="translate({ox:.2f} 0) scale({u:.4f})">'
            '<ellipse cx="50" cy="78" rx="30" ry="3.5" fill="#482A47" opacity="0.15"/>'
            f'<path d="M24 46 H76 L70 76 C69.5 78 68 79 66 79 H34 C32 79 30.5 78 30 76 Z" fill="url(#cup)" stroke="{p["line"]}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M38 48 L40 77 M50 48 V77 M62 48 L60 77" stroke="{p["line"]}" stroke-width="2" opacity="0.35"/>'
            f'<path d="M20 48 C14 48 14 36 24 36 C22 26 34 22 40 28 C42 18 58 18 60 28 C66 22 78 26 76 36 C86 36 86 48 80 48 Z" fill="url(#cream)" stroke="{p["wafer_line"]}" stroke-width="3" stroke-linejoin="round"/>'
            '<ellipse cx="32" cy="36" rx="6" ry="3" fill="url(#hi)"/>'
            + tops[theme] + '</g>')
    return svg(w, h, body, defs, note)


def theme_card_art(theme, note):
    """A theme's picture: its sky, two wafer walls and a cup, as a rounded postcard."""
    p = THEMES[theme]
    w, h = 150, 104
    defs = vgrad("sky", *p["sky"]) + vgrad("wall", p["accent"], p["deep"]) + vgrad("cup", p["wafer"], p["wafer_line"])
    body = (f'<clipPath id="c"><rect x="0" y="0" width="{w}" height="{h}" rx="14"/></clipPath>'
            f'<g clip-path="url(#c)"><rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<rect x="0" y="0" width="18" height="{h}" fill="url(#wall)"/><rect x="{w - 18}" y="0" width="18" height="{h}" fill="url(#wall)"/>'
            f'<path d="M18 0 V{h} M{w - 18} 0 V{h}" stroke="{p["cream"]}" stroke-width="4" stroke-dasharray="6 5"/>'
            f'<circle cx="44" cy="26" r="9" fill="{p["bubble"]}" opacity="0.55"/><circle cx="110" cy="40" r="6" fill="{p["bubble"]}" opacity="0.5"/>'
            f'<path d="M52 70 H98 L92 96 H58 Z" fill="url(#cup)" stroke="{p["line"]}" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<ellipse cx="75" cy="70" rx="24" ry="5" fill="{p["cream"]}" stroke="{p["line"]}" stroke-width="2.5"/>'
            '<path d="M75 34 C84 34 88 42 88 52 C88 58 86 62 82 62 H68 C64 62 62 58 62 52 C62 42 66 34 75 34 Z" fill="#93B5FF" stroke="#4A68C8" stroke-width="2.5"/>'
            '<circle cx="71" cy="49" r="2.4" fill="#2E2440"/><circle cx="79" cy="49" r="2.4" fill="#2E2440"/>'
            '</g>')
    if theme == "night":
        body += "".join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="#FFE38A"/>' for x, y in ((34, 14), (60, 20), (120, 12), (100, 24)))
    return svg(w, h, body, defs, note)


# ---------------------------------------------------------------- title sign, logo, result

def sign(with_title):
    w, h = 300, 150
    p = THEMES["strawberry"]
    defs = vgrad("board", "#FFFEFD", "#FFEFDF") + soft_shadow("sh", dy=5, blur=5) + (
        '<pattern id="grid" width="16" height="16" patternUnits="userSpaceOnUse">'
        '<path d="M0 0 H16 M0 0 V16" stroke="#E9C08C" stroke-width="1.4" opacity="0.5"/></pattern>')
    body = (f'<g filter="url(#sh)"><rect x="8" y="10" width="{w - 16}" height="{h - 22}" rx="28" fill="{p["wafer"]}" '
            f'stroke="{p["wafer_line"]}" stroke-width="3"/>'
            f'<rect x="8" y="10" width="{w - 16}" height="{h - 22}" rx="28" fill="url(#grid)"/>'
            f'<rect x="20" y="22" width="{w - 40}" height="{h - 46}" rx="20" fill="url(#board)" stroke="#F2B8C6" stroke-width="3"/></g>'
            f'<path d="M8 36 C8 20 20 10 36 10 H{w - 36} C{w - 20} 10 {w - 8} 20 {w - 8} 36 V40 '
            + " ".join(f"Q{x - 11} {54 if (x // 22) % 2 else 46} {x - 22} 40" for x in range(w - 8, 30, -22))
            + ' Z" fill="#F7A8B8" stroke="#C9557A" stroke-width="2.5" opacity="0.95"/>'
            '<circle cx="48" cy="22" r="4" fill="#FFFFFF" opacity="0.8"/><rect x="60" y="18" width="60" height="5" rx="2.5" fill="#FFFFFF" opacity="0.6"/>'
            '<circle cx="26" cy="120" r="6" fill="#E8557A"/><circle cx="274" cy="120" r="6" fill="#E8557A"/>')
    if with_title:
        body += logo_lettering(w / 2, 70, 1.0)
    return svg(w, h, body, defs, "Title sign" + ("" if with_title else ", without its lettering"))


def logo_lettering(cx, cy, s):
    font = f'font-family="{KOREAN_DISPLAY}" font-weight="800" text-anchor="middle"'
    return (f'<g transform="translate({cx} {cy}) scale({s})">'
            f'<text x="0" y="14" font-size="44" {font} fill="none" stroke="#7A3A6A" stroke-width="9" stroke-linejoin="round">플리모</text>'
            f'<text x="0" y="14" font-size="44" {font} fill="#FF8FB1" stroke="#FFFFFF" stroke-width="3" paint-order="stroke">플리모</text>'
            f'<text x="0" y="46" font-size="24" {font} fill="none" stroke="#2D6CC0" stroke-width="7" stroke-linejoin="round">리프</text>'
            f'<text x="0" y="46" font-size="24" {font} fill="#9FD4FF" stroke="#FFFFFF" stroke-width="2" paint-order="stroke">리프</text>'
            '</g>')


def logo():
    w, h = 174, 117
    # The sign shows this over its board from 12 % of its height down, under the sign's icing.
    body = (logo_lettering(w / 2 - 4, 56, 0.95)
            + '<path d="M150 30 l3 6.5 7 1 -5 4.6 1.3 7 -6.3 -3.5 -6.3 3.5 1.3 -7 -5 -4.6 7 -1 z" fill="#FFE38A" stroke="#D39A22" stroke-width="1.6"/>'
            + '<circle cx="22" cy="98" r="4" fill="#7FCFB2"/><circle cx="158" cy="92" r="3" fill="#F7A8B8"/>')
    return svg(w, h, body, "", "Game title lettering")


def receipt(w=340, h=452, rule_y=166, note="Result receipt: cream paper with a scalloped top and a torn bottom"):
    defs = vgrad("paper", "#FFFEFD", "#FFF3E6") + soft_shadow("sh", dy=6, blur=6, opacity=0.25)
    n = int((w - 20) // 16)
    step = (w - 20) / n
    teeth = " ".join(f"L{w - 10 - step * (i + 0.5):.1f} {h - 22} L{w - 10 - step * (i + 1):.1f} {h - 10}"
                     for i in range(n))
    body = (f'<g filter="url(#sh)"><path d="M10 30 Q10 8 32 8 H{w - 32} Q{w - 10} 8 {w - 10} 30 V{h - 10} {teeth} '
            f'Z" fill="url(#paper)" stroke="#E9B98C" stroke-width="3" stroke-linejoin="round"/></g>'
            f'<clipPath id="c"><path d="M10 30 Q10 8 32 8 H{w - 32} Q{w - 10} 8 {w - 10} 30 V80 H10 Z"/></clipPath>'
            f'<g clip-path="url(#c)"><rect x="0" y="0" width="{w}" height="62" fill="#F7A8B8"/>'
            + scallops(10, 62, w - 20, "#F7A8B8", 9) + '</g>'
            f'<path d="M30 {rule_y:.1f} H{w - 30}" stroke="#E9C6A8" stroke-width="2.5" stroke-dasharray="7 6"/>'
            f'<path d="M30 {h - 88:.1f} H{w - 30}" stroke="#E9C6A8" stroke-width="2.5" stroke-dasharray="7 6"/>'
            '<rect x="30" y="16" width="90" height="6" rx="3" fill="#FFFFFF" opacity="0.6"/>')
    return svg(w, h, body, defs, note)


def result_bg(note="Result backdrop: a soft pink sky with confetti"):
    w, h = 390, 844
    defs = ('<radialGradient id="g" cx="0.5" cy="0.35" r="0.75"><stop offset="0" stop-color="#FFF6EE"/>'
            '<stop offset="0.6" stop-color="#FFD9E2"/><stop offset="1" stop-color="#F7B8CB"/></radialGradient>')
    body = f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
    cols = ("#FF8FB1", "#FFD36B", "#7FCFB2", "#9FD4FF", "#FFFFFF")
    for i in range(46):
        fx = (i * 0.6180339 + 0.11) % 1
        fy = (i * 0.2471 + 0.05) % 1
        body += (f'<rect x="{fx * w:.1f}" y="{fy * h:.1f}" width="10" height="5" rx="2" fill="{cols[i % 5]}" '
                 f'opacity="0.8" transform="rotate({(i * 53) % 180} {fx * w + 5:.1f} {fy * h + 2.5:.1f})"/>')
    for fx, fy, r in ((0.15, 0.12, 40), (0.85, 0.2, 28), (0.1, 0.7, 34), (0.9, 0.82, 46)):
        body += f'<circle cx="{fx * w}" cy="{fy * h}" r="{r}" fill="#FFFFFF" opacity="0.3"/>'
    return svg(w, h, body, defs, note)


def revive_heart(w=842, h=140, note="Hearts around the creature's place, a new heart on its right"):
    # The revive card puts the creature over x 266..419 of this art, so the hearts leave that gap.
    defs = vgrad("rib", "#FFC3D2", "#F08AA5") + vgrad("big", "#FF9DB6", "#E8557A")
    body = ('<path d="M24 84 C90 40 170 64 240 70 M446 70 C560 60 700 36 818 84" fill="none" stroke="#F7A8B8" '
            'stroke-width="22" stroke-linecap="round" opacity="0.5"/>')

    def one(x, y, s, fill, line):
        return (f'<g transform="translate({x - 50 * s:.1f} {y - 47 * s:.1f}) scale({s})">'
                f'<path d="{HEART_PATH}" fill="{fill}" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
                '<ellipse cx="30" cy="28" rx="10" ry="6" fill="#FFFFFF" opacity="0.7" transform="rotate(-30 30 28)"/></g>')

    body += one(70, 80, 0.8, "#F6DDE4", "#C79AAA") + one(168, 70, 1.0, "#F6DDE4", "#C79AAA")
    body += one(548, 70, 1.35, "url(#big)", "#B8466A")
    body += ('<path d="M548 46 V94 M524 70 H572" stroke="#FFFFFF" stroke-width="11" stroke-linecap="round"/>')
    body += one(680, 66, 0.85, "url(#rib)", "#C9557A") + one(776, 82, 0.7, "url(#rib)", "#C9557A")
    for x, y in ((628, 22), (736, 118), (460, 30)):
        body += (f'<path d="M{x} {y - 12} L{x + 3.5} {y - 3.5} L{x + 12} {y} L{x + 3.5} {y + 3.5} L{x} {y + 12} '
                 f'L{x - 3.5} {y + 3.5} L{x - 12} {y} L{x - 3.5} {y - 3.5} Z" fill="#FFD36B"/>')
    return svg(w, h, body, defs, note)


def plate(w, h, note):
    defs = vgrad("g", "#FFFEFD", "#FFEEDD")
    r = (h - 12) / 2
    body = (f'<rect x="6" y="8" width="{w - 12}" height="{h - 12}" rx="{r}" fill="#EBC7A6"/>'
            f'<rect x="6" y="4" width="{w - 12}" height="{h - 12}" rx="{r}" fill="url(#g)" stroke="#E2A977" stroke-width="4"/>')
    return svg(w, h, body, defs, note)


def toggle(on):
    w, h = 64, 36
    track = ("#9EE3C9", "#5FBF9C", "#3E9A7B") if on else ("#EFE4EA", "#D9C8D2", "#B9A3B0")
    defs = vgrad("t", track[0], track[1]) + vgrad("k", "#FFFFFF", "#FFF0E2")
    kx = w - 18 if on else 18
    body = (f'<rect x="2" y="4" width="{w - 4}" height="{h - 6}" rx="{(h - 6) / 2}" fill="{track[2]}"/>'
            f'<rect x="2" y="2" width="{w - 4}" height="{h - 6}" rx="{(h - 6) / 2}" fill="url(#t)" stroke="{track[2]}" stroke-width="2"/>'
            f'<circle cx="{kx}" cy="{h / 2}" r="13" fill="#C9A98F" opacity="0.5"/>'
            f'<circle cx="{kx}" cy="{h / 2 - 1.5}" r="13" fill="url(#k)" stroke="{track[2]}" stroke-width="2"/>'
            f'<ellipse cx="{kx - 4}" cy="{h / 2 - 6}" rx="4" ry="2.4" fill="#FFFFFF"/>')
    return svg(w, h, body, defs, "Toggle " + ("on" if on else "off"))


def slider_knob():
    s = 30
    defs = vgrad("k", "#FFFFFF", "#FFE3EA")
    body = (f'<circle cx="15" cy="16.5" r="12" fill="#C9557A" opacity="0.35"/>'
            f'<circle cx="15" cy="15" r="12" fill="url(#k)" stroke="#E86F8A" stroke-width="3"/>'
            '<circle cx="15" cy="15" r="4" fill="#F7A8B8"/><ellipse cx="11" cy="10" rx="3.5" ry="2" fill="#FFFFFF"/>')
    return svg(s, s, body, defs, "Slider knob")


def copy_of(source_path, note):
    with open(source_path, encoding="utf-8") as f:
        return f.read(), note


# ---------------------------------------------------------------- the catalogue

def catalogue(repo):
    """key -> (svg text, px width, px height). Sizes in design units unless marked px."""
    art = {}

    def add(key, text, w, h, px=False):
        pw, ph = (w, h) if px else (round(w * PX_PER_UNIT), round(h * PX_PER_UNIT))
        art[key] = (text, int(pw), int(ph))

    for theme in THEME_ORDER:
        suffix = "" if theme == "strawberry" else "_" + theme
        bg = background(theme, f"Page backdrop, {theme} theme")
        ct = counter(theme, f"Dessert counter, {theme} theme")
        bm = bottom_menu(theme, f"Bottom menu tray, {theme} theme")
        for blank in ("", "_blank"):
            # The designed art carries no lettering (labels are text layers), so the blank variants
            # a translated label overlay asks for are the same pictures.
            add("hud_bg" + suffix + blank, bg, 390, 844)
            add("hud_counter" + suffix + blank, ct, COUNTER_WIDTH, 120)
            add("hud_bottom_menu" + suffix + blank, bm, 366, 96)
        if theme == "strawberry":
            add("hud_dessert_strawberry", dessert(theme, 76, 73, "Cupcake prop, strawberry theme"), 76, 73)
        else:
            add("hud_dessert_" + theme, dessert(theme, 93.4375, 77.458336, f"Dessert prop, {theme} theme"), 93.4375, 77.458336)
        add("hud_theme_" + theme, theme_card_art(theme, f"Theme picture, {theme}"), 150, 104)

    add("hud_sign", sign(True), 300, 150)
    add("hud_sign_blank", sign(False), 300, 150)
    add("hud_logo", logo(), 174, 117)

    for name in ("pink", "mint", "cream"):
        top, bottom, base, line = PILLS[name]
        add(f"hud_btn_{name}", pill(180, 60, top, bottom, base, line, f"Pill button, {name}"), 180, 60)
        add(f"hud_btn_{name}_blank", pill(180, 60, top, bottom, base, line, f"Pill button, {name}"), 180, 60)
    add("hud_tab_on", pill(110, 44, *PILLS["pink"], "Shop tab, selected"), 110, 44)
    add("hud_tab_off", pill(110, 44, *PILLS["cream"], "Shop tab"), 110, 44)
    add("hud_pill_coins", plate(104, 38, "Coin counter pill"), 104, 38)
    add("hud_btn_back", round_button(48, back_glyph(48), "Round back button"), 48, 48)
    add("hud_language", round_button(48, globe_glyph(48), "Round language button"), 48, 48)
    for kind in ("theme", "plimo", "shop", "settings"):
        add(f"hud_icon_{kind}", menu_icon(kind), 48, 48)

    add("hud_coin_x", coin(), 55, 54)
    add("hud_play_heart_full", heart(True, note="Strawberry jelly heart, full"), 58, 54)
    add("hud_play_heart_empty", heart(False, note="Jelly heart, empty"), 58, 54)
    add("hud_theme_lock", lock(), 46, 46)
    add("hud_check", check(40, 40, note="Selected theme tick"), 40, 40)
    add("hud_check_small", check(26, 28, note="Equipped tick"), 26, 28)
    add("hud_toggle_on", toggle(True), 64, 36)
    add("hud_toggle_off", toggle(False), 64, 36)
    add("hud_slider_knob", slider_knob(), 30, 30)
    add("hud_list_bg", card_panel(366, 300, 26, "#FFFEFD", "#FFF1E2", "#EFC39A", "Character list card"), 366, 300)
    add("hud_pcard_bg", card_panel(110, 102, 20, "#FFF6FA", "#FFE0EA", "#E86F8A", "Previewed character card"), 110, 102)
    add("hud_receipt", receipt(), 340, 452)
    add("hud_result_bg", result_bg(), 390, 844)

    # In-run widgets: their code places them in its own design pixels, so the pixel sizes are those.
    add("hud_revive_panel", card_panel(1074, 1018, 84, "#FFFEFD", "#FFF0E2", "#EFC39A", "Revive card",
                                       band=("#F7A8B8", 210)), 1074, 1018, px=True)
    add("hud_revive_heart", revive_heart(), 842, 140, px=True)
    add("hud_revive_coins", plate(500, 119, "Coin plate of the revive card"), 500, 119, px=True)
    add("hud_revive_btn_blue", pill(864, 172, *PILLS["blue"], "Revive pill, blue", face_inset=(11, 2.5)), 864, 172, px=True)
    add("hud_revive_btn_cream", pill(864, 172, *PILLS["cream"], "Revive pill, cream", face_inset=(11, 2.5)), 864, 172, px=True)
    add("hud_record_panel", card_panel(772, 384, 90, "#FFFEFD", "#FFF3D6", "#E8B25A", "New record toast"), 772, 384, px=True)
    add("hud_record_trophy", trophy(), 270, 252, px=True)
    # The popup's art reaches 66 and 38 px past the popup on each side: the panel itself stays
    # the popup's size, the margin only carries its shadow.
    add("card_popup_panel", card_panel(1276, 1302, 80, "#FFFEFD", "#FFF1E6", "#EFC39A", "Card offer popup",
                                       band=("#FFD9E2", 130), inset=(60, 34)), 1276, 1302, px=True)
    add("card_refresh_icon", refresh(), 117, 132, px=True)
    add("card_check_sweet", check(40, 40, "#FFC3D2", "#E86F8A", "#B8466A", "Card tick, sweet"), 120, 120, px=True)
    add("card_check_grumpy", check(40, 40, "#C9B8F2", "#7E66C9", "#5A46A0", "Card tick, grumpy"), 120, 120, px=True)
    add("card_radio_sweet", radio(40, "#E86F8A", "Card radio, sweet"), 120, 120, px=True)
    add("card_radio_grumpy", radio(40, "#7E66C9", "Card radio, grumpy"), 120, 120, px=True)

    climb = os.path.join(repo, "resources", "PlimoLeap", "Climb")
    for look in ("goggle", "ribbon", "headphone", "cap", "star"):
        with open(os.path.join(climb, f"plimo_{look}.svg"), encoding="utf-8") as f:
            text = f.read()
        add(f"hud_plimo_{look}", text, 216, 408, px=True)
        if look == "goggle":
            add("2_17", text, 216, 408, px=True)
    return art
