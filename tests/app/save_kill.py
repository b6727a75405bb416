#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments while it changes and saves preferences.

Usage: save_kill.py FACTSPRINT WORK_DIR [--kills N] [--jobs J] [--seed S]

Each run sends a stream of "prefs" commands that set two keys together (a number and a text made
from it) and save; it is killed at a random moment of that stream. After every kill the file
must parse and hold one whole saved state: the one before the run, or one of the run's, no older
than the last save the game confirmed and no newer than the last one asked for. At the end each
profile starts once more and must load without a complaint, leaving no temporary file behind.
"""

import argparse
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

STEPS = 150


def environment():
    return dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def text_for(value):
    return ("state %d " % value) * 12


def commands(base):
    lines = [json.dumps({"cmd": "prefs", "set": {"KillTest": base + i, "KillText": text_for(base + i)}, "save": True})
             for i in range(1, STEPS + 1)]
    return "".join(line + "\n" for line in lines)


def start(binary, profile):
    return subprocess.Popen([binary, "--headless", "--automation", "--profile", profile], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=environment(), text=True)


def calibrate(binary, profile):
    """Seconds to the first answer and to the last of a whole stream."""
    game = start(binary, profile)
    began = time.monotonic()
    game.stdin.write(commands(0))
    game.stdin.flush()
    game.stdout.readline()
    first = time.monotonic() - began
    for _ in range(STEPS - 1):
        game.stdout.readline()
    whole = time.monotonic() - began
    game.stdin.close()
    game.wait(timeout=60)
    shutil.rmtree(profile)
    return first, whole


def read_state(profile):
    path = os.path.join(profile, "prefs.json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)  # a torn file fails here
    value = doc.get("KillTest")
    if value is not None and doc.get("KillText") != text_for(value):
        raise ValueError("the two keys of one save disagree: %r" % doc)
    return value


def worker(binary, profile, runs, window, seed):
    rng = random.Random(seed)
    problems = []
    among = 0  # kills that came after some saves and before the last
    os.makedirs(profile, exist_ok=True)
    before = None
    for run in range(runs):
        base = (run + 1) * 1000
        game = start(binary, profile)
        game.stdin.write(commands(base))
        game.stdin.flush()
        first_line = ""
        if rng.random() < 0.15:
            # Now and then before any save at all.
            time.sleep(rng.uniform(0, window[0]))
        else:
            # Otherwise somewhere in the stream of saves, timed from the first one the game
            # confirms: a loaded machine (or many games at once) starts the game late, which a
            # delay from its start would take for the middle of the saves.
            first_line = game.stdout.readline()
            time.sleep(rng.uniform(0, window[1]))
        game.send_signal(signal.SIGKILL)
        out, _ = game.communicate(timeout=60)
        confirmed = [json.loads(line)["values"]["KillTest"] for line in (first_line + out).splitlines()
                     if line.startswith("{") and '"ok":true' in line]
        try:
            value = read_state(profile)
        except (ValueError, json.JSONDecodeError) as e:
            problems.append("run %d: the file is not one whole save: %s" % (run, e))
            shutil.rmtree(profile)
            os.makedirs(profile)
            before = None
            continue
        low = confirmed[-1] if confirmed else None
        among += 0 < len(confirmed) < STEPS
        allowed_old = not confirmed and value == before
        if not (allowed_old or (value is not None and (low is None or value >= low) and base < value <= base + STEPS)):
            problems.append("run %d: the file holds %r; before the run %r, last confirmed %r" % (run, value, before, low))
        before = value
    # A clean start after all that: no complaint, no temporary file left.
    check = subprocess.run([binary, "--headless", "--frames", "2", "--profile", profile], capture_output=True,
                           text=True, env=environment(), timeout=120)
    if check.returncode != 0 or "could not be read" in check.stderr:
        problems.append("a start after the kills complains: %d %s" % (check.returncode, check.stderr[-400:]))
    left = [n for n in os.listdir(profile) if ".tmp" in n or n.endswith(".corrupt")]
    if left:
        problems.append("files left after a clean start: %s" % left)
    return problems, among


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("work")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--jobs", type=int, default=max(2, min(8, len(os.sched_getaffinity(0)))))
    parser.add_argument("--seed", type=int, default=int(time.time()))
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)

    first, whole = calibrate(args.binary, os.path.join(args.work, "calibrate"))
    # Some kills before the first save (up to its time from the start), most within the time the
    # rest of the stream took after it.
    window = (first, max(whole - first, 0.01))
    print("seed %d, %d kills on %d jobs, killing before %.2f s from the start or within %.2f s of the first save" %
          (args.seed, args.kills, args.jobs, window[0], window[1]))
    runs = [args.kills // args.jobs + (1 if i < args.kills % args.jobs else 0) for i in range(args.jobs)]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = [pool.submit(worker, args.binary, os.path.join(args.work, "p%d" % i), runs[i], window, args.seed + i)
                   for i in range(args.jobs)]
        results = [f.result() for f in futures]
    problems = [p for r in results for p in r[0]]
    among = sum(r[1] for r in results)
    # Kills that all land before the first save or after the last would prove nothing.
    if among < args.kills // 4:
        problems.append("only %d of %d kills came in the middle of the saves" % (among, args.kills))
    for p in problems:
        print("FAIL: " + p, file=sys.stderr)
    if problems:
        raise SystemExit("%d problem(s) in %d kills (seed %d)" % (len(problems), args.kills, args.seed))
    print("%d kills (%d among the saves): the preference file always held one whole save" % (args.kills, among))


if __name__ == "__main__":
    main()
