"""The four dessert themes: cups, rings, sugar cubes, cookies, forks, walls and pillars.

Every themed sprite keeps the frame, pivot and geometry of the plain sprite it replaces, so it
drops in where that one fits; only colours and decoration change.
"""

import math
import random

KEYS = ["strawberry", "choco", "mint", "night"]

# Palette per theme: body (top, bottom, outline, flute), lip (light, mid, dark, outline),
# inside (top, bottom), cream (light, dark, edge), label, accents.
PALETTES = {
    "strawberry": dict(
        body=("#FBC3CF", "#EE8DA3", "#C25579", "#D9708C"), lip=("#FFF6E9", "#FBD9E0", "#F2B3C2",
                                                                "#D9708C"),
        inside=("#C25579", "#8E3A58"), cream=("#FFFEFD", "#FFEFF3", "#F0C9D2"),
        label=("#FFFEFD", "#E86F8A", "#C25579"), shade="#8A3050", pattern="wafer",
        glaze=("#FDD3DC", "#F7A8B8", "#EE8DA3", "#D9708C"),
        sugar=("#FFE3EA", "#F7B3C3", "#D9708C"), cookie=("#F3C98F", "#DDA35F", "#B5743A"),
        fork=("#F7A8B8", "#E86F8A", "#C25579"),
        wall=("#FAD4DC", "#F6C2CE", "#FDE4EA", "#EFAABB"), piping=("#FFFEFD", "#F0C9D2"),
        trim="#E97D97", trim_line="#CF6381"),
    "choco": dict(
        body=("#C08F71", "#976650", "#6B4A3A", "#7E5240"), lip=("#F8D665", "#F2C230", "#E0A45A",
                                                                "#B7782F"),
        inside=("#7A5445", "#4E3328"), cream=("#FFFEFD", "#FFF1DE", "#E2CDB8"),
        label=("#F8D665", "#E0A45A", "#B7782F"), shade="#5A3B2E", pattern="flutes",
        glaze=("#A87A62", "#7E5444", "#6B4A3A", "#4E3328"),
        sugar=("#F6E7D4", "#E0C2A0", "#A8764E"), cookie=("#B98560", "#8E5C3C", "#5A3B2E"),
        fork=("#E0A45A", "#C3843E", "#8E5A2E"),
        wall=("#D5AE92", "#C99C7E", "#E2C1A8", "#B88566"), piping=("#F2C230", "#C3843E"),
        trim="#8E5C44", trim_line="#5A3B2E"),
    "mint": dict(
        body=("#D7F4E8", "#9EDCC3", "#4FA383", "#6FBE9F"), lip=("#FFFEFD", "#FFF6E9", "#F0E2CC",
                                                                "#B9A486"),
        inside=("#6B4A3A", "#4E3328"), cream=("#FFFEFD", "#F7FBF8", "#D2E8DD"),
        label=("#FFFEFD", "#7FCFB2", "#4FA383"), shade="#2E6E57", pattern="chips",
        glaze=("#E3F7EE", "#BDEBD9", "#9EDCC3", "#5FAF90"),
        sugar=("#EFFBF5", "#BDEBD9", "#5FAF90"), cookie=("#E9CFA5", "#CFA872", "#8E6A3E"),
        fork=("#BDEBD9", "#7FCFB2", "#4FA383"),
        wall=("#D6F2E6", "#C6EBDB", "#EAF9F2", "#A9DCC6"), piping=("#FFFEFD", "#C6DCCF"),
        trim="#7FCFB2", trim_line="#4FA383"),
    "night": dict(
        body=("#7E86D6", "#515AAE", "#2E2F6E", "#444C9A"), lip=("#FFE7A3", "#F2C230", "#E0A45A",
                                                                "#A8702A"),
        inside=("#2A2856", "#171637"), cream=("#F4EEFF", "#E2D8F6", "#B9AEDB"),
        label=("#FFF1B0", "#F2C230", "#B7782F"), shade="#1A1A45", pattern="stars",
        glaze=("#B9B4F0", "#8E86DC", "#6F66C4", "#4B438F"),
        sugar=("#EDE8FF", "#C7BEF2", "#7A6FC0"), cookie=("#B58F6A", "#8A6848", "#4E3A2A"),
        fork=("#F2C230", "#E0A45A", "#A8702A"),
        wall=("#27336B", "#1F2A5C", "#2F3D7A", "#18214A"), piping=("#FFE7A3", "#E0A45A"),
        trim="#3A4688", trim_line="#18214A"),
}

