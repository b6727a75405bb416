#!/usr/bin/env python3
"""Lays out the page beside the built factsprint.js/.wasm/.data: the shell (index.html, manifest,
icon), the fonts, and the service worker with the list of every file to keep offline and a
stamp of their contents.

    assemble_page.py PAGE_DIR SHELL_DIR CONTENT_DIR FONT_DIR
"""
import hashlib
import os
import shutil
import subprocess
import sys

page, shell, content, fonts = sys.argv[1:5]
here = os.path.dirname(os.path.abspath(__file__))
for name in ("manifest.webmanifest", "icon.svg"):
    shutil.copyfile(os.path.join(shell, name), os.path.join(page, name))
subprocess.run([sys.executable, os.path.join(here, "make_fonts.py"), content, fonts, os.path.join(page, "fonts")],
               check=True)
# The faces are asked for as the page's head is read, beside the game's own files, rather than
# once the stylesheet has come.
faces = sorted(f for f in os.listdir(os.path.join(page, "fonts")) if f.endswith((".woff2", ".ttf")))
preloads = "\n".join('<link rel="preload" href="fonts/%s" as="font" type="font/%s" crossorigin>'
                      % (f, "woff2" if f.endswith(".woff2") else "ttf") for f in faces)
with open(os.path.join(shell, "index.html"), encoding="utf-8") as f:
    index = f.read()
with open(os.path.join(page, "index.html"), "w", encoding="utf-8") as f:
    f.write(index.replace("<!--@FS_FONT_PRELOADS-->", preloads))

files = ["index.html", "manifest.webmanifest", "icon.svg", "factsprint.js", "factsprint.wasm", "factsprint.data"]
files += sorted("fonts/" + f for f in os.listdir(os.path.join(page, "fonts")))
stamp = hashlib.sha256()
for name in files:
    with open(os.path.join(page, name), "rb") as f:
        stamp.update(f.read())
with open(os.path.join(shell, "sw.js"), encoding="utf-8") as f:
    worker = f.read()
worker = worker.replace("@FS_BUILD_STAMP@", stamp.hexdigest()[:16])
# "./" is the page itself, as a visit asks for it.
worker = worker.replace("@FS_FILES@", ", ".join("'./%s'" % n for n in [""] + files))
with open(os.path.join(page, "sw.js"), "w", encoding="utf-8") as f:
    f.write(worker)
