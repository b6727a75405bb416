#!/usr/bin/env python3
"""The browser build plays as the desktop does: whole rounds driven through the automation
protocol, once by the desktop binary and once by the web build under node, must give the same
transcript (every prompt, the cards offered, score, multiplier and clock after each tap, and the
end screen's texts) for the same sheet and seed. Rectangles are left out: text is measured by
different fonts there.

Usage: transcript_test.py FACTSPRINT AUTOMATION_JS CONTENT_DIR PROFILE_DIR [CODE:SEED ...]
"""
import re
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Game, sheet_answers  # noqa: E402


def texts(objects, *suffixes):
    out = []
    for suffix in suffixes:
        o = next((o for p, o in objects.items() if p.endswith(suffix)), None)
        out.append(o.get("text") if o else None)
    return out


def transcript(game, answers):
    """Plays the round to its end: the right card, except a wrong one first on every fifth."""
    lines = []
    step = game.send(cmd="step", frames=2)
    lines.append(["open", step["scene"]])
    scene, objects = game.tree()
    go = next((p for p in objects if p.endswith("InstructionsPanel/Go")), None)
    if go:
        game.send(cmd="tap", path=go)
    for question in range(1, 400):
        game.send(cmd="step", frames=30)
        scene, objects = game.tree()
        if scene != "Game Scene":
            break
        prompt = texts(objects, "PromptCard/Prompt")[0]
        cards = sorted((p, objects.get(p + "/Face/Answer", {}).get("text")) for p, o in objects.items() if o.get("tag") == "DHS")
        lines.append(["prompt", prompt, [t for _, t in cards]])
        expected = answers.get(prompt)
        if question % 5 == 0:
            miss = next((p for p, t in cards if t != expected), None)
            if miss:
                game.send(cmd="tap", path=miss)
                game.send(cmd="step", frames=30)
        right = next((p for p, t in cards if t == expected), None)
        if right is None:
            lines.append(["no right card"])
            break
        game.send(cmd="tap", path=right)
        _, objects = game.tree()
        lines.append(["after", texts(objects, "ScoreCard/Score", "ClockCard/Time", "StreakCard/Multiplier")])
    game.send(cmd="step", frames=180)
    scene, objects = game.tree()
    # The browser keeps no progress yet, so its end screen never adds the line on facts made
    # secure that the desktop's progress store leads to; that line is left out of both.
    end = (re.sub(r"\n[^\n]*now secure!$", "", o["text"]) for o in objects.values() if "text" in o and o["text"])
    lines.append(["end", scene, sorted(end)])
    return lines


def main():
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    desktop, web_js, content, profile = sys.argv[1:5]
    cases = sys.argv[5:] or ["TT-07:5", "TT-03:11", "TT-13:2"]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    failures = 0
    for case in cases:
        code, seed = case.split(":")
        answers = sheet_answers(content, code)
        os.makedirs(profile, exist_ok=True)
        runs = {}
        for name, argv in (("desktop", [desktop, "--headless", "--automation", "--profile", os.path.join(profile, code + seed)]),
                           ("web", ["node", web_js])):
            game = Game(argv + ["--sheet", code, "--seed", seed], env)
            try:
                runs[name] = transcript(game, answers)
            finally:
                game.close()
        d, w = runs["desktop"], runs["web"]
        prompts = sum(1 for l in d if l[0] == "prompt")
        if d != w:
            failures += 1
            at = next((i for i, (a, b) in enumerate(zip(d, w)) if a != b), min(len(d), len(w)))
            print("FAIL %s seed %s: transcripts part at line %d:\n  desktop %r\n  web     %r"
                  % (code, seed, at, d[at] if at < len(d) else None, w[at] if at < len(w) else None), file=sys.stderr)
        elif prompts < 3 or d[-1][1] != "End Scene":
            failures += 1
            print("FAIL %s seed %s: the round did not run to its end (%d prompts)" % (code, seed, prompts), file=sys.stderr)
        else:
            print("%s seed %s: %d prompts, the same on both" % (code, seed, prompts))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
