#!/usr/bin/env python3
"""Writes the run's wall backdrop for each theme.

The walls are tiled endlessly behind the shaft, so they repeat seamlessly top to bottom; they are
drawn by the climb art generator (tools/climbart/themes.py) with the rest of the themed run art,
and this script writes or checks just the four walls from it.
Output: resources/PlimoLeap/Climb/Themes/<key>/wall.svg with its sidecar.

    python3 tools/themewalls/make_walls.py          # write
    python3 tools/themewalls/make_walls.py --check  # fail when the committed walls differ
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "climbart"))

import climbart  # noqa: E402
import themes  # noqa: E402


def walls():
    out = climbart.Output()
    themes.theme_art(out, climbart.CLIMB)
    return {rel: text for rel, text in out.files.items() if "/wall." in rel}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, text in sorted(walls().items()):
        path = ROOT / "resources" / rel
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    if stale:
        print("stale theme walls: " + ", ".join(str(p.relative_to(ROOT)) for p in stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
