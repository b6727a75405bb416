#!/usr/bin/env python3
"""Plays a practice round of tricky facts to its end and shoots the end screen with its line on
the facts made secure.

Usage: tools/screenshot_tricky_end.py FACTSPRINT WIDTHxHEIGHT OUT.png

The history comes from tools/tricky_history.py (five facts of the 7 times table due); every
prompt is answered right and quickly, twelve times, then the clock runs out.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "app"))
from round_end_to_end import Game, cards, find, sheet_answers  # noqa: E402


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    game_path, size, out = sys.argv[1:4]
    answers = sheet_answers(os.path.join(HERE, "..", "content"), "TT-07")
    with tempfile.TemporaryDirectory() as profile:
        subprocess.run([sys.executable, os.path.join(HERE, "tricky_history.py"), game_path, profile, "due"], check=True)
        game = Game([game_path, "--headless", "--automation", "--seed", "7", "--size", size, "--profile", profile])
        for command in ({"cmd": "step", "frames": 30}, {"cmd": "tap", "path": "Canvas/Page/Play"},
                        {"cmd": "step", "frames": 10}, {"cmd": "tap", "path": "Canvas/Page/TrickyFacts"},
                        {"cmd": "step", "frames": 10}, {"cmd": "key", "key": "Enter"}, {"cmd": "step", "seconds": 1.2}):
            game.send(**command)
        for _ in range(12):
            scene, objects = game.tree()
            if scene != "Game Scene":
                break
            expected = answers.get(find(objects, "PromptCard/Prompt")["text"])
            right = [path for path, text in cards(objects).items() if text == expected]
            if not right:
                raise SystemExit("no card answers the prompt")
            game.send(cmd="tap", path=right[0])
            game.send(cmd="step", frames=20)
        game.send(cmd="step", seconds=61)
        game.send(cmd="step", frames=30)
        answer = game.send(cmd="screenshot", path=out)
        if not answer.get("ok"):
            raise SystemExit("the screenshot failed: %s" % answer)
        game.close()


if __name__ == "__main__":
    main()
