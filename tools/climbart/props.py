"""Shared run props: the faces shown over the creature and the speed lines behind it."""

import themes

OUTLINE_INK = "#3F2946"


def _dizzy():
    # Three little stars circling on a tilted orbit, seen over the creature's head.
    # Big, bold stars: the face is shown small, a third of the creature's width.
    stars = [(44, 46, "#F2C230"), (156, 54, "#F7A8B8"), (100, 88, "#7FCFB2")]
    body = ['<ellipse cx="100" cy="64" rx="84" ry="30" fill="none" stroke="#FFFEFD" '
            'stroke-width="9" stroke-dasharray="20 12" stroke-linecap="round"/>']
    for x, y, c in stars:
        body.append(themes.star_path(x, y, 36, c, ' stroke="%s" stroke-width="6"' % OUTLINE_INK))
        body.append('<circle cx="%d" cy="%d" r="5" fill="#FFFFFF" opacity="0.8"/>' % (x - 7, y - 8))
    return themes._doc("Dizzy stars circling over a hurt plimo; shown 0.6 world units wide.", 200,
                       128, "", "".join(body))


def _surprised():
    # A cream bubble with a bold red mark, beside the creature's eyes.
    body = ('<path d="M60 10 C94 10 112 32 112 58 C112 86 92 104 64 106 L40 124 L44 100 '
            'C22 92 8 76 8 58 C8 30 28 10 60 10 Z" fill="#FFFEFD" stroke="#E0A45A" stroke-width="7" '
            'stroke-linejoin="round"/>'
            '<path d="M28 36 C34 26 44 21 54 20" fill="none" stroke="#FFFFFF" stroke-width="6" '
            'stroke-linecap="round"/>'
            '<rect x="51" y="28" width="18" height="44" rx="9" fill="#FF2E1F"/>'
            '<circle cx="60" cy="86" r="10" fill="#FF2E1F"/>')
    return themes._doc("Surprise mark beside the plimo when the hand comes close; shown 0.62 "
                       "world units wide.", 120, 130, "", body)


def _speed_lines():
    # Three cream streaks pointing 37 degrees up and right, fading toward their tails.
    defs = ('<linearGradient id="s" x1="0" y1="0" x2="1" y2="0"><stop offset="0" '
            'stop-color="#FFFFFF" stop-opacity="0"/><stop offset="0.7" stop-color="#FFFFFF" '
            'stop-opacity="0.9"/><stop offset="1" stop-color="#FFFEFD"/></linearGradient>'
            '<linearGradient id="e" x1="0" y1="0" x2="1" y2="0"><stop offset="0" '
            'stop-color="#6F93F2" stop-opacity="0"/><stop offset="1" stop-color="#6F93F2" '
            'stop-opacity="0.55"/></linearGradient>')
    streaks = [(-110, -40, 180, 16), (-90, 0, 210, 20), (-120, 40, 160, 14)]
    # A soft sky-blue rim lets the white streaks read on the palest walls too.
    body = "".join('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="url(#s)" '
                   'stroke="url(#e)" stroke-width="4"/>'
                   % (x, y - h // 2, w, h, h // 2) for x, y, w, h in streaks)
    return themes._doc("Speed lines behind the flying plimo; the streaks point 37 degrees up "
                       "and right.", 256, 256, defs,
                       '<g transform="translate(128 128) rotate(-37)">%s</g>' % body)


def shared_art(out, climb):
    out.sprite("PlimoLeap/Faces/dizzy", _dizzy(), (200, 128), 200.0, (0.5, 0.5))
    out.sprite("PlimoLeap/Faces/surprised", _surprised(), (120, 130), 120.0, (0.5, 0.5))
    out.sprite(climb + "/speed_lines", _speed_lines(), (256, 256), 256.0, (0.5, 0.5))
