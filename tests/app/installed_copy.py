#!/usr/bin/env python3
"""Installs the build into a temporary DESTDIR and checks the installed copy as a user gets it.

Usage: installed_copy.py CMAKE BUILD_DIR WORK_DIR [DESKTOP_FILE_VALIDATE] [APPSTREAMCLI]

The layout (program, content, desktop entry, icons, metainfo, manual page, copyright notes), a
round played by the installed program from another working folder with no content named (so it
must find its own), --content still taking precedence, the versions the metadata gives, and the
desktop entry and metainfo through their validators (a validator given as "" is skipped).
"""

import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(__file__))
from round_end_to_end import FAILURES, check  # noqa: E402

APP_ID = "org.factsprint.FactSprint"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def read_text(path):
    """A file's text, gunzipped when it is compressed (man pages and changelogs may be)."""
    if path.endswith(".gz"):
        with gzip.open(path, "rt", encoding="utf-8") as f:
            return f.read()
    with open(path, encoding="utf-8") as f:
        return f.read()


def one_of(folder, name):
    """FOLDER/NAME or FOLDER/NAME.gz, whichever is installed."""
    for candidate in (name, name + ".gz"):
        path = os.path.join(folder, candidate)
        if os.path.isfile(path):
            return path
    return None


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def clean_env(home):
    """The environment of a user who has never run the game and named no content folder."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("FACTSPRINT_", "XDG_"))}
    env.update(HOME=home, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return env


def check_layout(usr):
    binary = os.path.join(usr, "bin", "factsprint")
    check(os.access(binary, os.X_OK), "bin/factsprint is installed and executable")
    content = os.path.join(usr, "share", "factsprint")
    for part in ("gamemodes", "strings", "sounds", "art", "languages.json"):
        check(os.path.exists(os.path.join(content, part)), "share/factsprint/" + part + " is installed")
    share = os.path.join(usr, "share")
    check(os.path.isfile(os.path.join(share, "icons", "hicolor", "scalable", "apps", APP_ID + ".svg")),
          "the scalable icon is installed")
    for size in ICON_SIZES:
        png = os.path.join(share, "icons", "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
        if check(os.path.isfile(png), "the %d px icon is installed" % size):
            check(png_size(png) == (size, size), "the %d px icon is %d px square: %s" % (size, size, png_size(png)))
    check(one_of(os.path.join(share, "man", "man6"), "factsprint.6") is not None, "the manual page is installed")
    doc = os.path.join(share, "doc", "factsprint")
    check(os.path.isfile(os.path.join(doc, "automation.md")), "the automation protocol's description is installed")
    copyright_file = os.path.join(doc, "copyright")
    if check(os.path.isfile(copyright_file), "the copyright notes are installed"):
        notes = read_text(copyright_file)
        check("Andika" in notes and "SIL Open Font License" in notes, "the copyright notes name the font's licence")
    return binary


def check_metadata(usr, version):
    share = os.path.join(usr, "share")
    desktop = os.path.join(share, "applications", APP_ID + ".desktop")
    entry = {}
    if check(os.path.isfile(desktop), "the desktop entry is installed"):
        for line in read_text(desktop).splitlines():
            if "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                entry[key] = value
    check(entry.get("Exec", "").split(" ")[0] == "factsprint", "the desktop entry starts factsprint: " + entry.get("Exec", ""))
    check(entry.get("Icon") == APP_ID, "the desktop entry's icon is the installed one: " + entry.get("Icon", ""))
    check(set(entry.get("Categories", "").strip(";").split(";")) >= {"Education", "Math", "Game", "KidsGame"},
          "the desktop entry's categories: " + entry.get("Categories", ""))

    metainfo = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
    if check(os.path.isfile(metainfo), "the metainfo is installed"):
        root = ET.parse(metainfo).getroot()
        check(root.findtext("id") == APP_ID, "the metainfo's id is " + APP_ID)
        check(root.findtext("launchable") == APP_ID + ".desktop", "the metainfo launches the installed desktop entry")
        release = root.find("releases/release")
        newest = release.get("version") if release is not None else None
        check(newest == version, "the metainfo's newest release is the program's version: %s, %s" % (newest, version))

    changelog = one_of(os.path.join(share, "doc", "factsprint"), "changelog")
    if check(changelog is not None, "the changelog is installed"):
        first = read_text(changelog).splitlines()[0]
        check(first.startswith("factsprint (%s)" % version), "the changelog starts at the program's version: " + first)
    return desktop, metainfo


def play_a_round(binary, work):
    """The installed program, started from a folder of its own with no content named."""
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(elsewhere)
    profile = os.path.join(work, "profile")
    argv = [binary, "--headless", "--automation", "--sheet", "TT-07", "--seed", "3", "--profile", profile]
    proc = subprocess.Popen(argv, cwd=elsewhere, env=clean_env(os.path.join(work, "home")),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(**command):
        proc.stdin.write(json.dumps(command) + "\n")
        proc.stdin.flush()
        line = proc.stdout.readline()
        if not line:
            raise SystemExit("the installed factsprint closed its output after " + json.dumps(command))
        return json.loads(line)

    step = send(cmd="step", frames=2)
    check(step.get("scene") == "Game Scene", "the installed program opens the round: " + json.dumps(step))
    for key in ("1", "2", "3", "4", "5"):
        check(send(cmd="key", key=key).get("ok") is True, "key " + key + " is taken")
        send(cmd="step", frames=20)
    tree = send(cmd="tree")
    cards = [o for o in tree.get("objects", []) if o.get("tag") == "DHS"]
    check(tree.get("scene") == "Game Scene" and len(cards) >= 5, "the round shows its cards: %d" % len(cards))
    lines = send(cmd="log", all=True).get("lines", [])
    errors = [l["text"] for l in lines if l.get("level") == "error"]
    check(not errors, "the installed program logs no error: %s" % errors)
    installed = "Content: from " + os.path.join(os.path.dirname(os.path.dirname(binary)), "share", "factsprint")
    check(any(l.get("text") == installed for l in lines),
          "the installed program reads the installed content: %s" % [l["text"] for l in lines if "Content" in l["text"]])
    check(send(cmd="quit").get("ok") is True, "quit answers ok")
    proc.stdin.close()
    check(proc.wait(timeout=60) == 0, "the installed program exits 0")

    # --content still wins over the installed content: an empty folder has no sheets.
    empty = os.path.join(work, "empty")
    os.makedirs(empty)
    run = subprocess.run([binary, "--headless", "--frames", "1", "--sheet", "TT-07", "--content", empty,
                          "--profile", profile], cwd=elsewhere, env=clean_env(os.path.join(work, "home")),
                         capture_output=True, text=True, timeout=120)
    check(run.returncode == 2 and "no sheet" in run.stderr,
          "--content overrides the installed content: %d %s" % (run.returncode, run.stderr[-300:]))


def validate(tool, args, what):
    if not tool:
        print("skipped: " + what + " (validator not installed)")
        return
    run = subprocess.run([tool] + args, capture_output=True, text=True, timeout=120)
    output = run.stdout + run.stderr
    print(output.strip())
    check(run.returncode == 0 and not re.search(r"\berror\b", output, re.I), what + " passes its validator")


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    cmake, build, work = sys.argv[1:4]
    desktop_validate = sys.argv[4] if len(sys.argv) > 4 else ""
    appstreamcli = sys.argv[5] if len(sys.argv) > 5 else ""
    shutil.rmtree(work, ignore_errors=True)
    root = os.path.join(work, "root")
    subprocess.run([cmake, "--install", build, "--prefix", "/usr"], env=dict(os.environ, DESTDIR=root),
                   check=True, stdout=subprocess.DEVNULL, timeout=300)
    usr = os.path.join(root, "usr")

    binary = check_layout(usr)
    version = subprocess.run([binary, "--version"], capture_output=True, text=True, timeout=60).stdout.strip()
    desktop, metainfo = check_metadata(usr, version)
    play_a_round(binary, work)
    validate(desktop_validate, [desktop], "the desktop entry")
    validate(appstreamcli, ["validate", "--no-net", metainfo], "the metainfo")

    if FAILURES:
        print("%d check(s) failed" % len(FAILURES), file=sys.stderr)
        return 1
    print("the installed copy is complete and runs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
