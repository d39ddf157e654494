"""The plimo's jelly body bent into a pose.

A pose is a small set of numbers (vertical scale, bottom-heavy bulge, lean, sink, eye squint and
gaze); `Creature.draw` bends the look's own SVG source through the matching warp. Widths scale by
the inverse of the height, so the jelly keeps its area; the feet stay planted unless the pose
sinks them. Accessories ride on the head: the ones worn on the body bend with it, the ones on top
keep some of their own shape and lag a little behind the body (follow-through).
"""

import math
import re

from svgwarp import (GEOMETRY, IDENTITY, local, map_points, mat_apply, mat_mul, parse_transform,
                     path_d, refine, shape_of, load)

# Source frame of every look (216 x 408 px at 240 px per unit).
BASE_X = 108.0
BASE_Y = 400.0       # bottom of the jelly, where it stands
BODY_H = 274.0       # base to the top of the head
PIVOT = (108.0, 361.0)
EYE_Y = 262.0

# Looks: creature folder, source file, accessory group id, stiffness, the point it hangs on, and
# how far (degrees) a springy accessory swings back while the jelly leans into a pull.
LOOKS = [
    ("01_blue_goggles", "plimo_goggle", "goggles", 0.0, (108.0, 189.0), 0.0),
    ("02_pink_ribbon", "plimo_ribbon", "ribbon", 0.55, (146.0, 130.0), 10.0),
    ("03_green_headphones", "plimo_headphone", "headphones", 0.0, (108.0, 180.0), 0.0),
    ("04_yellow_cap", "plimo_cap", "cap", 0.0, (108.0, 180.0), 0.0),
    ("05_purple_star", "plimo_star", "star", 0.6, (108.0, 132.0), -40.0),
]


class Pose:
    def __init__(self, sy=1.0, bulge=0.0, lean=0.0, sink=0.0, squint=1.0, look=(0.0, 0.0),
                 lag=None, tilt=0.0, shake=0.0):
        self.sy = sy          # height factor (widths get 1 / sy)
        self.bulge = bulge    # > 0 pushes the mass to the base
        self.lean = lean      # sideways offset of the head top, as a share of the body height
        self.sink = sink      # the whole jelly moves down by this many source px
        self.squint = squint  # eye height factor
        self.look = look      # eye shift in source px
        self.lag = lag        # the pose the accessory still follows (None: this one)
        self.tilt = tilt      # extra accessory tilt in degrees
        self.shake = shake    # sideways jitter of the whole body in source px


def warp_fn(pose):
    sx = 1.0 / pose.sy

    def w(p):
        x, y = p
        v = (BASE_Y - y) / BODY_H
        vc = min(max(v, 0.0), 1.0)
        width = sx * (1 + pose.bulge * (0.5 - vc))
        bend = v * v if v <= 1 else 1 + 2 * (v - 1)
        if v < 0:
            bend = 0.0
        nx = BASE_X + (x - BASE_X) * width + pose.lean * BODY_H * pose.sy * bend + pose.shake
        ny = BASE_Y - (BASE_Y - y) * pose.sy + pose.sink
        return (nx, ny)

    return w


def jacobian(fn, a, h=0.5):
    px, py = fn((a[0] + h, a[1])), fn((a[0] - h, a[1]))
    qx, qy = fn((a[0], a[1] + h)), fn((a[0], a[1] - h))
    return ((px[0] - py[0]) / (2 * h), (px[1] - py[1]) / (2 * h),
            (qx[0] - qy[0]) / (2 * h), (qx[1] - qy[1]) / (2 * h))


def stiff_fn(pose, anchor, stiffness, swing=0.0):
    """Accessory warp: follows the body at its anchor, keeps part of its own shape."""
    body = warp_fn(pose)
    lagged = warp_fn(pose.lag or pose)
    a, b, c, d = jacobian(lagged, anchor)
    theta = math.atan2(b - c, a + d)
    cs, sn = math.cos(theta), math.sin(theta)
    # Symmetric part S = R^T J
    s00, s01 = cs * a + sn * b, cs * c + sn * d
    s10, s11 = -sn * a + cs * b, -sn * c + cs * d
    k = 1 - stiffness
    s00, s01, s10, s11 = 1 + k * (s00 - 1), k * s01, k * s10, 1 + k * (s11 - 1)
    t = theta + math.radians(pose.tilt + swing)
    cs, sn = math.cos(t), math.sin(t)
    m = (cs * s00 - sn * s10, sn * s00 + cs * s10, cs * s01 - sn * s11, sn * s01 + cs * s11)
    at = body(anchor)
    # The lagging pose also keeps the accessory a little higher or lower than the head now is.
    bob = lagged(anchor)[1] - at[1]
    at = (at[0], at[1] + 0.35 * bob)

    def f(p):
        dx, dy = p[0] - anchor[0], p[1] - anchor[1]
        return (at[0] + m[0] * dx + m[2] * dy, at[1] + m[1] * dx + m[3] * dy)

    return f


