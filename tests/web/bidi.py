"""A small client of WebDriver BiDi, the protocol Firefox speaks on its remote port: starts
headless Firefox ESR on a fresh profile, opens one session on its one tab, and offers what the
browser tests use of cdp.Browser (evaluate, pointer input, navigation, screenshots, console).
Every wait has a bound."""
import base64
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

from channel import BrowserError, Channel, PageScripts

# Quiet start-up on a throwaway profile: no first-run pages, no updates or reports, and sound
# allowed as in the Chromium run (a page still gets no audio output in headless mode).
PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "extensions.update.enabled": False,
}


def _value(remote):
    """A BiDi remote value as the Python value it stands for (the types evaluate() can get)."""
    kind = remote.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind == "array":
        return [_value(v) for v in remote["value"]]
    if kind == "object":
        return {k if isinstance(k, str) else _value(k): _value(v) for k, v in remote["value"]}
    if kind == "number" and isinstance(remote["value"], str):  # NaN, Infinity, -0
        return float(remote["value"].replace("Infinity", "inf"))
    return remote.get("value")


class Firefox(PageScripts):
    def __init__(self, width=1280, height=720, scale=1.0):
        binary = shutil.which("firefox-esr") or shutil.which("firefox")
        if not binary:
            raise BrowserError("firefox-esr is not installed (scripts/setup --web)")
        self.profile = tempfile.mkdtemp(prefix="factsprint-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for key, value in PREFS.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        self.process = subprocess.Popen(
            [binary, "--headless", "--no-remote", "--profile", self.profile, "--remote-debugging-port", "0",
             "--width", str(width), "--height", str(height), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
            env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))
        self.channel = None
        # The port chosen is told on standard error only; a thread reads it so the wait is bounded.
        lines = queue.Queue()
        threading.Thread(target=self._drain, args=(lines,), daemon=True).start()
        address = None
        deadline = time.time() + 60
        while address is None and time.time() < deadline:
            try:
                line = lines.get(timeout=0.5)
            except queue.Empty:
                if self.process.poll() is not None:
                    break
                continue
            if line is None:
                break
            if "WebDriver BiDi listening on " in line:
                address = line.split("listening on ", 1)[1].strip()
        if address is None:
            self.close()
            raise BrowserError("firefox did not open its WebDriver BiDi port")
        self.channel = Channel(address.rstrip("/") + "/session")
        self.send("session.new", {"capabilities": {}})
        self.context = self.send("browsingContext.getTree", {})["contexts"][0]["context"]
        self.send("session.subscribe", {"events": ["log.entryAdded"]})
        self.set_viewport(width, height, scale)

    def _drain(self, lines):
        for line in self.process.stderr:
            lines.put(line)
        lines.put(None)

    @property
    def events(self):
        return self.channel.events

    def send(self, method, params=None, timeout=30):
        message = self.channel.call(method, params, timeout)
        if message.get("type") == "error":
            raise BrowserError("%s: %s: %s" % (method, message.get("error"), message.get("message")))
        return message.get("result", {})

    def set_viewport(self, width, height, scale=1.0):
        self.send("browsingContext.setViewport", {"context": self.context, "viewport": {"width": width, "height": height},
                                                  "devicePixelRatio": scale})

    def evaluate(self, expression):
        result = self.send("script.evaluate", {"expression": expression, "target": {"context": self.context},
                                               "awaitPromise": True, "resultOwnership": "none"})
        if result.get("type") == "exception":
            raise BrowserError("page script failed: %s" % result["exceptionDetails"].get("text"))
        return _value(result["result"])

    def navigate(self, url):
        self.send("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"}, 60)

    def reload(self):
        self.send("browsingContext.reload", {"context": self.context, "wait": "complete"}, 60)

    def _press(self, pointer, x, y):
        self.send("input.performActions", {"context": self.context, "actions": [{
            "type": "pointer", "id": pointer, "parameters": {"pointerType": pointer},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})
        self.send("input.releaseActions", {"context": self.context})

    def click(self, x, y):
        self._press("mouse", x, y)

    def tap(self, x, y):
        self._press("touch", x, y)

    def screenshot(self, path):
        data = self.send("browsingContext.captureScreenshot", {"context": self.context})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def console(self):
        """Console lines and uncaught exceptions seen so far, in the form cdp.Browser gives."""
        lines = []
        for e in self.events:
            if e.get("method") != "log.entryAdded":
                continue
            entry = e["params"]
            if entry.get("type") == "console":
                lines.append(entry.get("text") or "")
            else:
                lines.append("exception: " + (entry.get("text") or "")[:500])
        return lines

    def close(self):
        if self.channel:
            try:
                self.send("browser.close", {}, 10)
            except Exception:
                pass
            self.channel.close()
        if self.process.poll() is None:
            self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(10)
        shutil.rmtree(self.profile, ignore_errors=True)
