#!/usr/bin/env python3
"""Puts the page's Andika faces in OUT: subset to the characters the game's texts use (and the
Latin letters a player may type) as WOFF2 when fontTools and brotli are at hand, else the TTFs
as they are. Writes fonts.css with the @font-face rules for whichever it made.

    make_fonts.py CONTENT_DIR FONT_DIR OUT_DIR
"""
import glob
import json
import os
import shutil
import sys

FACES = [("Andika-Regular", "normal", "normal"), ("Andika-Bold", "bold", "normal"),
         ("Andika-Italic", "normal", "italic"), ("Andika-BoldItalic", "bold", "italic")]
# Printable ASCII, Latin-1 and Latin Extended-A (the six languages and names typed in), general
# punctuation, and the signs of the prompts.
RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x203A), (0x2212, 0x2212), (0x2022, 0x2022)]


def content_characters(content):
    found = set()

    def walk(value):
        if isinstance(value, str):
            found.update(value)
        elif isinstance(value, dict):
            for k, v in value.items():
                walk(k)
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)

    for name in glob.glob(os.path.join(content, "**", "*.json"), recursive=True):
        with open(name, encoding="utf-8") as f:
            walk(json.load(f))
    return {c for c in found if ord(c) >= 0x20}


def main():
    import logging
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    content, fonts, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    chars = content_characters(content)
    for lo, hi in RANGES:
        chars.update(chr(c) for c in range(lo, hi + 1))
    try:
        from fontTools import subset
        import brotli  # noqa: F401  (WOFF2 needs it)
        woff2 = True
    except ImportError:
        woff2 = False
    rules = []
    for name, weight, style in FACES:
        source = os.path.join(fonts, name + ".ttf")
        if not os.path.exists(source):
            continue
        if woff2:
            target = name + ".woff2"
            options = subset.Options()
            options.flavor = "woff2"
            options.layout_features = ["*"]
            font = subset.load_font(source, options)
            subsetter = subset.Subsetter(options)
            subsetter.populate(text="".join(sorted(chars)))
            subsetter.subset(font)
            subset.save_font(font, os.path.join(out, target), options)
            kind = "woff2"
        else:
            target = name + ".ttf"
            shutil.copyfile(source, os.path.join(out, target))
            kind = "truetype"
        # Relative to the stylesheet, which sits beside the faces.
        rules.append("@font-face { font-family: Andika; src: url(%s) format('%s'); font-weight: %s; "
                     "font-style: %s; font-display: block; }" % (target, kind, weight, style))
    if not rules:
        sys.exit("make_fonts.py: no Andika face in " + fonts)
    with open(os.path.join(out, "fonts.css"), "w", encoding="utf-8") as f:
        f.write("\n".join(rules) + "\n")


if __name__ == "__main__":
    main()
