#!/usr/bin/env python3
"""Kills the game without warning in the middle of scripted rounds and checks what it kept.

Usage: kill_test.py FACTSPRINT WORKDIR [--kills N] [--jobs J] [--seed S]

Each job runs copies of the game one after another on its own data folder: a copy plays the
7 times table through the automation protocol (cards tapped by their keys, now and then a round
run out to its end screen and started again) and is sent SIGKILL at a random moment, from
start-up to well into play. After every kill the database must pass PRAGMA integrity_check,
and every tap the game had answered (so had committed) must be there, in an unbroken order: the
round being played holds as many taps as were acknowledged, or one more (the tap in flight when
the kill came); rounds finished before hold exactly theirs and are marked completed; rounds of
earlier copies are unchanged. Jobs run in parallel, so a hundred kills take about a minute on
two cores (the default); scripts/kill-soak runs it for longer.
"""

import argparse
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import threading
import json
import time

SHEET = "TT-07"
FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


def rounds_in(db_path):
    """round id -> (attempt count, highest order, completed)."""
    if not os.path.exists(db_path):
        return {}, "ok"
    db = sqlite3.connect(db_path, timeout=10)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        # Killed before its first start-up had made the schema: a database with no tables yet.
        if not db.execute("SELECT 1 FROM sqlite_master WHERE name = 'rounds'").fetchone():
            return {}, verdict
        rows = db.execute(
            "SELECT r.id, count(a.ord), coalesce(max(a.ord), 0), r.completed FROM rounds r"
            " LEFT JOIN attempts a ON a.round = r.id GROUP BY r.id ORDER BY r.id").fetchall()
    finally:
        db.close()
    return {r[0]: (r[1], r[2], r[3]) for r in rows}, verdict


