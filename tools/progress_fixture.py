#!/usr/bin/env python3
"""Fills a profile folder's progress store with three players and a few weeks of practice, for
the facts-map screenshots and for trying the grown-ups' screens by hand.

The game makes the store (its own schema, at its own version) on a first headless run; this
script then adds rows the way rounds would have written them: Sam has a few hundred answers to
times tables (the 2s, 5s and 10s well known, the 3s and 7s under way), Mia some doubles and
bonds, Leo nothing yet. The prompts come from the content's sheets, so every answer lands on a
fact the map knows. Times are counted back from now; the same seed gives the same answers.

Usage: tools/progress_fixture.py path/to/factsprint PROFILE_FOLDER [--seed N]
The folder is used as --profile: prefs.json is kept (Sam becomes the current player).
"""

import argparse
import json
import os
import random
import sqlite3
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GAMEMODES = ROOT / "content" / "gamemodes"
DAY_MS = 24 * 60 * 60 * 1000

# Sheet code -> how well the player knows its facts (chance of a quick right answer).
SAM = [("TT-02", 0.95), ("TT-05", 0.92), ("TT-10", 0.97), ("TT-03", 0.7), ("TT-07", 0.45), ("DV-02", 0.8)]
MIA = [("DB-02", 0.85), ("NB-01", 0.75), ("HV-01", 0.5)]


def sheets():
    found = {}
    for path in sorted(GAMEMODES.glob("*.json")):
        mode = json.loads(path.read_text(encoding="utf-8"))
        for sheet in mode["List"]:
            found[sheet["groupCode"]] = (mode["GameMode"], sheet["questions"], sheet["answers"])
    return found


MODE_NUMBERS = {"Addition": 0, "Times_Tables": 1, "Division_Facts": 2, "Doubling": 3, "Halving": 4,
                "Number_Bonds": 5, "Level1": 6, "Level2": 7, "Level3": 8, "Level4": 9}


def make_store(binary, folder):
    """A first run makes the store with the game's own schema; the run quits at once."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "detect_leaks=0"))
    subprocess.run([binary, "--headless", "--automation", "--profile", str(folder)],
                   input='{"cmd":"quit"}\n', text=True, capture_output=True, env=env, timeout=60, check=True)


def play(db, rng, profile, plan, rounds, now_ms, days_back):
    all_sheets = sheets()
    for r in range(rounds):
        code, skill = plan[r % len(plan)]
        mode, questions, answers = all_sheets[code]
        # Oldest rounds first, spread over the days, at afternoon-ish times.
        started = now_ms - int(days_back * DAY_MS * (rounds - r) / rounds) - rng.randint(0, 3 * 3600 * 1000)
        cur = db.execute(
            "INSERT INTO rounds (profile, sheet_code, game_mode, timed, setting, started_ms) VALUES (?, ?, ?, 0, 20, ?)",
            (profile, code, MODE_NUMBERS[mode], started))
        round_id = cur.lastrowid
        order, right, wrong, clock = 0, 0, 0, 0.0
        # A round grows better as it goes on: skill rises a little with each round of the sheet.
        knows = min(0.98, skill + 0.04 * (r // len(plan)))
        for _ in range(20):
            i = rng.randrange(len(questions))
            while True:
                order += 1
                correct = rng.random() < knows
                ms = rng.randint(700, 2600) if correct and rng.random() < knows else rng.randint(2600, 6000)
                clock += ms / 1000
                tapped = answers[i] if correct else str(int(float(answers[i])) + rng.choice([-2, -1, 1, 2]))
                db.execute(
                    "INSERT INTO attempts (round, ord, prompt, right_answer, tapped, correct, response_ms, game_time)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    (round_id, order, questions[i], answers[i], tapped, int(correct), ms, clock))
                if correct:
                    right += 1
                    break
                wrong += 1
        db.execute("UPDATE rounds SET ended_ms = ?, score = ?, right_count = ?, wrong_count = ?, completed = 1 WHERE id = ?",
                   (started + int(clock * 1000) + 4000, right * 10, right, wrong, round_id))
        db.execute("UPDATE profiles SET last_played_ms = max(last_played_ms, ?) WHERE id = ?", (started, profile))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("profile")
    parser.add_argument("--seed", type=int, default=11)
    args = parser.parse_args()
    folder = Path(args.profile)
    folder.mkdir(parents=True, exist_ok=True)
    make_store(args.binary, folder)
    rng = random.Random(args.seed)
    now_ms = int(time.time() * 1000)
    db = sqlite3.connect(folder / "progress.sqlite3")
    with db:
        if db.execute("SELECT count(*) FROM profiles").fetchone()[0]:
            sys.exit(f"{folder} already has players; use an empty folder")
        ids = {}
        for name, picture in (("Sam", "animals/fox"), ("Mia", "animals/owl"), ("Leo", "animals/lion")):
            ids[name] = db.execute("INSERT INTO profiles (name, picture, created_ms) VALUES (?, ?, ?)",
                                   (name, picture, now_ms - 40 * DAY_MS)).lastrowid
        play(db, rng, ids["Sam"], SAM, 18, now_ms, 24)
        play(db, rng, ids["Mia"], MIA, 6, now_ms, 10)
    answers = db.execute("SELECT count(*) FROM attempts a JOIN rounds r ON a.round = r.id WHERE r.profile = ?",
                         (ids["Sam"],)).fetchone()[0]
    db.close()
    prefs_path = folder / "prefs.json"
    prefs = json.loads(prefs_path.read_text(encoding="utf-8")) if prefs_path.exists() else {}
    prefs["Player"] = ids["Sam"]
    prefs_path.write_text(json.dumps(prefs), encoding="utf-8")
    print(f"{folder}: Sam {ids['Sam']} with {answers} answers, Mia {ids['Mia']}, Leo {ids['Leo']}")


if __name__ == "__main__":
    main()
