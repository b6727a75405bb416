#!/usr/bin/env python3
"""factsprint content check and content new on the real binary.

Usage: content_check.py FACTSPRINT WORK_DIR

Each bad file of the table must be reported at the line and column of the value at fault (or
of the parser's stop), with the loader's reason; a sound folder passes with exit 0, any problem
gives exit 1, and --json carries the same problems for tools.
"""

import json
import os
import shutil
import subprocess
import sys

FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


# name, text, expected "line:column", a part of the reason
BAD = [
    ("number_answer.json", '{"groupCode": "MY-01",\n "questions": ["1 + 1", "1 + 2"],\n "answers": ["2", 3]}\n',
     "3:19", "expected a text, found a number"),
    ("no_answers.json", '{"groupCode": "MY-02",\n "questions": ["a"]}', "1:1", "a list of texts is needed here"),
    ("unequal.json", '[\n]', "1:1", "expected a sheet record"),
    ("torn.json", '{"groupCode": "MY-03",\n  "questions": [1,,]}', "2:19", "not valid JSON"),
    ("shipped_code.json", '{"groupCode": "TT-07", "questions": ["a","b","c","d","e"], "answers": ["1","2","3","4","5"]}',
     "1:1", "the code is used by another sheet already"),
    # Columns count characters, not bytes: "×" is two bytes.
    ("wide.json", '{"groupCode": "MY-04", "subGameName": "× ×", "questions": ["×"], "answers": {"×": 1}}',
     "1:77", "expected a list of texts, found an object"),
    # A byte-order mark takes no column; a key spelled with an escape is the same key.
    ("bom.json", '\ufeff{"groupCode": "MY-05", "questions": ["a"], "\\u0061nswers": [5]}', "1:61",
     "expected a text, found a number"),
    # A game mode, checked on its own: sheets beside one are checked against it, not the game's.
    ("modes/bad_mode.json", '{"GameMode": "Juggling", "AppMode": "PlayByTopic",\n  "PrimaryColour": [1, 0, 0],\n'
     '  "SecondaryColour": [1, 1, 2], "List": []}', "3:29", "expected a number from 0 to 1"),
]


def run(binary, *args):
    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", ""))
    return subprocess.run([binary, "content", *args], capture_output=True, text=True, timeout=60, env=env)


def main():
    binary, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    good, bad = os.path.join(work, "good"), os.path.join(work, "bad")
    os.makedirs(good)
    os.makedirs(os.path.join(bad, "modes"))

    new = run(binary, "new", "--table", "7")
    check(new.returncode == 0 and '"7 × 7"' in new.stdout, "content new writes the 7 times table: " + new.stderr)
    with open(os.path.join(good, "sevens.json"), "w") as f:
        f.write(new.stdout)
    clean = run(binary, "check", good)
    check(clean.returncode == 0 and clean.stdout == "", "a sound folder passes: %d %s" % (clean.returncode, clean.stdout))
    shipped = run(binary, "check", os.path.join(os.path.dirname(__file__), "..", "..", "content", "gamemodes"))
    check(shipped.returncode == 0, "the shipped game modes pass: " + shipped.stdout)
    check(run(binary, "new", "--table", "0").returncode == 2, "a table of 0 is a bad command line")
    check(run(binary, "check", os.path.join(work, "absent")).returncode == 2, "a missing path is a bad command line")

    for name, text, _, _ in BAD:
        with open(os.path.join(bad, name), "w", encoding="utf-8") as f:
            f.write(text)
    result = run(binary, "check", bad)
    check(result.returncode == 1, "problems give exit 1, not %d" % result.returncode)
    lines = result.stdout.splitlines() + run(binary, "check", os.path.join(bad, "modes")).stdout.splitlines()
    for name, _, where, reason in BAD:
        prefix = os.path.join(bad, name) + ":" + where + ": "
        hit = [l for l in lines if l.startswith(prefix)]
        check(hit and reason in hit[0], "%s is reported at %s with \"%s\": %s" %
              (name, where, reason, [l for l in lines if name in l]))

    report = json.loads(run(binary, "check", "--json", os.path.join(bad, "number_answer.json")).stdout)
    check(report.get("problems") == [{"file": os.path.join(bad, "number_answer.json"), "line": 3, "column": 19,
                                      "path": "/answers/1",
                                      "message": "expected a text, found a number; the file is skipped"}],
          "--json gives the problem's place and path: %s" % report)

    if FAILURES:
        raise SystemExit(f"{len(FAILURES)} check(s) failed")
    print("content check: all checks passed")


if __name__ == "__main__":
    main()
