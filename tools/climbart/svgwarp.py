"""Bends SVG drawings through a point warp.

Every shape (path, circle, ellipse, rect) is turned into cubic Bezier outlines, its own transform
is applied, and then each control point goes through the warp. Stroke widths stay as drawn, so
a squashed jelly keeps an even outline. Smooth warps are followed closely because the shapes are
cut into short Bezier pieces first.
"""

import math
import re
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
KAPPA = 0.5522847498

IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)


def mat_mul(m, n):
    """m after n (both SVG matrices a b c d e f)."""
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def mat_apply(m, p):
    a, b, c, d, e, f = m
    return (a * p[0] + c * p[1] + e, b * p[0] + d * p[1] + f)


def parse_transform(text):
    m = IDENTITY
    if not text:
        return m
    for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", text):
        v = [float(x) for x in re.split(r"[\s,]+", args.strip()) if x]
        if name == "translate":
            t = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif name == "scale":
            t = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        elif name == "rotate":
            r = math.radians(v[0])
            cs, sn = math.cos(r), math.sin(r)
            t = (cs, sn, -sn, cs, 0, 0)
            if len(v) == 3:
                t = mat_mul((1, 0, 0, 1, v[1], v[2]), mat_mul(t, (1, 0, 0, 1, -v[1], -v[2])))
        elif name == "matrix":
            t = tuple(v)
        else:
            raise ValueError("unsupported transform " + name)
        m = mat_mul(m, t)
    return m


# A subpath is (start point, [(c1, c2, end), ...], closed).

def _line(p, q):
    return ((p[0] + (q[0] - p[0]) / 3, p[1] + (q[1] - p[1]) / 3),
            (p[0] + 2 * (q[0] - p[0]) / 3, p[1] + 2 * (q[1] - p[1]) / 3), q)


def parse_path(d):
    tokens = re.findall(r"[MmLlHhVvCcSsQqTtZz]|-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?", d)
    subpaths = []
    cur = None
    pos = (0.0, 0.0)
    start = pos
    last_ctrl = None
    cmd = None
    i = 0

    def num():
        nonlocal i
        value = float(tokens[i])
        i += 1
        return value

    while i < len(tokens):
        t = tokens[i]
        if re.match(r"[A-Za-z]", t):
            cmd = t
            i += 1
            if cmd in "Zz":
                if cur is not None:
                    if math.dist(pos, start) > 1e-9:
                        cur[1].append(_line(pos, start))
                    subpaths.append((cur[0], cur[1], True))
                    cur = None
                pos = start
                last_ctrl = None
                continue
        rel = cmd.islower()
        base = pos if rel else (0.0, 0.0)
        op = cmd.upper()
        if op == "M":
            if cur is not None:
                subpaths.append((cur[0], cur[1], False))
            pos = (base[0] + num(), base[1] + num())
            start = pos
            cur = (pos, [])
            cmd = "l" if rel else "L"
            last_ctrl = None
        elif op == "L":
            q = (base[0] + num(), base[1] + num())
            cur[1].append(_line(pos, q))
            pos, last_ctrl = q, None
        elif op == "H":
            q = ((pos[0] if rel else 0) + num(), pos[1])
            cur[1].append(_line(pos, q))
            pos, last_ctrl = q, None
        elif op == "V":
            q = (pos[0], (pos[1] if rel else 0) + num())
            cur[1].append(_line(pos, q))
            pos, last_ctrl = q, None
        elif op == "C":
            c1 = (base[0] + num(), base[1] + num())
            c2 = (base[0] + num(), base[1] + num())
            q = (base[0] + num(), base[1] + num())
            cur[1].append((c1, c2, q))
            pos, last_ctrl = q, c2
        elif op == "S":
            c1 = (2 * pos[0] - last_ctrl[0], 2 * pos[1] - last_ctrl[1]) if last_ctrl else pos
            c2 = (base[0] + num(), base[1] + num())
            q = (base[0] + num(), base[1] + num())
            cur[1].append((c1, c2, q))
            pos, last_ctrl = q, c2
        elif op == "Q":
            k = (base[0] + num(), base[1] + num())
            q = (base[0] + num(), base[1] + num())
            c1 = (pos[0] + 2 / 3 * (k[0] - pos[0]), pos[1] + 2 / 3 * (k[1] - pos[1]))
            c2 = (q[0] + 2 / 3 * (k[0] - q[0]), q[1] + 2 / 3 * (k[1] - q[1]))
            cur[1].append((c1, c2, q))
            pos, last_ctrl = q, None
        else:
            raise ValueError("unsupported path command " + cmd)
    if cur is not None:
        subpaths.append((cur[0], cur[1], False))
    return subpaths