class Copy:
    """One copy of the game, driven until it is killed."""

    def __init__(self, binary, profile, rng):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "detect_leaks=0"))
        self.proc = subprocess.Popen(
            [binary, "--headless", "--automation", "--sheet", SHEET, "--seed", str(rng.randrange(1 << 30)),
             "--profile", profile],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        self.rng = rng
        # Taps acknowledged per round this copy began, in order; whether each round's end was.
        self.taps = []
        self.ended = []

    def send(self, **command):
        try:
            self.proc.stdin.write(json.dumps(command) + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            return None
        line = self.proc.stdout.readline()
        # Killed half-way through an answer: that command was not acknowledged.
        if not line.endswith("\n"):
            return None
        try:
            return json.loads(line)
        except ValueError:
            return None

    def play(self, arm):
        """Plays until killed; `arm` starts the kill timer once the round to be killed is open."""
        answer = self.send(cmd="step", frames=2)
        if not answer or answer.get("scene") != "Game Scene":
            return
        # Some copies first play a round to its end screen (the clock run out) and start another,
        # so kills also find the rounds before, completed, and a round begun after one ended.
        finish_after = self.rng.randint(3, 20) if self.rng.random() < 0.3 else None
        self.taps.append(0)
        self.ended.append(False)
        if finish_after is None:
            arm()
        if not self.send(cmd="key", key="Enter"):  # closes the help: the clock runs
            return
        while True:
            if finish_after is not None and self.taps[-1] >= finish_after:
                finish_after = None
                answer = self.send(cmd="step", seconds=61)
                if not answer or answer.get("scene") != "End Scene":
                    return
                self.ended[-1] = True
                if not self.send(cmd="tap", path="Canvas/Page/end.again"):
                    return
                answer = self.send(cmd="step", frames=2)
                if not answer or answer.get("scene") != "Game Scene":
                    return
                self.taps.append(0)
                self.ended.append(False)
                arm()
                if not self.send(cmd="key", key="Enter"):
                    return
                continue
            answer = self.send(cmd="key", key=str(self.rng.randrange(10)))
            if not answer:
                return
            if answer.get("ok") and answer.get("scene") == "Game Scene":
                self.taps[-1] += 1


def job(binary, folder, kills, seed, tally):
    try:
        kill_repeatedly(binary, folder, kills, seed, tally)
    except Exception as e:  # a failure of the driver itself is a failure of the test
        check(False, "%s: %s: %s" % (os.path.basename(folder), type(e).__name__, e))


def kill_repeatedly(binary, folder, kills, seed, tally):
    rng = random.Random(seed)
    db_path = os.path.join(folder, "progress.sqlite3")
    known = {}  # rounds of earlier copies: id -> (count, highest, completed)
    for kill in range(kills):
        where = "%s kill %d" % (os.path.basename(folder), kill + 1)
        copy = Copy(binary, folder, rng)
        # Mostly in play, at any moment of its first half second (a busy machine starts the game
        # slowly, so play is timed from the round's opening); now and then during start-up.
        timers = []

        def kill_after(seconds):
            timers.append(threading.Timer(seconds, copy.proc.kill))
            timers[-1].start()

        if rng.random() < 0.15:
            kill_after(rng.uniform(0.0, 1.0))
        delay = rng.uniform(0.0, 0.5)
        copy.play(lambda: kill_after(delay))
        for timer in timers:
            timer.cancel()
        copy.proc.kill()
        copy.proc.wait(timeout=60)
        if copy.proc.returncode != -9:
            check(False, "%s: the game stopped by itself (exit %s)" % (where, copy.proc.returncode))
        try:
            copy.proc.stdin.close()
        except OSError:
            pass
        copy.proc.stdout.close()

        rounds, verdict = rounds_in(db_path)
        check(verdict == "ok", "%s: integrity_check says %r" % (where, verdict))
        for rid, before in known.items():
            check(rounds.get(rid) == before, "%s: an earlier round changed: %s -> %s" % (where, before, rounds.get(rid)))
        new = sorted(r for r in rounds if r not in known)
        # A copy killed while its round was being written may leave that round without taps.
        check(len(new) in (len(copy.taps), len(copy.taps) + 1) if copy.taps else len(new) <= 1,
              "%s: %d new rounds for %d begun" % (where, len(new), len(copy.taps)))
        for i, rid in enumerate(new):
            count, highest, completed = rounds[rid]
            check(count == highest, "%s: round %d's taps have a gap (%d taps, last %d)" % (where, rid, count, highest))
            if i < len(copy.taps):
                acked = copy.taps[i]
                last = i == len(copy.taps) - 1
                ok = acked <= count <= acked + 1 if last else count == acked
                check(ok, "%s: round %d keeps %d taps, %d were acknowledged" % (where, rid, count, acked))
                if copy.ended[i]:
                    check(completed == 1, "%s: round %d reached its end screen but is not completed" % (where, rid))
            else:
                check(count <= 1, "%s: an unacknowledged round holds %d taps" % (where, count))
        known = rounds
        tally.append((sum(copy.taps), sum(copy.ended)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("workdir")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    print("kill_test: %d kills in %d jobs, seed %d" % (args.kills, args.jobs, seed))

    shutil.rmtree(args.workdir, ignore_errors=True)
    started = time.monotonic()
    tally = []
    threads = []
    per_job = [args.kills // args.jobs + (1 if j < args.kills % args.jobs else 0) for j in range(args.jobs)]
    for j, kills in enumerate(per_job):
        folder = os.path.join(args.workdir, "job%d" % j)
        os.makedirs(folder)
        t = threading.Thread(target=job, args=(args.binary, folder, kills, seed + j, tally))
        t.start()
        threads.append(t)
    for t in threads:
        t.join()
    taps = sum(t for t, _ in tally)
    ends = sum(e for _, e in tally)
    print("kill_test: %d kills, %d taps acknowledged, %d rounds run to their end screen, %.1f s"
          % (len(tally), taps, ends, time.monotonic() - started))
    check(len(tally) == args.kills, "every kill was made: %d of %d" % (len(tally), args.kills))
    check(taps > 0, "the copies got to play before they were killed")
    if FAILURES:
        print("%d check(s) failed (seed %d)" % (len(FAILURES), seed), file=sys.stderr)
        return 1
    shutil.rmtree(args.workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
