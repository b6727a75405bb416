#!/usr/bin/env python3
"""Plays part of a timed round on the real binary, then shoots the end screen and its review list.

Usage: tools/screenshot_end.py FACTSPRINT WIDTHxHEIGHT|DEVICE OUT_PREFIX [LANGUAGE]

Answers eight prompts (two of them wrongly first) on the 7 times table, lets the clock run out,
and writes OUT_PREFIX-end.png and OUT_PREFIX-review.png.
"""

import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "app"))
from round_end_to_end import Game, cards, find, sheet_answers  # noqa: E402


def neutral(text):
    return text.replace("\u00b7", "\u00d7").replace(" : ", " \u00f7 ").replace(",", ".")


def main():
    game_path, size, prefix = sys.argv[1:4]
    language = sys.argv[4] if len(sys.argv) > 4 else None
    content = os.path.join(os.path.dirname(__file__), "..", "content")
    answers = sheet_answers(content, "TT-07")
    with tempfile.TemporaryDirectory() as profile:
        if language:
            with open(os.path.join(profile, "prefs.json"), "w", encoding="utf-8") as f:
                f.write('{"CurrentLanguageKey": "%s"}\n' % language)
        screen = ["--size", size] if re.fullmatch(r"\d+x\d+", size) else ["--device", size]
        game = Game([game_path, "--headless", "--automation", "--seed", "7", *screen,
                     "--profile", profile, "--sheet", "TT-07"])
        game.send(cmd="step", frames=10)
        game.send(cmd="key", key="Enter")
        game.send(cmd="step", seconds=1.2)
        for n in range(8):
            _, objects = game.tree()
            # The screen writes the language's school notation; the sheet keeps the neutral one.
            prompt = neutral(find(objects, "PromptCard/Prompt").get("text", ""))
            table = {p: neutral(t) for p, t in cards(objects).items()}
            right = [p for p, t in table.items() if t == answers.get(prompt)]
            wrong = [p for p, t in table.items() if t != answers.get(prompt)]
            if n in (2, 5) and wrong:
                game.send(cmd="tap", path=wrong[0])
                game.send(cmd="step", frames=10)
            if right:
                game.send(cmd="tap", path=right[0])
            game.send(cmd="step", frames=30)
        game.send(cmd="step", seconds=62)
        game.send(cmd="step", frames=30)
        game.send(cmd="screenshot", path=prefix + "-end.png")
        game.send(cmd="tap", path="Canvas/Page/end.review")
        game.send(cmd="step", frames=5)
        game.send(cmd="screenshot", path=prefix + "-review.png")
        game.close()


if __name__ == "__main__":
    main()
