"""What the browser tests share: failures gathered by check(), the loopback page server, a
sheet's answers from the content, and one automation client over two carriers: a game's
standard input and output (the desktop binary, the node build) or a page's read-only inspect
entry (a browser)."""
import glob
import json
import os
import subprocess
import sys
import time

FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


def serve(folder):
    """Serves folder on a free loopback port: (server process, page URL)."""
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                            "tools", "web_serve.py"), folder, "0"],
                              stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    if not url.startswith("http://127.0.0.1:"):
        server.kill()
        raise SystemExit("the page server did not start")
    return server, url


def sheet_answers(content, code):
    for path in sorted(glob.glob(os.path.join(content, "gamemodes", "*.json"))):
        with open(path, encoding="utf-8") as f:
            for sheet in json.load(f).get("List", []):
                if sheet.get("groupCode") == code:
                    return dict(zip(sheet["questions"], sheet["answers"]))
    raise SystemExit("no sheet " + code)


def find(objects, suffix=None, text=None):
    for path, o in objects.items():
        if (suffix is None or path.endswith(suffix)) and (text is None or o.get("text") == text):
            return o
    return None


class Automation:
    """The automation protocol's commands (docs/automation.md); send() carries one."""

    def send(self, **command):
        raise NotImplementedError

    def objects(self):
        """(scene, {path: object}); a repeated path keeps its first object."""
        answer = self.send(cmd="tree")
        objects = {}
        for o in answer["objects"]:
            objects.setdefault(o["path"], o)
        return answer["scene"], objects

    tree = objects

    def scene(self):
        answer = self.send(cmd="scene")
        return answer["scene"] if answer and answer.get("ok") else None

    def wait_scene(self, name, seconds=30):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.scene() == name:
                return True
            time.sleep(0.05)
        return False


class Game(Automation):
    """A game started with --automation: one command a line in, one answer a line out."""

    def __init__(self, argv, env=None):
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, env=env)

    def send(self, **command):
        self.proc.stdin.write(json.dumps(command) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise SystemExit("the game closed its output after %r" % command)
        return json.loads(line)

    def close(self):
        self.send(cmd="quit")
        self.proc.stdin.close()
        self.proc.wait(timeout=60)


class Page(Automation):
    """The game in a browser's page: the read-only commands through fs_web_inspect, input as the
    browser's own pointer events. browser is a cdp.Browser (Chromium) or a bidi.Firefox. On a
    page opened with ?automation=1, entry="fs_web_automation" carries every command, steps and
    taps too."""

    def __init__(self, browser, entry="fs_web_inspect"):
        self.b = browser
        self.entry = entry
        self.frame_ms = None  # the page's mean frame cost, as last seen in a round

    def send(self, **command):
        text = self.b.evaluate("typeof Module !== 'undefined' && Module.calledRun ? "
                               "Module.ccall(%s, 'string', ['string'], [%s]) : ''"
                               % (json.dumps(self.entry), json.dumps(json.dumps(command))))
        return json.loads(text) if text else None

    inspect = send

    def ratio(self):
        return self.b.evaluate("window.devicePixelRatio")

    def centre(self, o):
        # The tree counts device pixels from the top-left; input events take CSS pixels.
        x, y, w, h = o["rect"]
        r = self.ratio()
        return (x + w / 2) / r, (y + h / 2) / r

    def click(self, o):
        self.b.click(*self.centre(o))

    def touch(self, o):
        self.b.tap(*self.centre(o))


def shut_down(browser, server):
    """Closes the browser (if it started) and the page server."""
    if browser:
        browser.close()
    server.terminate()
    server.wait(10)


def outcome(passed, where=""):
    """The exit status of a test run: failures counted on stderr, or the passing line."""
    if FAILURES:
        print("%d failure(s)%s" % (len(FAILURES), where), file=sys.stderr)
        return 1
    print(passed)
    return 0