# --- cup ----------------------------------------------------------------------------------------
# Geometry of the plain cup (580 x 380 px, centre at 290, 190): rim line at y 45.6, bottom 370.
CUP_W, CUP_H = 580, 380
CUP_PPU = 178.46153846
BODY = ("M39.6 45.6 L141.5 330.0 Q155.8 370.0 195.8 370.0 L384.2 370.0 Q424.2 370.0 438.5 330.0 "
        "L540.4 45.6 L532.0 45.6 A242 17 0 0 1 48.0 45.6 Z")
BODY_LINE = ("M41.8 51.6 L141.5 330.0 Q155.8 370.0 195.8 370.0 L384.2 370.0 Q424.2 370.0 438.5 "
             "330.0 L538.2 51.6")
CREAM_SHAPES = ('<ellipse cx="290" cy="53.6" rx="250" ry="44"/>'
                '<rect x="74" y="56.9" width="40" height="58" rx="20"/>'
                '<rect x="139" y="67.4" width="46" height="90" rx="23"/>'
                '<rect x="218" y="72.6" width="40" height="64" rx="20"/>'
                '<rect x="290" y="73.4" width="48" height="102" rx="24"/>'
                '<rect x="374" y="69.6" width="40" height="68" rx="20"/>'
                '<rect x="440" y="61.5" width="44" height="82" rx="22"/>')


def _pattern(kind, p):
    shade = p["body"][3]
    if kind == "flutes":
        xs = [(42 + 62 * i, 162 + 32 * i) for i in range(9)]
        d = " ".join("M%.1f 45.6 L%.1f 380" % (a, b) for a, b in xs)
        return '<path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-opacity="0.35"/>' % (
            d, shade)
    if kind == "wafer":
        lines = []
        for i in range(-8, 12):
            x = 20 + 58 * i
            lines.append("M%d 40 L%d 380" % (x, x + 200))
            lines.append("M%d 40 L%d 380" % (x + 200, x))
        return ('<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-opacity="0.4"/>'
                '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-opacity="0.35" '
                'transform="translate(-4 -3)"/>') % (" ".join(lines), shade, " ".join(lines))
    if kind == "chips":
        rnd = random.Random(7)
        dots = []
        for _ in range(26):
            x, y = rnd.uniform(80, 500), rnd.uniform(150, 360)
            dots.append('<ellipse cx="%.0f" cy="%.0f" rx="%.1f" ry="%.1f" transform="rotate(%d %.0f '
                        '%.0f)"/>' % (x, y, rnd.uniform(6, 9), rnd.uniform(4, 6),
                                      rnd.randint(0, 180), x, y))
        return '<g fill="#6B4A3A" opacity="0.85">%s</g>' % "".join(dots)
    if kind == "stars":
        rnd = random.Random(11)
        out = []
        for i in range(24):
            x, y = rnd.uniform(80, 500), rnd.uniform(150, 360)
            if i % 3 == 0:
                out.append(star_path(x, y, rnd.uniform(7, 10), "#FFE7A3"))
            else:
                out.append('<circle cx="%.0f" cy="%.0f" r="%.1f" fill="#F4EEFF" opacity="0.8"/>' % (
                    x, y, rnd.uniform(2.5, 4)))
        return "".join(out)
    return ""


def star_path(x, y, r, fill, extra=""):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.48
        pts.append("%.1f %.1f" % (x + rr * math.cos(a), y + rr * math.sin(a)))
    return '<path d="M%sZ" fill="%s" stroke-linejoin="round"%s/>' % (" L".join(pts), fill, extra)


def _label(key, p):
    light, mid, line = p["label"]
    if key == "night":  # a crescent moon
        return ('<path d="M306 222 C276 222 256 244 258 268 C260 290 282 306 306 302 C288 294 280 '
                '278 282 262 C284 244 294 230 306 222 Z" fill="url(#{P}label)" stroke="%s" '
                'stroke-width="7" stroke-linejoin="round"/>' % line +
                star_path(318, 246, 11, light, ' stroke="%s" stroke-width="3"' % line))
    if key == "mint":  # a mint leaf pair
        return ('<g stroke="%s" stroke-width="7" stroke-linejoin="round" fill="url(#{P}label)">'
                '<path d="M290 292 C250 288 236 258 250 228 C276 236 294 258 290 292 Z"/>'
                '<path d="M290 292 C330 288 344 258 330 228 C304 236 286 258 290 292 Z"/></g>'
                '<path d="M290 290 L262 240 M290 290 L318 240" stroke="%s" stroke-width="3" '
                'fill="none" stroke-linecap="round"/>' % (line, line))
    if key == "choco":  # a caramel swirl button
        return ('<circle cx="290" cy="262" r="36" fill="url(#{P}label)" stroke="%s" '
                'stroke-width="7"/><path d="M290 262 m-4 0 a6 6 0 1 1 10 4 a14 14 0 1 1 -20 -14 '
                'a22 22 0 1 1 2 34" fill="none" stroke="%s" stroke-width="5" '
                'stroke-linecap="round"/>' % (line, line))
    return ('<path d="M290 300 C262 280 244 262 246 240 C248 220 274 214 290 234 C306 214 332 220 '
            '334 240 C336 262 318 280 290 300 Z" fill="url(#{P}label)" stroke="%s" stroke-width="8" '
            'stroke-linejoin="round"/>' % line)


