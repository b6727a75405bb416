#!/usr/bin/env python3
"""A grown-up's own sheets on the real binary.

Usage: my_sheets_end_to_end.py FACTSPRINT PROFILE_DIR

Two sheet files dropped into PROFILE_DIR/sheets, one sound and one broken: the topics screen
gets a "My sheets" tile, its sub-game screen offers the sound sheet, and a whole round of it is
played by taps to the end screen; the grown-ups corner lists the loaded file and the skipped
one with its reason, and the log carries that reason too.
"""

import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(__file__))
from round_end_to_end import FAILURES, Game, cards, check, find  # noqa: E402
from grown_ups_end_to_end import POPUPS, Corner  # noqa: E402

SHEET = {
    "groupCode": "MY-07",
    "subGameName": "Our sevens",
    "questions": ["%d × 7" % n for n in range(1, 13)],
    "answers": [str(7 * n) for n in range(1, 13)],
}


def main():
    binary, profile = sys.argv[1:3]
    shutil.rmtree(profile, ignore_errors=True)
    os.makedirs(os.path.join(profile, "sheets"))
    with open(os.path.join(profile, "sheets", "sevens.json"), "w", encoding="utf-8") as f:
        json.dump(SHEET, f, ensure_ascii=False)
    with open(os.path.join(profile, "sheets", "typo.json"), "w", encoding="utf-8") as f:
        f.write('{"groupCode": "MY-08", "questions": ["1 × 8"], "answers": [8]}')
    answers = dict(zip(SHEET["questions"], SHEET["answers"]))

    game = Game([binary, "--headless", "--automation", "--seed", "4", "--profile", profile])
    check(game.send(cmd="step", frames=30)["scene"] == "Title Scene", "start-up ends on the title")
    log = [l for l in game.send(cmd="log", all=True)["lines"] if "typo.json" in l["text"]]
    check(log and log[0]["level"] == "warning" and "/answers/0" in log[0]["text"],
          "the skipped file's reason is logged as a warning: %s" % log)

    # The grown-ups corner names both files.
    corner = Corner(game, None)
    if corner.unlock(wrong_first=False):
        corner.tap(text="My sheets", frames=60)
        page = " ".join(corner.popup_texts())
        check("sevens.json" in page and "typo.json" in page and "expected a text, found a number" in page,
              "the grown-ups page lists the loaded and the skipped file with its reason: " + page)
        close = next((o for o in corner.objects() if o["path"].startswith(POPUPS) and o.get("interactable")
                      and o["path"].endswith("/Okay")), None)
        if check(close is not None, "the page closes"):
            corner.tap(path=close["path"], frames=40)

    for path, scene in (("Canvas/Page/Play", "App Mode Selection"), ("Canvas/Page/PlayByTopic", "Gamemode"),
                        ("Canvas/Page/PlayByTopicSelection/My_Sheets", "RowChooser")):
        answer = game.send(cmd="tap", path=path)
        check(answer.get("ok"), "tap %s: %s" % (path, answer))
        reached = game.send(cmd="step", frames=6)["scene"]
        check(reached == scene, "%s leads to %s, not %s" % (path, scene, reached))
    _, objects = game.tree()
    check(find(objects, "Canvas/Page/Title")["text"] == "My sheets", "the sub-game screen is titled My sheets")
    sheets = [o for o in game.listing()[1] if o["name"] == "Sheet"]
    check(len(sheets) == 1, "one sheet is offered, not %d" % len(sheets))
    check(game.send(cmd="tap", text="Our sevens").get("ok"), "the sheet's button can be tapped")
    check(game.send(cmd="step", frames=5)["scene"] == "Game Scene", "the sheet starts a round")

    _, objects = game.tree()
    go = find(objects, "InstructionsPanel/Go")
    check(go is not None and game.send(cmd="tap", path=go["path"]).get("ok"), "the help closes")
    right = 0
    for _ in range(200):
        scene, objects = game.tree()
        if scene != "Game Scene":
            break
        prompt = find(objects, "PromptCard/Prompt")["text"]
        matching = [p for p, t in cards(objects).items() if t == answers.get(prompt)]
        if not check(len(matching) == 1, "one card answers %r" % prompt):
            break
        tap = game.send(cmd="tap", path=matching[0])
        right += 1
        if tap["scene"] != "Game Scene" or game.send(cmd="step", frames=20)["scene"] != "Game Scene":
            break
    game.send(cmd="step", frames=2)
    scene, objects = game.tree()
    check(scene == "End Scene", "the round of the own sheet ends on the end screen, not " + scene)
    check(right > 5, "the round answered the sheet's prompts: %d" % right)
    check(game.close() == 0, "the game quits cleanly")
    if FAILURES:
        raise SystemExit(f"{len(FAILURES)} check(s) failed")
    print("my sheets: a round of an own sheet played, %d right" % right)


if __name__ == "__main__":
    main()
