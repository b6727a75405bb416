#!/usr/bin/env python3
"""Failures the real binary must report over automation, never as success.

Usage: automation_failures.py FACTSPRINT WORK_DIR

Start-up warnings reach the driver's log; a screenshot that cannot be written whole (to a full
device, into a missing folder) is an error; a preference save that fails is an error, and the
answer to "quit" says whether the final save worked.
"""

import json
import os
import shutil
import subprocess
import sys

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


def run(binary, profile, commands):
    """Answers to the commands, one launch; ends with quit. Bounded by a timeout."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    lines = "".join(json.dumps(c) + "\n" for c in commands + [{"cmd": "quit"}])
    done = subprocess.run([binary, "--headless", "--automation", "--profile", profile], input=lines,
                          capture_output=True, text=True, env=env, timeout=120)
    answers = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    check(len(answers) == len(commands) + 1, "one answer a command: %r (stderr: %s)" % (answers, done.stderr[-2000:]))
    return answers + [{}] * (len(commands) + 1 - len(answers))


def failed_with(answer, text):
    return answer.get("ok") is False and text in answer.get("error", "")


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    binary, work = sys.argv[1:3]
    shutil.rmtree(work, ignore_errors=True)

    # A corrupt preference file warns at start-up, before any command is read.
    profile = os.path.join(work, "corrupt")
    os.makedirs(profile)
    with open(os.path.join(profile, "prefs.json"), "w") as f:
        f.write('{"Muted": 0, "Curr')
    missing = os.path.join(work, "no", "such", "folder", "shot.png")
    log, full, nowhere, good, quit = run(binary, profile, [
        {"cmd": "log", "all": True},
        {"cmd": "screenshot", "path": "/dev/full"},
        {"cmd": "screenshot", "path": missing},
        {"cmd": "screenshot", "path": os.path.join(work, "shot.png")},
    ])
    check(any(line["level"] == "warning" and "could not be read" in line["text"] for line in log.get("lines", [])),
          "the start-up warning is in the log: %r" % log)
    check(failed_with(full, "No space left"), "a screenshot to a full device fails: %r" % full)
    check(failed_with(nowhere, "cannot write"), "a screenshot into a missing folder fails: %r" % nowhere)
    check(good.get("ok") is True and os.path.getsize(os.path.join(work, "shot.png")) > 0, "a screenshot is written: %r" % good)
    check(quit.get("ok") is True and quit.get("saved") is True, "the final save works: %r" % quit)

    # A directory where the file goes, and a full one where it would be moved aside: every save fails.
    profile = os.path.join(work, "unsavable")
    os.makedirs(os.path.join(profile, "prefs.json"))
    os.makedirs(os.path.join(profile, "prefs.json.corrupt", "full"))
    saved, values, quit = run(binary, profile, [
        {"cmd": "prefs", "set": {"Muted": 0}, "save": True},
        {"cmd": "prefs"},
    ])
    check(failed_with(saved, "could not be saved"), "a failed save is an error: %r" % saved)
    check("Muted" not in values.get("values", {}), "a failed save takes back its set: %r" % values)
    check(failed_with(quit, "could not be saved") and quit.get("saved") is False,
          "the quit answer tells the final save failed: %r" % quit)

    if failures:
        print("%d check(s) failed" % len(failures), file=sys.stderr)
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
