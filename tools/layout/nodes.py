"""Small constructors for the layout export's nodes.

Every node carries absolute page coordinates (390 x 844, y down). Images always carry their
exported bounds (ax, ay, aw, ah), equal to x, y, w, h, so nodes that have children keep them
placed from the same corner. Only fields that differ from the format's defaults are written.
"""

FIELD_ORDER = ["id", "name", "type", "asset", "text", "align", "font", "x", "y", "w", "h",
               "ax", "ay", "aw", "ah", "opacity", "radius", "stroke", "size", "slice", "top",
               "bottom", "border", "bold", "radial", "clip", "fit", "shadows", "children"]


def rgba(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    rgb = [round(int(h[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)]
    return rgb + [round(alpha, 4)] if alpha < 1 else rgb


def shadow(y=5, blur=12, colour="#482A47", alpha=0.2, x=0):
    return {"x": x, "y": y, "blur": blur, "color": rgba(colour, alpha)}


def _node(kind, name, x, y, w, h, children=None, **fields):
    n = {"name": name, "type": kind, "x": x, "y": y, "w": w, "h": h}
    n.update({k: v for k, v in fields.items() if v is not None})
    if children:
        n["children"] = list(children)
    return n


def group(name, x, y, w, h, *children):
    return _node("FRAME", name, x, y, w, h, children)


def panel(name, x, y, w, h, top, bottom=None, border=None, stroke=None, radius=None,
          shadows=None, children=(), opacity=None, radial=None, clip=None):
    return _node("RECTANGLE", name, x, y, w, h, children, top=top, bottom=bottom, border=border,
                 stroke=stroke, radius=radius, shadows=shadows, opacity=opacity, radial=radial, clip=clip)


def image(name, asset, x, y, w, h, *children, slice=None, fit=None, opacity=None):
    return _node("RECTANGLE", name, x, y, w, h, children, asset=asset, ax=x, ay=y, aw=w, ah=h,
                 slice=slice, fit=fit, opacity=opacity)


def text(name, value, x, y, w, h, size, colour, font="jua", align="CENTER", outline=None,
         stroke=None, bottom=None, shadows=None, opacity=None):
    """font "jua" is the display face; "bold" the bold Korean body face; "regular" the plain one."""
    return _node("TEXT", name, x, y, w, h, None, text=value, align=align,
                 font="jua" if font == "jua" else None, bold=True if font == "bold" else None,
                 size=size, top=colour, bottom=bottom, border=outline,
                 stroke=stroke if outline else None, shadows=shadows, opacity=opacity)


def ordered(node):
    out = {k: node[k] for k in FIELD_ORDER if k in node}
    if "children" in out:
        out["children"] = [ordered(c) for c in out["children"]]
    return out


def number_ids(root, page_index):
    counter = [0]

    def visit(n):
        counter[0] += 1
        n["id"] = f"{page_index + 1}:{counter[0]}"
        for c in n.get("children", []):
            visit(c)

    visit(root)
    return root
