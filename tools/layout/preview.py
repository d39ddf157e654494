"""Draws each page of a layout export to an SVG and a PNG, roughly as the screen builder shows it.

A design aid only: panels as rounded gradient rectangles with their shadow layers, images from
the rasterised art (three-sliced where the node asks), texts in the game's faces at the snapped
sizes. The in-run overlays are drawn over the run's sky so their dims can be judged.
"""

import base64
import html
import os
import subprocess
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def snap(size):
    if size < 17.5:
        return 16
    if size < 20.5:
        return 19
    if size < 25:
        return 22
    if size < 32:
        return 28
    return round(size)


def colour(arr, opacity=1.0):
    if not arr or len(arr) < 3:
        arr = [1, 1, 1, 1]
    r, g, b = (max(0, min(255, round(c * 255))) for c in arr[:3])
    a = (arr[3] if len(arr) > 3 else 1) * opacity
    return f"rgb({r},{g},{b})", a


class Painter:
    def __init__(self, images, cache):
        self.images = images
        self.cache = cache
        self.defs = []
        self.body = []
        self.n = 0
        self.sizes = {}

    def uid(self):
        self.n += 1
        return f"p{self.n}"

    def png(self, key):
        out = os.path.join(self.cache, key + ".png")
        src = os.path.join(self.images, key + ".svg")
        meta = os.path.join(self.images, key + ".sprite.json")
        if not os.path.exists(src):
            return None, (1, 1)
        import json
        with open(meta) as f:
            w, h = json.load(f)["px"]
        if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(src):
            subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out, src], check=True)
        with open(out, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        return "data:image/png;base64," + data, (w, h)

    def rect(self, x, y, w, h, top, bottom, border, stroke, radius, opacity):
        if w <= 0 or h <= 0:
            return
        r = max(0, min(radius, min(w, h) / 2))
        e = max(0, min(stroke, min(w, h) / 2))
        if border and e > 0:
            bc, ba = colour(border, opacity)
            self.body.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{bc}" fill-opacity="{ba:.3f}"/>')
        tc, ta = colour(top, opacity) if top else ("rgb(0,0,0)", 0)
        bc2, ba2 = colour(bottom, opacity) if bottom else (tc, ta)
        gid = self.uid()
        self.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{tc}" '
                         f'stop-opacity="{ta:.3f}"/><stop offset="1" stop-color="{bc2}" stop-opacity="{ba2:.3f}"/></linearGradient>')
        ri = max(0, r - e)
        self.body.append(f'<rect x="{x + e}" y="{y + e}" width="{w - 2 * e}" height="{h - 2 * e}" rx="{ri}" fill="url(#{gid})"/>')

    def image(self, n, x, y, w, h):
        uri, (pw, ph) = self.png(n["asset"])
        if uri is None:
            self.body.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="magenta"/>')
            return
        op = n.get("opacity", 1)
        s = n.get("slice", 0)
        if s > 0:
            cap = s * h / ph
            cap = min(cap, w / 2)
            parts = [(0, s, x, cap), (s, pw - 2 * s, x + cap, w - 2 * cap), (pw - s, s, x + w - cap, cap)]
            for sx, sw, dx, dw in parts:
                if dw <= 0 or sw <= 0:
                    continue
                self.body.append(f'<svg x="{dx}" y="{y}" width="{dw}" height="{h}" viewBox="{sx} 0 {sw} {ph}" '
                                 f'preserveAspectRatio="none" opacity="{op}"><image href="{uri}" width="{pw}" height="{ph}"/></svg>')
            return
        aspect = "xMidYMid meet" if n.get("fit") else "none"
        self.body.append(f'<image href="{uri}" x="{x}" y="{y}" width="{w}" height="{h}" preserveAspectRatio="{aspect}" opacity="{op}"/>')

    def text(self, n):
        x, y, w, h = n.get("x", 0), n.get("y", 0), n.get("w", 0), n.get("h", 0)
        size = snap(n.get("size", 0))
        family = "Jua" if n.get("font") == "jua" else "NanumGothic"
        weight = "bold" if n.get("bold") else "normal"
        align = n.get("align", "")
        anchor, tx = ("middle", x + w / 2) if align == "CENTER" else ("end", x + w) if align == "RIGHT" else ("start", x)
        ty = y + h / 2 + size * 0.36
        op = n.get("opacity", 1)
        fc, fa = colour(n.get("top"), op)
        value = html.escape(n.get("text", ""))
        common = f'x="{tx}" y="{ty}" font-family="{family}" font-weight="{weight}" font-size="{size}" text-anchor="{anchor}"'
        for s in n.get("shadows", []) or []:
            sc, sa = colour(s.get("color"), 1)
            self.body.append(f'<text {common} dx="{s.get("x", 0)}" dy="{s.get("y", 0)}" fill="{sc}" fill-opacity="{sa}">{value}</text>')
        if n.get("stroke", 0) > 0 and n.get("border"):
            bc, ba = colour(n["border"], 1)
            self.body.append(f'<text {common} fill="{bc}" fill-opacity="{ba}" stroke="{bc}" stroke-opacity="{ba}" '
                             f'stroke-width="{2 * n["stroke"]}" stroke-linejoin="round">{value}</text>')
        fill = f'fill="{fc}" fill-opacity="{fa:.3f}"'
        if n.get("bottom") and n.get("top") and n["bottom"] != n["top"]:
            gid = self.uid()
            bc, ba = colour(n["bottom"], op)
            self.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0.2" stop-color="{fc}" '
                             f'stop-opacity="{fa}"/><stop offset="0.9" stop-color="{bc}" stop-opacity="{ba}"/></linearGradient>')
            fill = f'fill="url(#{gid})"'
        self.body.append(f'<text {common} {fill}>{value}</text>')

    def node(self, n):
        op = n.get("opacity", 1)
        is_text = n.get("type") == "TEXT"
        asset = n.get("asset")
        x, y, w, h = n.get("x", 0), n.get("y", 0), n.get("w", 0), n.get("h", 0)
        if asset and n.get("aw", 0) > 0:
            x, y, w, h = n["ax"], n["ay"], n["aw"], n["ah"]
        if not asset and not is_text:
            for s in n.get("shadows", []) or []:
                layers = 8 if s.get("blur", 0) > 0 else 1
                for k in range(layers, 0, -1):
                    b = s.get("blur", 0) * 0.1 * k
                    c = list(s.get("color") or [1, 1, 1, 1]) + ([1] if len(s.get("color") or []) == 3 else [])
                    c = c[:3] + [c[3] * op / (layers + 1)]
                    self.rect(x + s.get("x", 0) - b, y + s.get("y", 0) - b, w + 2 * b, h + 2 * b, c, None, None, 0,
                              b + n.get("radius", 0), 1)
        if asset:
            self.image(n, x, y, w, h)
        elif is_text:
            self.text(n)
        elif n.get("top") or n.get("border") or n.get("clip"):
            self.rect(x, y, w, h, n.get("top"), n.get("bottom"), n.get("border"), n.get("stroke", 0), n.get("radius", 0), op)
        for c in n.get("children", []) or []:
            self.node(c)


