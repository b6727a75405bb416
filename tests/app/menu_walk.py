#!/usr/bin/env python3
"""Walks the real binary from launch through every menu screen into a round and back.

Usage: menu_walk.py FACTSPRINT PROFILE_DIR

Drives the automation mode with taps and keys only: title, app-mode choice (both), game-mode
choice, sub-game choice, into the round, the pause menu back to the title; on the way the
language is switched to German through the drop-down and the screens' titles follow it, and
Escape goes back one screen.
"""

import json
import os
import shutil
import subprocess
import sys

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)


class Game:
    def __init__(self, argv):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, text=True)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise SystemExit("factsprint stopped answering after " + json.dumps(command))
        return json.loads(line)

    def ok(self, **command):
        answer = self.send(**command)
        check(answer.get("ok"), "%s failed: %s" % (command, answer.get("error")))
        return answer

    def tap(self, path, frames=4):
        self.ok(cmd="tap", path=path)
        return self.ok(cmd="step", frames=frames)["scene"]

    def key(self, name, frames=4):
        self.ok(cmd="key", key=name)
        return self.ok(cmd="step", frames=frames)["scene"]

    def text(self, path):
        for o in self.ok(cmd="tree", under=path)["objects"]:
            if o["path"] == path:
                return o.get("text")
        return None


def main():
    game_path, profile = sys.argv[1], sys.argv[2]
    shutil.rmtree(profile, ignore_errors=True)
    game = Game([game_path, "--headless", "--automation", "--seed", "5", "--profile", profile, "--size", "1920x1080"])
    scene = game.ok(cmd="step", frames=30)["scene"]
    check(scene == "Title Scene", "start-up ends on the title, not " + scene)
    check(game.text("Canvas/Page/Play/Label") == "Play", "the Play caption is English on a first run")

    # The language drop-down: open it on the current flag, pick German.
    game.tap("Canvas/Page/LanguagePanel/Current/Language", frames=20)
    flags = [o["path"] for o in game.ok(cmd="tree", under="Canvas/Page/LanguagePanel/DropdownContents")["objects"]
             if o["name"] == "Language"]
    check(len(flags) == 5, "the open list offers the five other languages, not %d" % len(flags))
    german = None
    for path in flags:
        sprite = [o.get("sprite") for o in game.ok(cmd="tree", under=path)["objects"] if o["name"] == "Flag"]
        if sprite and sprite[0] == "flags/de":
            german = path
    check(german is not None, "a German flag is offered")
    if german:
        game.tap(german, frames=20)
    check(game.text("Canvas/Page/Play/Label") == "Spielen", "the Play caption follows the language at once")

    scene = game.tap("Canvas/Page/Play")
    check(scene == "App Mode Selection", "Play leads to the app-mode screen, not " + scene)
    check(game.text("Canvas/Page/Title") == "Wie möchtest du spielen?", "the app-mode title is German")
    scene = game.key("Escape")
    check(scene == "Title Scene", "Escape goes back to the title, not " + scene)

    # By level, back, then by topic.
    game.tap("Canvas/Page/Play")
    scene = game.tap("Canvas/Page/PlayByLevel")
    check(scene == "Gamemode", "an app mode leads to the game-mode screen, not " + scene)
    levels = [o for o in game.ok(cmd="tree", under="Canvas/Page/PlayByLevelSelection")["objects"]
              if o["path"].count("/") == 3]
    check(len(levels) == 4, "the level group shows four levels, not %d" % len(levels))
    check(not game.ok(cmd="tree", under="Canvas/Page/PlayByTopicSelection")["objects"], "the topic group is hidden")
    game.key("Escape")
    scene = game.tap("Canvas/Page/PlayByTopic")
    check(game.text("Canvas/Page/Title") == "Wähle ein Thema", "the game-mode title is German")
    scene = game.tap("Canvas/Page/PlayByTopicSelection/Times_Tables")
    check(scene == "RowChooser", "a game mode leads to the sub-game screen, not " + scene)
    check(game.text("Canvas/Page/Title") == "Einmaleins", "the sub-game screen shows the mode's German name")
    sheets = [o for o in game.ok(cmd="tree", under="Canvas/Page/Sheets/Viewport/Content")["objects"]
              if o["name"] == "Sheet"]
    check(len(sheets) == 16, "one button per times-table sheet, not %d" % len(sheets))

    # Into a round, then the pause menu back to the title.
    answer = game.ok(cmd="tap", text="7er-Reihe")
    scene = game.ok(cmd="step", frames=5)["scene"]
    check(scene == "Game Scene", "a sub-game starts the round, not " + scene)
    check(game.text("Canvas/Round/ClockCard/Time") == "01:01", "the round opens paused on its full time")
    game.key("Enter")
    game.ok(cmd="step", seconds=1.0)
    prompt = game.text("Canvas/Round/PromptCard/Prompt") or ""
    # German schools write the times sign as a raised dot.
    check(" · 7" in prompt, "the prompt is a fact of the 7 times table, in German notation: " + prompt)
    game.key("Escape")
    scene = game.tap("Canvas/MenuPanel/round.menu")
    check(scene == "Title Scene", "the pause menu goes back to the title, not " + scene)
    check(game.text("Canvas/Page/Play/Label") == "Spielen", "the language is still German")

    log = game.ok(cmd="log", all=True)["lines"]
    events = [l["text"] for l in log if "Event Name:" in l["text"]]
    check(any("app_mode_selected" in e and "PlayByLevel" in e for e in events), "the by-level choice was reported")
    check(any("sub_game_selected" in e and "TT-07---7er-Reihe" in e for e in events),
          "the sub-game event carries the German title: %s" % events)
    game.ok(cmd="quit")
    status = game.proc.wait(timeout=60)
    check(status == 0, "factsprint exits with 0 (a sanitizer finding fails it), not %s" % status)
    with open(os.path.join(profile, "prefs.json")) as f:
        check(json.load(f).get("CurrentLanguageKey") == "Deutsch", "a clean quit saved the language")
    if failures:
        sys.exit("%d checks failed" % len(failures))
    print("menu walk: all checks passed")


if __name__ == "__main__":
    main()