def ellipse_path(cx, cy, rx, ry):
    k = KAPPA
    p0 = (cx + rx, cy)
    segs = [((cx + rx, cy + k * ry), (cx + k * rx, cy + ry), (cx, cy + ry)),
            ((cx - k * rx, cy + ry), (cx - rx, cy + k * ry), (cx - rx, cy)),
            ((cx - rx, cy - k * ry), (cx - k * rx, cy - ry), (cx, cy - ry)),
            ((cx + k * rx, cy - ry), (cx + rx, cy - k * ry), (cx + rx, cy))]
    return [(p0, segs, True)]


def rect_path(x, y, w, h, rx, ry):
    rx = min(rx, w / 2)
    ry = min(ry, h / 2)
    k = 1 - KAPPA
    pts = []
    p0 = (x + rx, y)
    segs = []

    def go(q):
        segs.append(_line(segs[-1][2] if segs else p0, q))

    def corner(c1, c2, q):
        segs.append((c1, c2, q))

    go((x + w - rx, y))
    if rx > 0:
        corner((x + w - k * rx, y), (x + w, y + k * ry), (x + w, y + ry))
    go((x + w, y + h - ry))
    if rx > 0:
        corner((x + w, y + h - k * ry), (x + w - k * rx, y + h), (x + w - rx, y + h))
    go((x + rx, y + h))
    if rx > 0:
        corner((x + k * rx, y + h), (x, y + h - k * ry), (x, y + h - ry))
    go((x, y + ry))
    if rx > 0:
        corner((x, y + k * ry), (x + k * rx, y), (x + rx, y))
    del pts
    return [(p0, segs, True)]


def _split(seg, p0, t):
    (c1, c2, p3) = seg

    def lerp(a, b):
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

    a, b, c = lerp(p0, c1), lerp(c1, c2), lerp(c2, p3)
    d, e = lerp(a, b), lerp(b, c)
    f = lerp(d, e)
    return (a, d, f), (e, c, p3)


def refine(subpaths, max_len):
    """Cut long Bezier pieces so a curved warp is followed closely."""
    out = []
    for p0, segs, closed in subpaths:
        new = []
        prev = p0
        for seg in segs:
            length = math.dist(prev, seg[0]) + math.dist(seg[0], seg[1]) + math.dist(seg[1], seg[2])
            n = max(1, math.ceil(length / max_len))
            rest = seg
            start = prev
            for j in range(n, 1, -1):
                first, rest = _split(rest, start, 1 / j)
                new.append(first)
                start = first[2]
            new.append(rest)
            prev = seg[2]
        out.append((p0, new, closed))
    return out


def map_points(subpaths, fn):
    return [(fn(p0), [(fn(a), fn(b), fn(c)) for a, b, c in segs], closed)
            for p0, segs, closed in subpaths]


def fmt(v):
    s = "%.1f" % v
    return "0" if s in ("-0.0", "0.0") else s.rstrip("0").rstrip(".")


def path_d(subpaths):
    parts = []
    for p0, segs, closed in subpaths:
        parts.append("M%s %s" % (fmt(p0[0]), fmt(p0[1])))
        for a, b, c in segs:
            parts.append("C%s %s %s %s %s %s" % tuple(fmt(v) for v in (*a, *b, *c)))
        if closed:
            parts.append("Z")
    return "".join(parts)


GEOMETRY = {"d", "cx", "cy", "r", "rx", "ry", "x", "y", "width", "height", "transform", "href"}


def shape_of(el):
    tag = el.tag.split("}")[-1]
    g = lambda k, dflt=0.0: float(el.get(k, dflt))
    if tag == "path":
        return parse_path(el.get("d"))
    if tag == "circle":
        return ellipse_path(g("cx"), g("cy"), g("r"), g("r"))
    if tag == "ellipse":
        return ellipse_path(g("cx"), g("cy"), g("rx"), g("ry"))
    if tag == "rect":
        rx = el.get("rx")
        ry = el.get("ry")
        rxv = float(rx) if rx is not None else (float(ry) if ry is not None else 0.0)
        ryv = float(ry) if ry is not None else rxv
        return rect_path(g("x"), g("y"), g("width"), g("height"), rxv, ryv)
    return None


def load(path):
    ET.register_namespace("", SVG_NS)
    return ET.parse(path).getroot()


def local(tag):
    return tag.split("}")[-1]