def _lip_lights(key):
    """Night cups carry a string of warm lights along the near lip."""
    if key != "night":
        return ""
    out = []
    for i in range(9):
        t = (i + 0.5) / 9
        a = math.pi * t
        x = 290 - 259 * math.cos(a)
        y = 45.6 + 27.5 * math.sin(a)
        out.append('<circle cx="%.1f" cy="%.1f" r="13" fill="url(#{P}glow)"/>'
                   '<circle cx="%.1f" cy="%.1f" r="5" fill="#FFF6D0"/>' % (x, y, x, y))
    return "".join(out)


def cup_parts(key, prefix):
    """(defs, back, front) of the themed cup in its own 580 x 380 frame."""
    p = PALETTES[key]
    b_top, b_bottom, b_line, _ = p["body"]
    l_light, l_mid, l_dark, l_line = p["lip"]
    i_top, i_bottom = p["inside"]
    c_light, c_dark, c_edge = p["cream"]
    lab_light, lab_mid, _ = p["label"]
    defs = (
        '<linearGradient id="{P}body" x1="0" y1="45.6" x2="0" y2="380" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        '<linearGradient id="{P}shade" x1="0" y1="250" x2="0" y2="380" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="%s" stop-opacity="0"/><stop offset="1" stop-color="%s" '
        'stop-opacity="0.45"/></linearGradient>'
        '<radialGradient id="{P}gloss" cx="0.5" cy="0.5" r="0.5"><stop offset="0" '
        'stop-color="#FFFFFF" stop-opacity="0.55"/><stop offset="1" stop-color="#FFFFFF" '
        'stop-opacity="0"/></radialGradient>'
        '<linearGradient id="{P}cream" x1="0" y1="45.6" x2="0" y2="185.6" '
        'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="%s"/><stop offset="1" '
        'stop-color="%s"/></linearGradient>'
        '<linearGradient id="{P}lip" x1="0" y1="7.6" x2="0" y2="83.6" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/><stop offset="1" '
        'stop-color="%s"/></linearGradient>'
        '<linearGradient id="{P}inside" x1="0" y1="28.6" x2="0" y2="62.6" '
        'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="%s"/><stop offset="1" '
        'stop-color="%s"/></linearGradient>'
        '<linearGradient id="{P}label" x1="0" y1="214" x2="0" y2="300" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        '<radialGradient id="{P}glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" '
        'stop-color="#FFD98A" stop-opacity="0.9"/><stop offset="1" stop-color="#FFB347" '
        'stop-opacity="0"/></radialGradient>'
        '<clipPath id="{P}bodyClip"><path d="%s"/></clipPath>'
        '<g id="{P}creamShapes">%s</g>') % (
        b_top, b_bottom, p["shade"], p["shade"], c_light, c_dark, l_light, l_mid, l_dark, i_top,
        i_bottom, lab_light, lab_mid, BODY, CREAM_SHAPES)
    back = (
        '<g id="{P}back"><ellipse cx="290" cy="45.6" rx="276" ry="38" fill="url(#{P}lip)" '
        'stroke="%s" stroke-width="12"/><ellipse cx="290" cy="45.6" rx="242" ry="17" '
        'fill="url(#{P}inside)" stroke="%s" stroke-width="12"/><path d="M90 19.6 C150 14.6 210 13.6 '
        '260 13.6" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" '
        'opacity="0.6"/></g>') % (l_line, l_line)
    front = (
        '<g id="{P}front"><path d="%s" fill="url(#{P}body)"/><g clip-path="url(#{P}bodyClip)">%s'
        '<rect x="0" y="250" width="580" height="130" fill="url(#{P}shade)"/>'
        '<ellipse cx="112" cy="170" rx="22" ry="74" fill="url(#{P}gloss)" '
        'transform="rotate(-20 112 170)"/>'
        '<use href="#{P}creamShapes" fill="%s" stroke="%s" stroke-width="16"/>'
        '<use href="#{P}creamShapes" fill="url(#{P}cream)"/></g>'
        '<path d="%s" fill="none" stroke="%s" stroke-width="20" stroke-linejoin="round"/>%s'
        '<ellipse cx="266" cy="240" rx="8" ry="5" fill="#FFFFFF" opacity="0.8" '
        'transform="rotate(-35 266 240)"/>'
        '<path d="M14 45.6 A276 38 0 0 0 566 45.6 L532 45.6 A242 17 0 0 1 48 45.6 Z" '
        'fill="url(#{P}lip)"/><path d="M54 59.6 C94 75.6 140 81.6 200 81.6" fill="none" '
        'stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.7"/>'
        '<path d="M14 45.6 A276 38 0 0 0 566 45.6 M48 45.6 A242 17 0 0 0 532 45.6" fill="none" '
        'stroke="%s" stroke-width="12"/>%s</g>') % (
        BODY, _pattern(p["pattern"], p), c_edge, c_edge, BODY_LINE, b_line, _label(key, p), l_line,
        _lip_lights(key))
    return tuple(s.replace("{P}", prefix) for s in (defs, back, front))


