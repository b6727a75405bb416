#!/usr/bin/env python3
"""A layout file changed under a running --dev game moves the object on the shown screen.

Usage: layout_reload.py FACTSPRINT CONTENT_DIR WORK_DIR

Runs the game on a copy of the content, reads the Play button's rectangle on the title, moves
the button in the copy's layout file, steps a little over the half second the game waits between
looks at the file, and reads the rectangle again; then breaks the file and checks that the
button stays where it is and the log says why.
"""

import json
import os
import shutil
import subprocess
import sys


def main():
    game_path, content, work = sys.argv[1], sys.argv[2], sys.argv[3]
    shutil.rmtree(work, ignore_errors=True)
    copy = os.path.join(work, "content")
    shutil.copytree(content, copy)
    layout_file = os.path.join(copy, "layouts", "title.json")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen([game_path, "--headless", "--automation", "--dev", "--size", "1920x1080",
                             "--content", copy, "--profile", os.path.join(work, "profile")],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, text=True)

    def send(**command):
        proc.stdin.write(json.dumps(command) + "\n")
        proc.stdin.flush()
        answer = json.loads(proc.stdout.readline())
        if not answer.get("ok"):
            raise SystemExit("%s failed: %s" % (command, answer.get("error")))
        return answer

    def play_rect():
        for o in send(cmd="tree", under="Canvas/Page/Play")["objects"]:
            if o["path"] == "Canvas/Page/Play":
                return o["rect"]
        raise SystemExit("no Play button on the title")

    failures = []
    send(cmd="step", frames=30)
    before = play_rect()

    with open(layout_file) as f:
        layout = json.load(f)
    layout["elements"]["Canvas/Page/Play"]["landscape"]["page"] = [100, 620, 600, 200]
    with open(layout_file, "w") as f:
        json.dump(layout, f)
    send(cmd="step", frames=40)
    after = play_rect()
    if abs((before[0] - after[0]) - 560) > 1 or before[1:] != after[1:]:
        failures.append("the Play button moved from %s to %s, not 560 to the left" % (before, after))

    with open(layout_file, "w") as f:
        f.write("{ not json")
    send(cmd="step", frames=40)
    if play_rect() != after:
        failures.append("a broken file moved the Play button")
    lines = [line.get("text", "") for line in send(cmd="log")["lines"]]
    if not any("title.json" in line and "not valid JSON" in line for line in lines):
        failures.append("no log line names the broken file")

    send(cmd="quit")
    proc.wait(timeout=30)
    shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
