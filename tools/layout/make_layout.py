#!/usr/bin/env python3
"""Writes the designed screens' layout export and their layout art.

  tools/layout/make_layout.py            write resources/PlimoLeap/Figma/Layout.json and Images/
  tools/layout/make_layout.py --check    exit 1 when the committed files differ from the output
  tools/layout/make_layout.py --preview DIR
                                         also draw each page to DIR/<page>.svg and .png (needs
                                         rsvg-convert), to look at a design before it is built;
                                         --theme KEY draws the menus dressed in another theme

The pages are described in pages.py, the art in art.py. Python 3 standard library only.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

import art  # noqa: E402
import nodes  # noqa: E402
import pages  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
FIGMA = os.path.join(REPO, "resources", "PlimoLeap", "Figma")
LAYOUT = os.path.join(FIGMA, "Layout.json")
IMAGES = os.path.join(FIGMA, "Images")


def layout_text():
    screens = []
    for index, p in enumerate(pages.all_pages()):
        root = nodes.ordered(nodes.number_ids(p["root"], index))
        screens.append({"key": p["key"], "root": root})
    return json.dumps({"screens": screens}, ensure_ascii=False, indent=1) + "\n"


def expected_files():
    """Every generated file, relative to resources/PlimoLeap/Figma, with its text."""
    files = {"Layout.json": layout_text()}
    for key, (text, w, h) in art.catalogue(REPO).items():
        files[f"Images/{key}.svg"] = text
        files[f"Images/{key}.sprite.json"] = json.dumps({"px": [w, h], "ppu": 100, "pivot": [0.5, 0.5]}) + "\n"
    return files


def check(files):
    problems = []
    for rel, text in sorted(files.items()):
        path = os.path.join(FIGMA, rel)
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    problems.append(f"differs: {rel}")
        except OSError:
            problems.append(f"missing: {rel}")
    if os.path.isdir(IMAGES):
        for name in sorted(os.listdir(IMAGES)):
            if f"Images/{name}" not in files:
                problems.append(f"not generated: Images/{name}")
    return problems


def write(files):
    os.makedirs(IMAGES, exist_ok=True)
    for name in os.listdir(IMAGES):
        if f"Images/{name}" not in files:
            os.remove(os.path.join(IMAGES, name))
    for rel, text in files.items():
        path = os.path.join(FIGMA, rel)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--preview", metavar="DIR")
    parser.add_argument("--theme", help="with --preview: draw the menus in this theme (choco, mint, night)")
    args = parser.parse_args()
    files = expected_files()
    if args.check:
        problems = check(files)
        for p in problems:
            print("make_layout:", p, file=sys.stderr)
        if problems:
            print("make_layout: run tools/layout/make_layout.py to regenerate", file=sys.stderr)
            return 1
        return 0
    write(files)
    if args.preview:
        import preview
        preview.draw_all(json.loads(files["Layout.json"]), IMAGES, args.preview, args.theme)
    return 0


if __name__ == "__main__":
    sys.exit(main())