def _doc(comment, w, h, defs, body, vb=None):
    vb = vb or (w, h)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- %s -->\n<svg xmlns="http://www.w3.org/2000/'
            'svg" width="%d" height="%d" viewBox="0 0 %s %s">\n<defs>%s</defs>\n%s\n</svg>\n') % (
        comment, w, h, vb[0], vb[1], defs, body)


# Cup frames: the cup at 292 px wide, 100 px per unit; its centre 31.466 px below the pivot, so a
# frame shown by the cup at the themed frame scale lines up with the cup picture.
CF_W, CF_H = 320, 512
CF_PPU = 100.0
CF_CUP_PX = 292.0
CF_CUP_CY = 412.0
CF_DROP = 25.0 * CF_CUP_PX / 232.0
CF_K = CF_CUP_PX / CUP_W
WORLD_PX = CF_CUP_PX / 3.25              # frame px per world unit
SEAT_Y = CF_CUP_CY - 0.73303664 * WORLD_PX
CREATURE_K = 2.2 * WORLD_PX / 240.0       # frame px per creature source px
CUP_BOTTOM = 370.0


def cup_frame(cup, creature_defs, creature_body, give, comment):
    defs, back, front = cup
    # The cup gives from its bottom: shorter and a touch wider, keeping its area.
    sy = give
    sx = 1 + (1 - give) * 0.5
    cx = CF_W / 2
    by = CF_CUP_CY + (CUP_BOTTOM - 190) * CF_K
    cup_m = "matrix(%.5f 0 0 %.5f %.3f %.3f)" % (
        CF_K * sx, CF_K * sy, cx - 290 * CF_K * sx, by - CUP_BOTTOM * CF_K * sy)
    # The seat rides with the cup's rim.
    seat_y = by - (by - SEAT_Y) * sy
    plimo_m = "matrix(%.5f 0 0 %.5f %.3f %.3f)" % (
        CREATURE_K, CREATURE_K, cx - 108 * CREATURE_K, seat_y - 361 * CREATURE_K)
    body = ('<g transform="%s">%s</g><g transform="%s">%s</g><g transform="%s">%s</g>') % (
        cup_m, back, plimo_m, creature_body, cup_m, front)
    pivot = (0.5, (CF_H - (CF_CUP_CY - CF_DROP)) / CF_H)
    return _doc(comment, CF_W, CF_H, defs + creature_defs, body), (CF_W, CF_H), CF_PPU, pivot


