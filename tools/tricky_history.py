#!/usr/bin/env python3
"""Gives a data folder a recorded history for the practice screens' screenshots.

Usage: tricky_history.py FACTSPRINT PROFILE due|none

The game makes its own database first (a short headless run on PROFILE); then rounds of
answers are added as the game records them:
  due   two days ago, the 7 times table with some facts answered wrongly or slowly: five are
        due for practice;
  none  this morning, the 3 and 6 times tables answered well (the two facts of the 6 times
        table first answered wrongly wait a day): nothing is due, the 6 times table is the
        weakest.
"""

import os
import sqlite3
import subprocess
import sys
import time

QUICK, SLOW = 900, 4200

HISTORIES = {
    # (sheet, [(prompt, answer, tapped, ms), ...]) rounds
    "due": [("TT-07", [("6 × 7", "42", "48", 2100), ("6 × 7", "42", "42", 3600), ("7 × 7", "49", "47", 1800),
                       ("7 × 7", "49", "49", 1200), ("8 × 7", "56", "56", SLOW), ("9 × 7", "63", "36", 2500),
                       ("9 × 7", "63", "63", 1500), ("12 × 7", "84", "48", 3000), ("12 × 7", "84", "84", 2000),
                       ("3 × 7", "21", "21", QUICK), ("2 × 7", "14", "14", QUICK)])],
    "none": [("TT-03", [("%d × 3" % n, str(3 * n), str(3 * n), QUICK) for n in range(1, 9)]),
             ("TT-06", [("4 × 6", "24", "26", 1900), ("4 × 6", "24", "24", QUICK), ("7 × 6", "42", "42", QUICK),
                        ("8 × 6", "48", "46", 2200), ("8 × 6", "48", "48", QUICK)])],
}
TIMES_TABLES = 1


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in HISTORIES:
        raise SystemExit(__doc__)
    game, profile, kind = sys.argv[1:4]
    os.makedirs(profile, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([game, "--headless", "--frames", "5", "--profile", profile], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    db = sqlite3.connect(os.path.join(profile, "progress.sqlite3"))
    now = int(time.time() * 1000)
    row = db.execute("SELECT id FROM profiles ORDER BY id LIMIT 1").fetchone()
    if row:
        player = row[0]
    else:
        player = db.execute("INSERT INTO profiles (name, created_ms) VALUES ('Player 1', ?)", (now,)).lastrowid
    started = now - (2 * 24 * 3600 * 1000 if kind == "due" else 3 * 3600 * 1000)
    for sheet, answers in HISTORIES[kind]:
        right = sum(1 for _, a, t, _ in answers if a == t)
        round_id = db.execute(
            "INSERT INTO rounds (profile, sheet_code, game_mode, timed, setting, started_ms, ended_ms, score,"
            " right_count, wrong_count, completed) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 1)",
            (player, sheet, TIMES_TABLES, right, started, started + 60000, right, right, len(answers) - right)).lastrowid
        clock = 0.0
        for order, (prompt, answer, tapped, ms) in enumerate(answers, 1):
            clock += ms / 1000
            db.execute("INSERT INTO attempts (round, ord, prompt, right_answer, tapped, correct, response_ms, game_time)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?)", (round_id, order, prompt, answer, tapped, int(answer == tapped),
                                                            ms, clock))
        started += 5 * 60000
    db.execute("UPDATE profiles SET last_played_ms = ? WHERE id = ?", (started, player))
    # The game keeps each fact's practice box beside its totals, set as it records an answer; rows
    # written here bypass that. So the file goes back to the form before the boxes were kept, and
    # the game's own upgrade works them out from the answers when it next opens the file.
    db.executescript("DROP INDEX IF EXISTS fact_totals_due;"
                     "ALTER TABLE fact_totals DROP COLUMN box;"
                     "ALTER TABLE fact_totals DROP COLUMN due_ms;"
                     "ALTER TABLE fact_totals DROP COLUMN right_answer;"
                     "PRAGMA user_version = 3;")
    db.commit()
    db.close()


if __name__ == "__main__":
    main()
