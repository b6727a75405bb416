#!/usr/bin/env python3
"""Drives one windowed run of the game through its automation mode and reads its resident memory
at four moments: the title, in a round, back at the title after every screen, and after ROUNDS
more rounds. Helper of bench/memory.sh, which runs it on an X server of its own.

Usage: memory_walk.py ROUNDS [--detail] -- FACTSPRINT ARGS...

Prints one line: "<title> <round> <every screen> <after rounds>", resident MiB from
/proc/PID/smaps_rollup. With --detail it also writes, to standard error, the largest mappings at
each moment (from /proc/PID/smaps, summed by file; the heap and anonymous memory as one each).
"""

import collections
import json
import re
import subprocess
import sys


def resident_kib(pid):
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            if line.startswith("Rss:"):
                return int(line.split()[1])
    raise SystemExit("memory_walk: no Rss in smaps_rollup")


def mappings_kib(pid):
    totals = collections.Counter()
    name = "?"
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            head = re.match(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$", line)
            if head:
                name = head.group(1).strip() or "[anonymous]"
                if name.startswith("/"):
                    name = name.rsplit("/", 1)[-1]
            elif line.startswith("Rss:"):
                totals[name] += int(line.split()[1])
    return totals


class Game:
    def __init__(self, argv):
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise SystemExit("memory_walk: the game stopped answering after " + json.dumps(command))
        return json.loads(line)

    def step(self, frames=None, seconds=None):
        answer = self.send(cmd="step", frames=frames) if frames is not None else self.send(cmd="step", seconds=seconds)
        return answer.get("scene")

    def tap(self, path, frames=20):
        self.send(cmd="tap", path=path)
        return self.step(frames)

    def key(self, name, frames=20):
        self.send(cmd="key", key=name)
        return self.step(frames)

    def objects(self):
        return self.send(cmd="tree").get("objects", [])


def play_round(game):
    """From the sub-game screen's first sheet (or the end screen's "again") to the end screen."""
    game.key("Enter", frames=10)  # closes the help panel
    game.step(seconds=62)  # the clock ends the round
    return game.step(frames=30)


def main():
    args = sys.argv[1:]
    split = args.index("--")
    options, argv = args[:split], args[split + 1:]
    rounds = int(options[0])
    detail = "--detail" in options
    game = Game(argv)
    pid = game.proc.pid
    figures = []

    def measure(moment):
        game.step(frames=30)
        figures.append(resident_kib(pid) / 1024.0)
        if detail:
            top = mappings_kib(pid).most_common(12)
            print("%s: %.1f MiB" % (moment, figures[-1]), file=sys.stderr)
            for name, kib in top:
                print("  %8.1f MiB  %s" % (kib / 1024.0, name), file=sys.stderr)

    scene = game.step(frames=60)
    if scene != "Title Scene":
        raise SystemExit("memory_walk: the game starts on %r, not the title" % scene)
    measure("title")

    # Every menu screen and panel the title leads to.
    game.tap("Canvas/Page/Settings")
    game.tap("Canvas/SettingsPanel/Card/Close")
    game.tap("Canvas/Page/LanguagePanel/Current/Language")
    game.tap("Canvas/Page/LanguagePanel/Current/Language")
    game.tap("Canvas/Page/GrownUps")
    game.tap("PopUpManager/CustomContent/MultiplicationLock/Card/Close")
    game.tap("Canvas/Page/Play")
    game.tap("Canvas/Page/PlayByLevel")
    game.key("Escape")
    game.tap("Canvas/Page/PlayByTopic")
    scene = game.tap("Canvas/Page/PlayByTopicSelection/Times_Tables")
    if scene != "RowChooser":
        raise SystemExit("memory_walk: the sub-game screen did not open (%r)" % scene)
    sheet = next((o["path"] for o in game.objects() if o["name"] == "Sheet"), None)
    if sheet is None:
        raise SystemExit("memory_walk: no sheet to play")
    scene = game.tap(sheet)
    if scene != "Game Scene":
        raise SystemExit("memory_walk: the round did not start (%r)" % scene)
    game.key("Enter", frames=10)
    game.step(seconds=5)
    measure("in a round")
    game.step(seconds=60)
    scene = game.step(frames=30)
    if scene != "End Scene":
        raise SystemExit("memory_walk: the round did not end (%r)" % scene)
    game.tap("Canvas/Page/end.review")
    game.key("Escape")
    game.tap("Canvas/Page/end.menu", frames=30)
    measure("after every screen")

    # Rounds one after another from the end screen's "again".
    game.tap("Canvas/Page/Play")
    game.tap("Canvas/Page/PlayByTopic")
    game.tap("Canvas/Page/PlayByTopicSelection/Times_Tables")
    game.tap(sheet)
    for n in range(rounds):
        scene = play_round(game)
        if scene != "End Scene":
            raise SystemExit("memory_walk: round %d did not end (%r)" % (n + 1, scene))
        if n + 1 < rounds:
            game.tap("Canvas/Page/end.again", frames=10)
    game.tap("Canvas/Page/end.menu", frames=30)
    measure("after %d rounds" % rounds)

    game.send(cmd="quit")
    game.proc.stdin.close()
    game.proc.wait(timeout=60)
    print(" ".join("%.1f" % f for f in figures))


if __name__ == "__main__":
    main()