# Backdrop wall: 13 x 33.8 world units at 45 px a unit, repeating seamlessly top to bottom. It is
# taller than any phone's view is for its width, so three tiles always cover the screen.
WALL_W, WALL_H = 585, 1521
WALL_PPU = 45.0
WALL_ROWS = 26  # dot rows; even, so the staggered lattice meets itself across the seam
# Wallpaper colours per theme: ground (middle, edges), stripe, sprinkles, dots. Kept pale and low
# in contrast so that the creature, the cups and the hazards stand out in front of it.
WALLPAPER = {
    "strawberry": dict(ground=("#FFF4F6", "#FCE6EC"), stripe="#FFFAFB",
                       sprinkles=("#F7A8B8", "#BDEBD9", "#F2C230", "#E86F8A"), dot="#FBDDE5"),
    "choco": dict(ground=("#F1E1D2", "#E6CDB8"), stripe="#F7EBDF",
                  sprinkles=("#97354E", "#F2C230", "#6B4A3A", "#FFFEFD"), dot="#E4CCB6"),
    "mint": dict(ground=("#EAF9F2", "#D9F2E7"), stripe="#F4FCF8",
                 sprinkles=("#6B4A3A", "#F7A8B8", "#7FCFB2", "#F2C230"), dot="#CDEBDD"),
    "night": dict(ground=("#2F3A78", "#242E63"), stripe="#35428A",
                  sprinkles=("#FFE7A3", "#F4EEFF", "#F7A8B8", "#B9B4F0"), dot="#3A4790"),
}


def _wall(key):
    w = WALLPAPER[key]
    g0, g1 = w["ground"]
    rnd = random.Random("wall-" + key)
    body = ['<rect width="%d" height="%d" fill="url(#g)"/>' % (WALL_W, WALL_H)]
    for i in range(6):
        body.append('<rect x="%.1f" y="0" width="46" height="%d" fill="%s" opacity="0.8"/>'
                    % (24 + i * 97.5, WALL_H, w["stripe"]))
    step = WALL_H / float(WALL_ROWS)
    for row in range(WALL_ROWS):
        for col in range(7):
            x = col * 97.5 + (48.75 if row % 2 else 0) + 47
            body.append('<circle cx="%.1f" cy="%.1f" r="8" fill="%s"/>'
                        % (x % WALL_W, row * step + step / 2, w["dot"]))
    sprinkles = []
    for _ in range(60):
        x = rnd.uniform(10, WALL_W - 10)
        y = rnd.uniform(0, WALL_H)
        a = rnd.uniform(0, 180)
        c = rnd.choice(w["sprinkles"])
        if key == "night" and rnd.random() < 0.5:
            shape = star_path(0, 0, rnd.uniform(5, 8), c)
        else:
            shape = '<rect x="-8" y="-2.5" width="16" height="5" rx="2.5" fill="%s"/>' % c
        # Repeated across the top and bottom edges so the tile has no seam.
        for dy in (-WALL_H, 0, WALL_H):
            if -20 < y + dy < WALL_H + 20:
                sprinkles.append('<g transform="translate(%.1f %.1f) rotate(%.0f)">%s</g>'
                                 % (x, y + dy, a, shape))
    body.append('<g opacity="%s">%s</g>' % ("0.8" if key == "night" else "0.5",
                                            "".join(sprinkles)))
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>') % (g1, g0, g1)
    return _doc("Back wall of the shaft, %s theme: pale wallpaper with sprinkles; 13 x 33.8 "
                "world units, repeats seamlessly top to bottom." % key, WALL_W, WALL_H, defs,
                "\n".join(body))


def _sugar(key):
    # The falling rock as a sugar cube: a rounded cube, its lit top face and sparkling crystals.
    light, mid, line = PALETTES[key]["sugar"]
    rnd = random.Random("sugar-" + key)
    crystals = "".join('<rect x="%.1f" y="%.1f" width="7" height="7" rx="2" fill="#FFFFFF" '
                       'opacity="%.2f" transform="rotate(%d %.1f %.1f)"/>' % (
                           x, y, rnd.uniform(0.5, 0.9), rnd.randint(0, 90), x + 3.5, y + 3.5)
                       for x, y in ((rnd.uniform(36, 116), rnd.uniform(52, 118))
                                    for _ in range(14)))
    defs = ('<linearGradient id="f" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>') % (light, mid)
    body = ('<rect x="14" y="14" width="132" height="132" rx="30" fill="url(#f)" stroke="%s" '
            'stroke-width="9"/><path d="M30 44 Q30 28 46 28 L114 28 Q130 28 130 44 L130 48 L30 48 Z" '
            'fill="#FFFFFF" opacity="0.55"/>%s<ellipse cx="52" cy="38" rx="16" ry="5" '
            'fill="#FFFFFF" opacity="0.9"/><path d="M32 128 Q80 140 128 128" fill="none" stroke="%s" '
            'stroke-width="6" stroke-linecap="round" opacity="0.35"/>') % (line, crystals, line)
    return _doc("Falling rock as a sugar cube, %s theme; 1 x 1 world units." % key, 160, 160, defs,
                body)


