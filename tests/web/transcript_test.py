#!/usr/bin/env python3
"""The browser build plays as the desktop does: whole rounds driven through the automation
protocol, once by the desktop binary, once by the web build under node and (with --page) once by
the page in headless Chromium opened with ?automation=1, must give the same transcript (every
prompt, the cards offered, score, multiplier and clock after each tap, and the end screen's
texts) for the same sheet and seed. Rectangles are left out: text is measured by different fonts
there.

Usage: transcript_test.py [--page PAGE_DIR] FACTSPRINT AUTOMATION_JS CONTENT_DIR PROFILE_DIR [CODE:SEED ...]
"""
import json
import os
import re
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError  # noqa: E402
from harness import Game, Page, serve, sheet_answers  # noqa: E402

FRAMES = "[Module._fs_web_frames(0), Module._fs_web_frames(1)]"


def page_transcript(url, code, seed, answers):
    """The round in a fresh browser (its storage as new as the desktop's profile), stepped
    through the page's automation entry; also that no frame runs unless stepped and that the
    stepped frames are drawn. Returns (transcript, problems)."""
    browser = Browser()
    problems = []
    try:
        browser.navigate("%s?automation=1&sheet=%s&seed=%s" % (url, code, seed))
        browser.wait_for("typeof Module !== 'undefined' && Module.calledRun", 60, "the page to start")
        page = Page(browser, "fs_web_automation")
        before = browser.evaluate(FRAMES)
        time.sleep(0.3)
        if browser.evaluate(FRAMES) != before:
            problems.append("frames ran on the page without a step: %r, then %r" % (before, browser.evaluate(FRAMES)))
        lines = transcript(page, answers)
        frames, drawn = browser.evaluate(FRAMES)
        if drawn < 100:
            problems.append("the stepped frames were not drawn (%d of %d)" % (drawn, frames))
        return lines, problems
    finally:
        browser.close()


def refuses_unasked(url):
    """A page opened without ?automation=1 runs its own frames and takes no steps from outside."""
    browser = Browser()
    try:
        browser.navigate(url)
        browser.wait_for("typeof Module !== 'undefined' && Module.calledRun", 60, "the page to start")
        answer = Page(browser, "fs_web_automation").send(cmd="step", frames=1)
        return answer is not None and answer.get("ok") is False
    finally:
        browser.close()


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
    args = sys.argv[1:]
    page_dir = None
    if args[:1] == ["--page"]:
        page_dir, args = args[1], args[2:]
    if len(args) < 4:
        raise SystemExit(__doc__)
    desktop, web_js, content, profile = args[:4]
    cases = args[4:] or ["TT-07:5", "TT-03:11", "TT-13:2"]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    failures = 0
    server, url = serve(page_dir) if page_dir else (None, None)
    try:
        if url and not refuses_unasked(url):
            failures += 1
            print("FAIL: a page opened without ?automation=1 takes steps from outside", file=sys.stderr)
        for case in cases:
            failures += play(case, desktop, web_js, content, profile, env, url)
    except BrowserError as e:
        failures += 1
        print("FAIL: %s" % e, file=sys.stderr)
    finally:
        if server:
            server.terminate()
            server.wait(10)
    return 1 if failures else 0


def play(case, desktop, web_js, content, profile, env, url):
    """One sheet and seed on every carrier, each compared with the desktop; the failures."""
    failures = 0
    code, seed = case.split(":")
    answers = sheet_answers(content, code)
    os.makedirs(profile, exist_ok=True)
    runs = {}
    # The page plays in its own browser while the desktop and node play theirs.
    page = {}
    thread = None
    if url:
        def on_page():
            try:
                page["run"] = page_transcript(url, code, seed, answers)
            except BrowserError as e:
                page["error"] = e
        thread = threading.Thread(target=on_page)
        thread.start()
    for name, argv in (("desktop", [desktop, "--headless", "--automation", "--profile", os.path.join(profile, code + seed)]),
                       ("web", ["node", web_js])):
        game = Game(argv + ["--sheet", code, "--seed", seed], env)
        try:
            runs[name] = transcript(game, answers)
        finally:
            game.close()
    if thread:
        thread.join()
        if "error" in page:
            raise page["error"]
        runs["browser"], problems = page["run"]
        for problem in problems:
            failures += 1
            print("FAIL %s seed %s: %s" % (code, seed, problem), file=sys.stderr)
    d = runs["desktop"]
    prompts = sum(1 for l in d if l[0] == "prompt")
    for name, w in runs.items():
        # Byte for byte: a number's form (1 against 1.0) counts as well.
        if json.dumps(d) != json.dumps(w):
            failures += 1
            at = next((i for i, (a, b) in enumerate(zip(d, w)) if a != b), min(len(d), len(w)))
            print("FAIL %s seed %s: transcripts part at line %d:\n  desktop %r\n  %-7s %r"
                  % (code, seed, at, d[at] if at < len(d) else None, name, w[at] if at < len(w) else None),
                  file=sys.stderr)
    if prompts < 3 or d[-1][1] != "End Scene":
        failures += 1
        print("FAIL %s seed %s: the round did not run to its end (%d prompts)" % (code, seed, prompts), file=sys.stderr)
    elif not failures:
        print("%s seed %s: %d prompts, the same on %s" % (code, seed, prompts, ", ".join(runs)))
    return failures


if __name__ == "__main__":
    sys.exit(main())
