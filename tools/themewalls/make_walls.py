#!/usr/bin/env python3
"""Writes the run's wall backdrop for each theme from the sky backdrop.

Each theme keeps the backdrop's clouds and sparkles and recolours the sky, the cloud shade and
the glow to the theme's palette (strawberry cream, cocoa, mint, cotton-candy night), so the four
walls are one family. Output: resources/PlimoLeap/Climb/Themes/<key>/wall.svg with its sidecar.

    python3 tools/themewalls/make_walls.py          # write
    python3 tools/themewalls/make_walls.py --check  # fail when the committed walls differ
"""

import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CLIMB = ROOT / "resources/PlimoLeap/Climb"
SOURCE = CLIMB / "backdrop.svg"

# The backdrop's own colours, and each theme's stand-ins for them, in the same order: the sky's
# three stops, the cloud's two stops and the cloud shade.
SKY = ["#8CCCFF", "#A9DAFF", "#E2F2FF", "#FFFFFF", "#F2F8FF", "#C9E3FA"]
THEMES = {
    "strawberry": ["#FFB8CC", "#FFD3DF", "#FFF1F4", "#FFFFFF", "#FFF5F8", "#F9CBD8"],
    "choco": ["#B98463", "#D4A987", "#F3E2D0", "#FFF8F0", "#F6E6D6", "#C89A78"],
    "mint": ["#8EDCC4", "#B3EAD8", "#E6FAF2", "#FFFFFF", "#F0FBF6", "#B7E6D5"],
    "night": ["#3B3478", "#6A58A8", "#B69AD8", "#F4EEFF", "#DCD0F4", "#7E6CB8"],
}


def wall(key):
    svg = SOURCE.read_text(encoding="utf-8")
    for old, new in zip(SKY, THEMES[key]):
        svg = svg.replace(f'"{old}"', f'"{new}"')
    return svg.replace("<!-- Sky backdrop", f"<!-- The {key} theme's wall backdrop, recoloured from the sky backdrop", 1)


def main():
    check = "--check" in sys.argv[1:]
    sidecar = (CLIMB / "backdrop.sprite.json").read_text(encoding="utf-8")
    stale = []
    for key in THEMES:
        folder = CLIMB / "Themes" / key
        outputs = {folder / "wall.svg": wall(key), folder / "wall.sprite.json": sidecar}
        for path, text in outputs.items():
            if check:
                if not path.exists() or path.read_text(encoding="utf-8") != text:
                    stale.append(path)
                continue
            folder.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("stale theme walls: " + ", ".join(str(p.relative_to(ROOT)) for p in stale))
        return 1
    return 0


if __name__ == "__main__":
    json.loads((CLIMB / "backdrop.sprite.json").read_text(encoding="utf-8"))
    sys.exit(main())