def _cookie(key):
    # A round cookie with chips: the theme's platform.
    light, mid, line = PALETTES[key]["cookie"]
    chip = PALETTES[key]["shade"]
    rnd = random.Random("cookie-" + key)
    chips = "".join('<ellipse cx="%.1f" cy="%.1f" rx="9" ry="7" fill="%s" transform="rotate(%d %.1f '
                    '%.1f)"/>' % (x, y, chip, rnd.randint(0, 180), x, y)
                    for x, y in ((80 + r * math.cos(a), 80 + r * math.sin(a))
                                 for r, a in ((rnd.uniform(8, 44), rnd.uniform(0, 6.28))
                                              for _ in range(9))))
    defs = ('<radialGradient id="c" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>') % (light, mid)
    body = ('<circle cx="80" cy="80" r="66" fill="url(#c)" stroke="%s" stroke-width="9"/>%s'
            '<ellipse cx="56" cy="44" rx="20" ry="7" fill="#FFFFFF" opacity="0.45" '
            'transform="rotate(-25 56 44)"/>') % (line, chips)
    return _doc("Cookie platform, %s theme; 1 x 1 world units." % key, 160, 160, defs, body)


def _fork(key):
    # The laser emitter as a dessert fork lying on its side: handle at the wall, tines to the
    # right holding the candy lens the beam leaves from. Same frame as the plain emitter.
    light, mid, line = PALETTES[key]["fork"]
    defs = ('<linearGradient id="h" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            '<radialGradient id="l" cx="0.4" cy="0.35" r="0.7"><stop offset="0" '
            'stop-color="#FFD0C8"/><stop offset="0.45" stop-color="#FF5A45"/><stop offset="1" '
            'stop-color="#C8281C"/></radialGradient>'
            '<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FF9E33" '
            'stop-opacity="0.75"/><stop offset="1" stop-color="#FF2E1F" stop-opacity="0"/>'
            '</radialGradient>') % (light, mid)
    body = ('<rect x="6" y="22" width="40" height="52" rx="14" fill="%s" stroke="#3F2946" '
            'stroke-width="5"/>'
            '<path d="M30 34 Q30 22 44 22 L120 30 Q136 32 140 40 L140 56 Q136 64 120 66 L44 74 '
            'Q30 74 30 62 Z" fill="url(#h)" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
            '<path d="M138 26 L176 26 Q184 26 184 34 L184 62 Q184 70 176 70 L138 70 Z" fill="url(#h)" '
            'stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
            '<g fill="url(#h)" stroke="%s" stroke-width="5" stroke-linejoin="round">'
            '<rect x="178" y="14" width="40" height="12" rx="6"/>'
            '<rect x="178" y="70" width="40" height="12" rx="6"/></g>'
            '<circle cx="208" cy="48" r="30" fill="url(#g)"/>'
            '<circle cx="202" cy="48" r="17" fill="url(#l)" stroke="#97354E" stroke-width="5"/>'
            '<ellipse cx="80" cy="32" rx="30" ry="5" fill="#FFFFFF" opacity="0.6"/>'
            '<ellipse cx="197" cy="42" rx="6" ry="4" fill="#FFFFFF" opacity="0.85"/>') % (
        line, line, line, line)
    return _doc("Laser emitter as a dessert fork, %s theme; 1.45 x 0.6 world units, the lens "
                "faces right." % key, 232, 96, defs, body)


def theme_art(out, climb):
    for key in KEYS:
        defs, back, front = cup_parts(key, "t-")
        base = "%s/Themes/%s/" % (climb, key)
        out.sprite(base + "cup", _doc("Dessert cup, %s theme, seen from the front." % key, CUP_W,
                                      CUP_H, defs, back + front), (CUP_W, CUP_H), CUP_PPU,
                   (0.5, 0.5))
        out.sprite(base + "cup_front", _doc(
            "Front of the %s cup (body and near lip), drawn over a seated plimo." % key, CUP_W,
            CUP_H, defs, front), (CUP_W, CUP_H), CUP_PPU, (0.5, 0.5))
        out.sprite(base + "wall", _wall(key), (WALL_W, WALL_H), WALL_PPU, (0.5, 0.5))
        out.sprite(base + "sugar", _sugar(key), (160, 160), 160.0, (0.5, 0.5))
        out.sprite(base + "cookie", _cookie(key), (160, 160), 160.0, (0.5, 0.5))
        out.sprite(base + "fork", _fork(key), (232, 96), 160.0, (0.5, 0.5))