class Creature:
    def __init__(self, source_path, accessory, stiffness, anchor, swing=0.0):
        self.root = load(source_path)
        self.accessory = accessory
        self.stiffness = stiffness
        self.anchor = anchor
        self.swing = swing
        self.defs = {}
        for el in self.root.iter():
            if el.get("id"):
                self.defs[el.get("id")] = el

    def draw(self, pose, prefix, swing=0.0):
        """Returns (defs, drawing) as SVG text in the source's own coordinates; swing (0..1) is
        the share of the accessory's swing-back to apply."""
        body = warp_fn(pose)
        acc = body
        if self.stiffness > 0:
            acc = stiff_fn(pose, self.anchor, self.stiffness, self.swing * swing)
        out_defs = []
        out = []
        for child in self.root:
            tag = local(child.tag)
            if tag == "defs":
                for d in child:
                    out_defs.append(self._def(d, body, prefix))
            elif tag == "g":
                gid = child.get("id")
                fn = acc if gid == self.accessory else body
                out.append(self._element(child, IDENTITY, fn, prefix, gid == "face", pose))
        return "".join(d for d in out_defs if d), "".join(out)

    def _ref(self, value, prefix):
        return re.sub(r"url\(#([\w-]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), value)

    def _attrs(self, el, prefix, skip=GEOMETRY):
        parts = []
        for k, v in el.attrib.items():
            k = local(k)
            if k in skip or k == "id":
                continue
            parts.append('%s="%s"' % (k, self._ref(v, prefix)))
        return (" " + " ".join(parts)) if parts else ""

    def _def(self, el, fn, prefix):
        tag = local(el.tag)
        eid = el.get("id")
        if tag in ("radialGradient", "linearGradient"):
            attrs = dict((local(k), v) for k, v in el.attrib.items())
            if attrs.get("gradientUnits") == "userSpaceOnUse" and tag == "linearGradient":
                p1 = fn((float(attrs.get("x1", 0)) + BASE_X, float(attrs.get("y1", 0))))
                p2 = fn((float(attrs.get("x2", 0)) + BASE_X, float(attrs.get("y2", 0))))
                attrs["x1"], attrs["y1"] = "%.1f" % (p1[0] - BASE_X), "%.1f" % p1[1]
                attrs["x2"], attrs["y2"] = "%.1f" % (p2[0] - BASE_X), "%.1f" % p2[1]
            attrs["id"] = prefix + eid
            stops = "".join("<stop%s/>" % self._attrs(s, prefix, set()) for s in el)
            head = " ".join('%s="%s"' % kv for kv in attrs.items())
            return "<%s %s>%s</%s>" % (tag, head, stops, tag)
        if tag == "clipPath":
            inner = "".join(self._element(c, IDENTITY, fn, prefix, False, None) for c in el)
            return '<clipPath id="%s%s">%s</clipPath>' % (prefix, eid, inner)
        return ""  # shapes kept in defs are drawn through <use>

    def _element(self, el, m, fn, prefix, in_face, pose):
        tag = local(el.tag)
        if tag == "g":
            m2 = mat_mul(m, parse_transform(el.get("transform")))
            inner = "".join(self._element(c, m2, fn, prefix, in_face, pose) for c in el)
            return "<g%s>%s</g>" % (self._attrs(el, prefix), inner)
        if tag == "use":
            ref = (el.get("href") or el.get("{http://www.w3.org/1999/xlink}href"))[1:]
            target = self.defs[ref]
            m2 = mat_mul(m, parse_transform(el.get("transform")))
            shape = shape_of(target)
            attrs = self._attrs(target, prefix) + self._attrs(el, prefix)
            return self._path(shape, m2, fn, attrs)
        shape = shape_of(el)
        if shape is None:
            return ""
        m2 = mat_mul(m, parse_transform(el.get("transform")))
        if in_face and pose is not None and tag in ("ellipse", "circle"):
            cy = float(el.get("cy"))
            if 235 < cy < 290:  # the eyes and their lights
                eye = (1, 0, 0, pose.squint, pose.look[0], pose.look[1] + EYE_Y * (1 - pose.squint))
                m2 = mat_mul(eye, m2)
        return self._path(shape, m2, fn, self._attrs(el, prefix))

    def _path(self, shape, m, fn, attrs):
        pts = map_points(shape, lambda p: mat_apply(m, p))
        pts = refine(pts, 24.0)
        pts = map_points(pts, fn)
        return '<path d="%s"%s/>' % (path_d(pts), attrs)


def bounds(drawing, m=None):
    """Box of a posed drawing's outline points (control points included), optionally transformed."""
    xs, ys = [], []
    drawing = re.sub(r'<g clip-path="[^"]*">.*?</g>', "", drawing)  # clipped fills do not show
    for d in re.findall(r' d="([^"]*)"', drawing):
        nums = [float(v) for v in re.findall(r"-?\d+\.?\d*", d)]
        for x, y in zip(nums[0::2], nums[1::2]):
            if m is not None:
                x, y = mat_apply(m, (x, y))
            xs.append(x)
            ys.append(y)
    return min(xs), min(ys), max(xs), max(ys)
