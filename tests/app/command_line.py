#!/usr/bin/env python3
"""The command line's conventions: --help, the manual page beside it, and usage errors.

Usage: command_line.py FACTSPRINT MANPAGE

--help starts with a usage line, lists the options in groups and ends with the exit status;
every option it lists is in the manual page, which has an exit-status section; a bad command
line (an unknown option, a missing or unconvertible value) exits 2 with one line on standard
error that points to --help.
"""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from round_end_to_end import FAILURES, check  # noqa: E402


def run(binary, *args):
    return subprocess.run([binary, *args], capture_output=True, text=True, timeout=60)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    binary, manpage = sys.argv[1:3]

    help_run = run(binary, "--help")
    check(help_run.returncode == 0, "--help exits 0")
    text = help_run.stdout
    lines = text.splitlines()
    check(bool(lines) and lines[0].startswith("Usage: factsprint "), "--help starts with the usage line: %r" % lines[:1])
    groups = [l[:-1] for l in lines if re.fullmatch(r"[A-Z][A-Za-z ]*:", l)]
    check(len(groups) >= 3, "--help lists its options in groups: %s" % groups)
    check("Exit status" in text, "--help names the exit status")
    options = sorted(set(re.findall(r"^\s+(?:-\w,)?(--[a-z][a-z-]*)", text, re.M)))
    check(len(options) > 10, "--help lists the options: %s" % options)

    with open(manpage, encoding="utf-8") as f:
        man = f.read().replace("\\-", "-")
    for option in options:
        check(re.search(re.escape(option) + r"\b", man) is not None, "the manual page describes " + option)
    check(re.search(r"^\.SH EXIT STATUS", man, re.M) is not None, "the manual page has an exit-status section")
    for code in re.findall(r"\b(\d) (?:when|for)\b", text):
        check(re.search(r"^\.B %s$" % code, man, re.M) is not None, "the manual page explains exit status " + code)

    for args, what in ((["--no-such-option"], "an unknown option"), (["--frames"], "a missing value"),
                       (["--frames", "lots"], "a value that is not a number"), (["stray"], "a stray argument")):
        bad = run(binary, *args)
        err = bad.stderr.strip().splitlines()
        check(bad.returncode == 2, "%s exits 2, not %d" % (what, bad.returncode))
        check(len(err) == 1 and err[0].startswith("factsprint: ") and "--help" in err[0],
              "%s is one line pointing to --help: %r" % (what, bad.stderr))
        check(bad.stdout == "", what + " prints nothing on standard output")

    if FAILURES:
        print("%d check(s) failed" % len(FAILURES), file=sys.stderr)
        return 1
    print("--help, the manual page and usage errors agree: %d options" % len(options))
    return 0


if __name__ == "__main__":
    sys.exit(main())
