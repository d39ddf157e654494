"""The kitchen fan that takes the sliding saw's place in the run: blades, hub, housing, streaks.

Each piece keeps the frame, size and pivot of the saw piece it replaces, so the fan shows at
exactly the saw's size and the blade's hurting circle stays where the picture is.
"""

import math

import themes

BLADES = 5
BLADE_PX = 256          # 1 x 1 world unit at the blade's size 1, spinning about its centre
HUB_PX = 96             # 1 x 1 world unit; the saw scales it to its share of the blade
COVER_PX = (317, 256)   # 1.24 x 1 world units at ppu 256
LINES_PX = (128, 205)   # 0.5 x 0.8 world units at ppu 256
COVER_RISE = 0.092      # the housing's centre sits this share of the blade above its centre
LINES_OFFSET = (0.887, -0.031)

STEEL = ("#F2F8F6", "#C5D9D3", "#93AFA7")
STEEL_LINE = "#587A71"
CREAM = "#FFFEFD"
MINT_EDGE = "#5FAF92"


def _n(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def _polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def _path(points):
    return "M" + " L".join("%s %s" % (_n(x), _n(y)) for x, y in points) + " Z"


ROOT, TIP, SWEEP, HALF = 24.0, 110.0, -30.0, 30.0


def _blade_at(turn, t):
    # Radius, centre angle and angular half-width of a blade a share t of the way out.
    return (ROOT + (TIP - ROOT) * t, turn + SWEEP * t * t,
            HALF * math.sin(math.pi * (0.1 + 0.72 * t)) + 3.0)


def _blade_outline(c, turn):
    # A swept paddle, narrow at the hub and widest half way out, its rounded tip trailing the
    # spin (the fan turns clockwise on screen) like a whisk's wire loop seen end on.
    steps = 18
    lead, trail = [], []
    for k in range(steps + 1):
        r, mid, w = _blade_at(turn, k / steps)
        lead.append(_polar(c, c, r, mid + w))
        trail.append(_polar(c, c, r, mid - w))
    _, end, w_end = _blade_at(turn, 1.0)
    cap = [_polar(c, c, TIP + 9.0 * math.sin(math.pi * k / 8), end + w_end - 2 * w_end * k / 8)
           for k in range(1, 8)]
    return lead + cap + trail[::-1]


def _blades():
    c = BLADE_PX / 2
    defs = ('<radialGradient id="f-steel" cx="0.36" cy="0.32" r="0.8"><stop offset="0" '
            'stop-color="%s"/><stop offset="0.55" stop-color="%s"/><stop offset="1" '
            'stop-color="%s"/></radialGradient>'
            '<radialGradient id="f-blur" cx="0.5" cy="0.5" r="0.5"><stop offset="0.3" '
            'stop-color="%s" stop-opacity="0"/><stop offset="0.85" stop-color="%s" '
            'stop-opacity="0.42"/><stop offset="1" stop-color="%s" stop-opacity="0.6"/>'
            '</radialGradient>') % (STEEL + (CREAM, CREAM, "#BDEBD9"))
    body = []
    # The blur of the turning blades: a pale disc with a thin rim, so the whole hurting
    # circle reads as the fan even between the blades.
    body.append('<circle cx="%s" cy="%s" r="118" fill="url(#f-blur)" stroke="%s" '
                'stroke-width="4" stroke-opacity="0.7"/>' % (_n(c), _n(c), MINT_EDGE))
    for k in range(BLADES):
        turn = -90 + 360.0 * k / BLADES
        # A cream streak trails each blade along the rim.
        a0, a1 = turn + 6, turn + 44
        (x0, y0), (x1, y1) = _polar(c, c, 100, a0), _polar(c, c, 100, a1)
        body.append('<path d="M%s %s A100 100 0 0 1 %s %s" fill="none" stroke="%s" '
                    'stroke-width="9" stroke-linecap="round" opacity="0.75"/>' % (
                        _n(x0), _n(y0), _n(x1), _n(y1), CREAM))
    for k in range(BLADES):
        turn = -90 + 360.0 * k / BLADES
        body.append('<path d="%s" fill="url(#f-steel)" stroke="%s" stroke-width="10" '
                    'stroke-linejoin="round"/>' % (_path(_blade_outline(c, turn)), STEEL_LINE))
        # The sharp leading edge catches the light.
        edge = []
        for t in (0.3 + 0.6 * i / 8 for i in range(9)):
            r, mid, w = _blade_at(turn, t)
            edge.append(_polar(c, c, r, mid + 0.55 * w))
        body.append('<path d="M%s" fill="none" stroke="#FFFFFF" stroke-width="5" '
                    'stroke-linecap="round" stroke-linejoin="round" opacity="0.85"/>' %
                    " L".join("%s %s" % (_n(x), _n(y)) for x, y in edge))
    body.append('<circle cx="%s" cy="%s" r="34" fill="%s" stroke="%s" stroke-width="8"/>' % (
        _n(c), _n(c), STEEL[1], STEEL_LINE))
    return themes._doc("Fan blades: five swept mint-steel blades over the pale blur of their "
                       "turning; 1 x 1 world unit, spinning clockwise about its centre.",
                       BLADE_PX, BLADE_PX, defs, "".join(body))


def _hub():
    c = HUB_PX / 2
    defs = ('<radialGradient id="f-cap" cx="0.36" cy="0.32" r="0.75"><stop offset="0" '
            'stop-color="#FFFFFF"/><stop offset="0.55" stop-color="#FFF6E9"/><stop offset="1" '
            'stop-color="#F2D7B8"/></radialGradient>'
            '<radialGradient id="f-cherry" cx="0.38" cy="0.34" r="0.7"><stop offset="0" '
            'stop-color="#FFB3C2"/><stop offset="0.6" stop-color="#E86F8A"/><stop offset="1" '
            'stop-color="#97354E"/></radialGradient>')
    # A cream cap piped in a swirl, so its turning shows, with a cherry on the axle.
    swirl = []
    for k in range(3):
        turn = 120.0 * k
        pts = [_polar(c, c, 12 + 22 * t, turn + 150 * t) for t in (i / 10 for i in range(11))]
        swirl.append('<path d="M%s" fill="none" stroke="#E0A45A" stroke-width="5" '
                     'stroke-linecap="round" stroke-linejoin="round"/>' %
                     " L".join("%s %s" % (_n(x), _n(y)) for x, y in pts))
    body = ('<circle cx="48" cy="48" r="43" fill="url(#f-cap)" stroke="#C98F5A" '
            'stroke-width="6"/>%s'
            '<circle cx="48" cy="48" r="13" fill="url(#f-cherry)" stroke="#97354E" '
            'stroke-width="4"/>'
            '<ellipse cx="44" cy="43" rx="4.5" ry="3" fill="#FFFFFF" opacity="0.85"/>'
            '<ellipse cx="31" cy="26" rx="12" ry="6" fill="#FFFFFF" opacity="0.6" '
            'transform="rotate(-35 31 26)"/>') % "".join(swirl)
    return themes._doc("Fan hub: a cream cap piped in a caramel swirl with a cherry on the axle; "
                       "it turns with the blades. 1 x 1 world unit, centred.", HUB_PX, HUB_PX,
                       defs, body)


def _cover():
    w, h = COVER_PX
    cx, cy = w / 2, h / 2 + COVER_RISE * h   # the blades' centre in the housing's frame
    defs = ('<linearGradient id="f-house" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
            'stop-color="#FCD3DC"/><stop offset="0.5" stop-color="#F7A8B8"/><stop offset="1" '
            'stop-color="#E86F8A"/></linearGradient>'
            '<radialGradient id="f-shine" cx="0.5" cy="0.5" r="0.5"><stop offset="0" '
            'stop-color="#FFFFFF" stop-opacity="0.9"/><stop offset="1" stop-color="#FFFFFF" '
            'stop-opacity="0"/></radialGradient>')
    # The housing: a rounded strawberry hood over the blades' top, open below where they cut.
    outer = 142.0
    hood = ('M%s 200 L%s %s A%s %s 0 0 1 %s %s L%s 200 C%s 214 %s 222 %s 218 L%s 210 '
            'A%s %s 0 0 0 %s 210 L%s 218 C%s 222 %s 214 %s 200 Z') % (
        _n(cx - outer), _n(cx - outer), _n(cy), _n(outer), _n(outer), _n(cx + outer), _n(cy),
        _n(cx + outer), _n(cx + outer), _n(cx + outer - 12), _n(cx + outer - 25),
        _n(cx + outer - 47), _n(outer - 50), _n(outer - 50), _n(cx - outer + 47),
        _n(cx - outer + 25), _n(cx - outer + 12), _n(cx - outer), _n(cx - outer))
    ribs = []
    # Cream grille ribs fanning out from the blades' centre across the hood's rim.
    for k in range(9):
        a = -180 + 22.5 * (k - 4) + 90
        (x0, y0), (x1, y1) = _polar(cx, cy, outer - 30, a), _polar(cx, cy, outer - 9, a)
        ribs.append('<path d="M%s %s L%s %s"/>' % (_n(x0), _n(y0), _n(x1), _n(y1)))
    body = ('<path d="%s" fill="url(#f-house)" stroke="#C24E6C" stroke-width="12" '
            'stroke-linejoin="round"/>'
            '<g fill="none" stroke="#FFF6E9" stroke-width="7" stroke-linecap="round" '
            'opacity="0.9">%s</g>'
            '<circle cx="%s" cy="196" r="9" fill="#F2C230" stroke="#B7782F" stroke-width="4"/>'
            '<circle cx="%s" cy="196" r="9" fill="#F2C230" stroke="#B7782F" stroke-width="4"/>'
            '<ellipse cx="90" cy="40" rx="38" ry="10" fill="url(#f-shine)" '
            'transform="rotate(-30 90 40)"/>') % (
        hood, "".join(ribs), _n(cx - outer + 24), _n(cx + outer - 24))
    return themes._doc("Fan housing: a strawberry hood with cream grille ribs over the blades' "
                       "top, drawn behind them; 1.24 x 1 world units at the blade's size 1, its "
                       "centre 0.092 of the blade above the blades' centre.", w, h, defs, body)


def _lines():
    w, h = LINES_PX
    # The blades' centre in the streaks' frame: the streaks sit beside the fan's right side.
    cx = w / 2 - LINES_OFFSET[0] * BLADE_PX
    cy = h / 2 + LINES_OFFSET[1] * BLADE_PX
    defs = ('<linearGradient id="f-tail" x1="0" y1="0" x2="0" y2="%d" '
            'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="%s" stop-opacity="0"/>'
            '<stop offset="0.6" stop-color="%s" stop-opacity="0.9"/><stop offset="1" '
            'stop-color="%s"/></linearGradient>'
            '<linearGradient id="f-rim" x1="0" y1="0" x2="0" y2="%d" '
            'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="%s" stop-opacity="0"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0.95"/></linearGradient>') % (
        h, CREAM, CREAM, CREAM, h, MINT_EDGE, MINT_EDGE)
    # Arcs round the fan's centre, heads low: the right side of a clockwise fan moves down.
    arcs = [(180, -12, 12, 12), (204, -19, 17, 10), (228, -20, 21, 8)]
    body = []
    for r, a0, a1, width in arcs:
        (x0, y0), (x1, y1) = _polar(cx, cy, r, a0), _polar(cx, cy, r, a1)
        d = "M%s %s A%s %s 0 0 1 %s %s" % (_n(x0), _n(y0), r, r, _n(x1), _n(y1))
        body.append('<path d="%s" fill="none" stroke="url(#f-rim)" stroke-width="%d" '
                    'stroke-linecap="round"/>' % (d, width + 6))
        body.append('<path d="%s" fill="none" stroke="url(#f-tail)" stroke-width="%d" '
                    'stroke-linecap="round"/>' % (d, width))
    return themes._doc("Fan motion lines: three cream streaks curving round the fan just beside "
                       "its right side; 0.5 x 0.8 world units at the blade's size 1.", w, h, defs,
                       "".join(body))


def fan_art(out, climb):
    out.sprite(climb + "/fan_blades", _blades(), (BLADE_PX, BLADE_PX), 256.0, (0.5, 0.5))
    out.sprite(climb + "/fan_hub", _hub(), (HUB_PX, HUB_PX), 96.0, (0.5, 0.5))
    out.sprite(climb + "/fan_cover", _cover(), COVER_PX, 256.0, (0.5, 0.5))
    out.sprite(climb + "/fan_lines", _lines(), LINES_PX, 256.0, (0.5, 0.5))
