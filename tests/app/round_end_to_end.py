#!/usr/bin/env python3
"""Plays one whole timed round of the real binary through its automation mode.

Usage: round_end_to_end.py FACTSPRINT CONTENT_DIR PROFILE_DIR [SHEET] [SEED]

Only "tree", "tap" and "step" drive the round: the script reads the prompt and the cards from
the tree, taps the card that answers the prompt (and now and then a wrong one), and goes on
until the round ends (by the clock at this pace). It then checks the end screen against its own tally.
Commands that fail (a line that is not JSON, an unknown command, a tap on nothing) must answer
"ok": false with an error and change nothing.
"""

import glob
import json
import os
import subprocess
import sys

FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


class Game:
    def __init__(self, argv):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, text=True)

    def raw(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise SystemExit("factsprint closed its output after: " + line)
        return json.loads(answer)

    def send(self, **command):
        return self.raw(json.dumps(command))

    def tree(self):
        """The scene and its objects by path (a path shared by siblings keeps the first)."""
        scene, listed = self.listing()
        objects = {}
        for o in listed:
            objects.setdefault(o["path"], o)
        return scene, objects

    def listing(self):
        answer = self.send(cmd="tree")
        assert answer["ok"], answer
        return answer["scene"], answer["objects"]

    def close(self):
        answer = self.send(cmd="quit")
        check(answer.get("ok") is True, "quit answers ok")
        self.proc.stdin.close()
        return self.proc.wait(timeout=60)


def sheet_answers(content, code):
    for path in sorted(glob.glob(os.path.join(content, "gamemodes", "*.json"))):
        with open(path, encoding="utf-8") as f:
            mode = json.load(f)
        for sheet in mode.get("List", []):
            if sheet.get("groupCode") == code:
                return dict(zip(sheet["questions"], sheet["answers"]))
    raise SystemExit("no sheet " + code + " in " + content)


def find(objects, suffix):
    for path, o in objects.items():
        if path.endswith(suffix):
            return o
    return None


def cards(objects):
    """Card path -> shown text, for the cards on the table."""
    shown = {}
    for path, o in objects.items():
        if o.get("tag") == "DHS":
            label = objects.get(path + "/Face/Answer")
            shown[path] = label.get("text", "") if label else ""
    return shown


def failing_commands_change_nothing(game):
    _, before = game.tree()
    time_before = game.send(cmd="step", frames=0)["time"]
    for line, what in (
        ('{"cmd": "tap", "path": ', "a line that is not JSON"),
        ('{"cmd": "fly"}', "an unknown command"),
        ('{"cmd": "tap", "x": -500, "y": -500}', "a tap on nothing"),
        ('["tree"]', "a command that is not an object"),
    ):
        answer = game.raw(line)
        check(answer.get("ok") is False, what + " answers ok false: " + json.dumps(answer))
        check(isinstance(answer.get("error"), str) and answer["error"], what + " carries an error text")
    _, after = game.tree()
    check(before == after, "failing commands leave the tree as it was")
    check(game.send(cmd="step", frames=0)["time"] == time_before, "failing commands run no frame")


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    binary, content, profile = sys.argv[1:4]
    code = sys.argv[4] if len(sys.argv) > 4 else "TT-07"
    seed = sys.argv[5] if len(sys.argv) > 5 else "5"
    os.makedirs(profile, exist_ok=True)
    # A fresh player's progress: the end screen counts the facts this round made secure.
    for stale in glob.glob(os.path.join(profile, "progress.sqlite3*")):
        os.remove(stale)
    answers = sheet_answers(content, code)

    game = Game([binary, "--headless", "--automation", "--sheet", code, "--seed", seed, "--profile", profile])
    step = game.send(cmd="step", frames=2)
    check(step["ok"] and step["scene"] == "Game Scene", "the round opens: " + json.dumps(step))

    scene, objects = game.tree()
    check(find(objects, "ClockCard/Time")["text"] == "01:01", "the opening clock shows 01:01")
    failing_commands_change_nothing(game)

    go = find(objects, "InstructionsPanel/Go")
    check(go is not None, "the help panel shows its Go button")
    check(game.send(cmd="tap", path=go["path"])["ok"], "the help closes")

    right = wrong = score = 0
    multiplier, meter = 1, 0
    wrong_on = {3, 27}  # question numbers that get one wrong tap first
    rows = []  # (prompt, attempts) in the order filed
    current = (None, [])  # the prompt on screen and its taps so far
    for question in range(1, 1000):
        scene, objects = game.tree()
        if scene != "Game Scene":
            break
        prompt = find(objects, "PromptCard/Prompt")["text"]
        expected = answers.get(prompt)
        table = cards(objects)
        matching = [p for p, t in table.items() if t == expected]
        if not check(len(matching) == 1, "exactly one card answers %r: %r" % (prompt, table)):
            break
        current = (prompt, [])
        if question in wrong_on:
            miss = next(p for p, t in table.items() if t != expected)
            tap = game.send(cmd="tap", path=miss)
            check(tap["ok"], "a wrong card can be tapped: " + json.dumps(tap))
            current[1].append(table[miss])
            wrong += 1
            multiplier, meter = 1, 0
            if tap["scene"] != "Game Scene":
                break
        # A tap is handled before the clock's step of its frame: it counts even in the last one.
        tap = game.send(cmd="tap", path=matching[0])
        check(tap["ok"], "the right card can be tapped: " + json.dumps(tap))
        rows.append((prompt, current[1] + [expected]))
        current = (None, [])
        right += 1
        score += multiplier
        meter += 1
        if meter == 10:  # the frames that follow turn a full meter into one more multiplier step
            multiplier, meter = multiplier + 1, 0
        if tap["scene"] != "Game Scene":
            break
        # Slow enough that the clock, not the question limit, ends the round.
        if game.send(cmd="step", frames=40)["scene"] != "Game Scene":
            break
    else:
        check(False, "the round should end by the clock")

    game.send(cmd="step", frames=2)  # the end screen's components start
    scene, objects = game.tree()
    check(scene == "End Scene", "the round ends in the end scene, not " + scene)
    lines = game.send(cmd="log", all=True)["lines"]
    if any(line["text"] == "Time has run out!" for line in lines):
        # The clock files the prompt that was showing when it ran out, with its wrong taps.
        rows.append(current)
    else:
        check(current == (None, []), "a round ended by its question limit ends on a right answer")
    check(right > 50, "a round of play answers many questions: %d" % right)
    check(multiplier > 1, "a long streak raises the multiplier")

    sentence = find(objects, "ResultCard/Sentence")
    want = "You got <color=blue><b>%d</b></color> out of <color=blue><b>%d</b></color> correct" % (right, right + wrong)
    # A fresh player: the facts whose last three answers were right (all taps here are quick)
    # became secure in this round, and a line under the sentence counts them.
    taps = {}
    for prompt, tried in rows:
        taps.setdefault(prompt, []).extend(t == answers.get(prompt) for t in tried)
    secured = sum(1 for seq in taps.values() if len(seq) >= 3 and all(seq[-3:]))
    if secured:
        want += "\n%d %s now secure!" % (secured, "fact is" if secured == 1 else "facts are")
    check(sentence and sentence["text"] == want, "the sentence reads %r, not %r" % (want, sentence and sentence.get("text")))
    shown_score = find(objects, "ScoreBadge/Score")
    check(shown_score and shown_score["text"] == str(score), "the score shows %d, not %r" % (score, shown_score))

    review = find(objects, "/end.review")
    check(review is not None and game.send(cmd="tap", path=review["path"])["ok"], "the review list opens")
    # Rows share one path; the listing gives each row followed by its cells.
    _, listed = game.listing()
    shown_rows = []
    for o in listed:
        if o["name"] == "Row" and "ResultsPanel/" in o["path"]:
            shown_rows.append({})
        elif shown_rows and o["name"] in ("Question", "Answer", "Attempts"):
            shown_rows[-1][o["name"]] = o.get("text", "")
    check(len(shown_rows) == len(rows), "%d review rows, not %d" % (len(rows), len(shown_rows)))
    for number, (row, (prompt, attempts)) in enumerate(zip(shown_rows, rows), 1):
        got = (row.get("Question"), row.get("Attempts"))
        want = (got[0] if prompt is None else prompt, ", ".join(attempts))
        check(got == want, "row %d shows %r, not %r" % (number, got, want))
        if prompt is not None:
            check(row.get("Answer") == answers[prompt], "row %d gives the answer of %r" % (number, prompt))

    status = game.close()
    check(status == 0, "factsprint exits with 0, not %s" % status)
    print("round played: %d right, %d wrong, score %d, %d rows" % (right, wrong, score, len(rows)))
    if FAILURES:
        print("%d check(s) failed" % len(FAILURES), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