def fontconfig():
    """A font configuration that also knows the game's Jua face, when it has been fetched or baked."""
    dirs = [os.path.join(REPO, "tools", "third_party", "jua"),
            os.path.join(REPO, "build", "debug", "resources", "PlimoLeap", "Fonts")]
    conf = tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False)
    conf.write('<?xml version="1.0"?><fontconfig><include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
               + "".join(f"<dir>{d}</dir>" for d in dirs if os.path.isdir(d)) + "</fontconfig>")
    conf.close()
    env = dict(os.environ)
    env["FONTCONFIG_FILE"] = conf.name
    return env


def themed(node, theme):
    """The page as a theme other than the first one dresses it (the menus swap these layers' art)."""
    out = dict(node)
    swaps = {"background": "hud_bg", "counter": "hud_counter", "bottom/menu": "hud_bottom_menu"}
    if out.get("name") in swaps and out.get("asset"):
        out["asset"] = swaps[out["name"]] + "_" + theme
    if out.get("name") == "cupcake" and out.get("asset"):
        out.update(asset="hud_dessert_" + theme, fit=True)
        for a, b, d in (("x", "ax", -8.666667), ("y", "ay", -4.3333335)):
            out[a] += d
            out[b] += d
        out["w"] = out["aw"] = 93.4375
        out["h"] = out["ah"] = 77.458336
    if "children" in out:
        out["children"] = [themed(c, theme) for c in out["children"]]
    return out


def draw_all(layout, images, out_dir, theme=None):
    os.makedirs(out_dir, exist_ok=True)
    cache = os.path.join(out_dir, "png")
    os.makedirs(cache, exist_ok=True)
    env = fontconfig()
    for screen in layout["screens"]:
        p = Painter(images, cache)
        if screen["key"] in ("Hud/Pause", "Hud/Result"):
            sky = os.path.join(REPO, "resources", "PlimoLeap", "Climb", "backdrop.svg")
            with open(sky, "rb") as f:
                uri = "data:image/svg+xml;base64," + base64.b64encode(f.read()).decode()
            p.body.append(f'<image href="{uri}" x="0" y="0" width="390" height="844" preserveAspectRatio="none"/>')
        p.node(themed(screen["root"], theme) if theme else screen["root"])
        doc = ('<svg xmlns="http://www.w3.org/2000/svg" width="390" height="844" viewBox="0 0 390 844">'
               f'<defs>{"".join(p.defs)}</defs><rect width="390" height="844" fill="#333"/>{"".join(p.body)}</svg>')
        name = screen["key"].replace("/", "_")
        svg_path = os.path.join(out_dir, name + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(doc)
        subprocess.run(["rsvg-convert", "-w", "390", "-h", "844", "-o", os.path.join(out_dir, name + ".png"), svg_path],
                       check=True, env=env)
        print("preview:", os.path.join(out_dir, name + ".png"))
