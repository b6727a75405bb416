#!/usr/bin/env python3
"""Draws the game as a desktop shows it, from the files an install puts in place.

Usage: tools/desktop_entry_picture.py [BUILD_DIR] [OUT_PNG]
       (default build/release and docs/screenshots/desktop-entry.png)

Installs BUILD_DIR into a temporary DESTDIR (prefix /usr), reads the installed desktop entry,
AppStream metadata and scalable icon, and renders two views with rsvg-convert: the entry in an
application menu (icon, Name, GenericName, the Comment as its tooltip) and the software
centre's tile (icon, name, summary, developer, version, categories). Only the frame's own words
(the menu's heading, the button) are written here: everything about the game comes from the
installed files, so the picture shows what a user would see.
"""

import base64
import configparser
import html
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

APP_ID = "org.factsprint.FactSprint"


def install(build, destdir):
    subprocess.run(["cmake", "--install", build, "--prefix", "/usr"], check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, DESTDIR=destdir))
    return os.path.join(destdir, "usr", "share")


def read_entry(share):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    with open(os.path.join(share, "applications", APP_ID + ".desktop"), encoding="utf-8") as f:
        entry.read_file(f)
    return entry["Desktop Entry"]


def read_metainfo(share):
    root = ET.parse(os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")).getroot()
    return {
        "name": root.findtext("name"),
        "summary": root.findtext("summary"),
        "developer": root.findtext("developer_name") or root.findtext("developer/name") or "",
        "categories": [c.text for c in root.iter("category")],
        "version": next((r.get("version") for r in root.iter("release")), ""),
    }


def icon_uri(share, name):
    with open(os.path.join(share, "icons", "hicolor", "scalable", "apps", name + ".svg"), "rb") as f:
        return "data:image/svg+xml;base64," + base64.b64encode(f.read()).decode()


def picture(entry, meta, icon):
    e = html.escape
    font = "font-family='DejaVu Sans, sans-serif'"
    chips, x = [], 420
    for c in meta["categories"]:
        w = 16 + 9 * len(c)
        chips.append(f"<rect x='{x}' y='332' width='{w}' height='30' rx='15' fill='#E8ECF4'/>"
                     f"<text x='{x + w / 2}' y='352' {font} font-size='15' fill='#3A4256' text-anchor='middle'>{e(c)}</text>")
        x += w + 10
    # The tooltip wraps as a menu's does.
    tip, line = [], ""
    for word in entry.get("Comment", "").split():
        if line and len(line) + 1 + len(word) > 30:
            tip.append(line)
            line = word
        else:
            line = (line + " " + word).strip()
    if line:
        tip.append(line)
    tspans = "".join(f"<tspan x='84' dy='{0 if i == 0 else 20}'>{e(t)}</tspan>" for i, t in enumerate(tip))
    return f"""<svg xmlns='http://www.w3.org/2000/svg' width='1200' height='400' viewBox='0 0 1200 400'>
  <rect width='1200' height='400' fill='#D9DEE7'/>
  <!-- An application menu: the category, a neighbour, the entry under the pointer, its tooltip. -->
  <rect x='30' y='30' width='330' height='340' rx='12' fill='#2E3440'/>
  <text x='54' y='70' {font} font-size='15' font-weight='bold' fill='#8F9BB3'>EDUCATION</text>
  <rect x='42' y='92' width='306' height='72' rx='8' fill='#4C566A'/>
  <image x='54' y='100' width='56' height='56' href='{icon}'/>
  <text x='124' y='124' {font} font-size='19' font-weight='bold' fill='#ECEFF4'>{e(entry["Name"])}</text>
  <text x='124' y='148' {font} font-size='14' fill='#C8D0E0'>{e(entry.get("GenericName", ""))}</text>
  <rect x='42' y='262' width='306' height='60' rx='8' fill='#3B4252' opacity='0.6'/>
  <rect x='54' y='272' width='40' height='40' rx='8' fill='#5E6A82'/>
  <rect x='108' y='284' width='150' height='14' rx='7' fill='#5E6A82'/>
  <rect x='70' y='170' width='282' height='{24 + 20 * len(tip)}' rx='6' fill='#FFFFE8' stroke='#B8B89A'/>
  <text x='84' y='196' {font} font-size='15' fill='#333'>{tspans}</text>
  <!-- The software centre's tile. -->
  <rect x='380' y='30' width='790' height='240' rx='16' fill='#FFFFFF'/>
  <image x='410' y='60' width='128' height='128' href='{icon}'/>
  <text x='566' y='104' {font} font-size='34' font-weight='bold' fill='#1F2430'>{e(meta["name"])}</text>
  <text x='566' y='142' {font} font-size='19' fill='#3A4256'>{e(meta["summary"])}</text>
  <text x='566' y='176' {font} font-size='15' fill='#6B7488'>{e(meta["developer"])}{(" · version " + e(meta["version"])) if meta["version"] else ""}</text>
  <rect x='566' y='204' width='150' height='40' rx='20' fill='#3584E4'/>
  <text x='641' y='230' {font} font-size='17' font-weight='bold' fill='#FFFFFF' text-anchor='middle'>Install</text>
  <text x='420' y='318' {font} font-size='15' fill='#3A4256'>Categories</text>
  {''.join(chips)}
</svg>"""


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "release")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "docs", "screenshots", "desktop-entry.png")
    with tempfile.TemporaryDirectory() as destdir:
        share = install(build, destdir)
        entry = read_entry(share)
        svg = picture(entry, read_metainfo(share), icon_uri(share, entry["Icon"]))
    subprocess.run(["rsvg-convert", "--format", "png", "--output", out], input=svg.encode(), check=True)
    print("wrote " + out)


if __name__ == "__main__":
    main()
