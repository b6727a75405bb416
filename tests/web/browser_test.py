#!/usr/bin/env python3
"""The browser build in headless Chromium, through real pointer events: the page loads from a
loopback server and shows the title; Play leads through the menus into a round, which is played
to its end by tapping the card that answers each prompt (with touches, as on a tablet); the
language and sound chosen on the title are still set after a reload, and so is the round played;
text fields take typed text; a page visited once plays offline; damaged stored preferences give
the defaults.

Usage: browser_test.py PAGE_DIR CONTENT_DIR [SCREENSHOT_DIR]
"""
import re
import glob
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError  # noqa: E402

FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


def serve(folder):
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web_serve.py"),
                               folder, "0"], stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    if not url.startswith("http://127.0.0.1:"):
        server.kill()
        raise SystemExit("the page server did not start")
    return server, url


class Page:
    def __init__(self, browser):
        self.b = browser
        self.frame_ms = None  # the page's mean frame cost, as last seen in a round

    def inspect(self, **command):
        text = self.b.evaluate("typeof Module !== 'undefined' && Module.calledRun ? "
                               "Module.ccall('fs_web_inspect', 'string', ['string'], [%s]) : ''"
                               % json.dumps(json.dumps(command)))
        return json.loads(text) if text else None

    def scene(self):
        answer = self.inspect(cmd="scene")
        return answer["scene"] if answer and answer.get("ok") else None

    def wait_scene(self, name, seconds=30):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.scene() == name:
                return True
            time.sleep(0.05)
        return False

    def objects(self):
        answer = self.inspect(cmd="tree")
        objects = {}
        for o in answer["objects"]:
            objects.setdefault(o["path"], o)
        return answer["scene"], objects

    def ratio(self):
        return self.b.evaluate("window.devicePixelRatio")

    def centre(self, o):
        # The tree counts device pixels from the top-left; input events take CSS pixels.
        x, y, w, h = o["rect"]
        r = self.ratio()
        return (x + w / 2) / r, (y + h / 2) / r

    def click(self, o):
        x, y = self.centre(o)
        for kind in ("mousePressed", "mouseReleased"):
            self.b.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def touch(self, o):
        x, y = self.centre(o)
        self.b.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
        self.b.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def find(objects, suffix=None, text=None):
    for path, o in objects.items():
        if (suffix is None or path.endswith(suffix)) and (text is None or o.get("text") == text):
            return o
    return None


def sheet_answers(content, code):
    for path in sorted(glob.glob(os.path.join(content, "gamemodes", "*.json"))):
        with open(path, encoding="utf-8") as f:
            for sheet in json.load(f).get("List", []):
                if sheet.get("groupCode") == code:
                    return dict(zip(sheet["questions"], sheet["answers"]))
    raise SystemExit("no sheet " + code)


def play_caption(page):
    _, objects = page.objects()
    label = objects.get("Canvas/Page/Play/Label")
    return label.get("text") if label else None


def tap_through(page, steps, tap):
    for suffix, text, then in steps:
        _, objects = page.objects()
        o = find(objects, suffix, text)
        if not check(o is not None, "%s is on the screen" % (suffix or text)):
            return False
        tap(o)
        if not check(page.wait_scene(then, 10), "tapping %s leads to %s (it is %s)" % (suffix or text, then, page.scene())):
            return False
        time.sleep(0.3)  # the screen's opening motion
    return True


def neutral(text):
    """A prompt or answer as the content writes it, whatever the language's school notation."""
    text = (text or "").replace(" · ", " × ").replace(" : ", " ÷ ")
    return re.sub(r"(?<=\d),(?=\d)", ".", text)


def play_round(page, answers, tap, shots=None):
    """Taps the right card for every prompt until the round ends; returns the right answers."""
    _, objects = page.objects()
    go = find(objects, "InstructionsPanel/Go")
    if go:
        tap(go)
        time.sleep(0.5)
    right = 0
    shot = False
    deadline = time.time() + 120
    last_prompt = None
    while time.time() < deadline:
        scene, objects = page.objects()
        if scene != "Game Scene":
            break
        prompt = find(objects, "PromptCard/Prompt")
        if not prompt or prompt.get("text") == last_prompt:
            time.sleep(0.05)
            continue
        expected = answers.get(neutral(prompt["text"]))
        cards = [o for p, o in objects.items() if o.get("tag") == "DHS"
                 and neutral(objects.get(p + "/Face/Answer", {}).get("text")) == expected]
        if not check(len(cards) == 1, "one card answers %r" % prompt["text"]):
            break
        if shots and not shot:
            page.b.screenshot(shots + "-round.png")
            shot = True
        tap(cards[0])
        page.frame_ms = page.b.evaluate("Module._fs_web_frame_ms()")
        right += 1
        last_prompt = prompt["text"]
        time.sleep(0.15)
    return right


def check_progress_kept(page, url):
    """The round just played is recorded and still there after a reload: the player's progress
    page counts it among this week's rounds."""
    time.sleep(1.0)  # the copy of the journal into IndexedDB that the round's end starts
    page.b.send("Page.navigate", {"url": url + "?scene=Progress"})
    if not check(page.wait_scene("Progress", 60), "?scene=Progress opens the progress page (it is %s)" % page.scene()):
        return
    time.sleep(0.5)
    _, objects = page.objects()
    rounds = find(objects, "RoundsThisWeek/Value")
    check(rounds is not None and rounds.get("text") not in (None, "", "0"),
          "the round played before the reload is recorded: %r" % (rounds or {}).get("text"))


def main():
    page_dir, content = sys.argv[1:3]
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    answers = sheet_answers(content, "TT-02")
    server, url = serve(page_dir)
    browser = None
    try:
        browser = Browser(1280, 720, scale=1.0)
        page = Page(browser)
        browser.send("Page.navigate", {"url": url})
        check(page.wait_scene("Title Scene", 60), "the title comes up: " + "\n".join(browser.console()[-10:]))
        time.sleep(1.0)
        if shots:
            browser.screenshot(os.path.join(shots, "web-laptop-title.png"))

        # Once the title's clouds and sun have come to rest (half a minute after it opens), frames
        # go on but draw nothing.
        quiet = False
        for _ in range(45):
            before = browser.evaluate("[Module._fs_web_frames(0), Module._fs_web_frames(1)]")
            time.sleep(1.0)
            after = browser.evaluate("[Module._fs_web_frames(0), Module._fs_web_frames(1)]")
            if after[0] - before[0] >= 20 and after[1] == before[1]:
                quiet = True
                break
        check(quiet, "a settled title draws nothing")

        # Turned to portrait (and a device pixel ratio of 2), the screen follows the canvas.
        _, objects = page.objects()
        landscape_play = find(objects, "Canvas/Page/Play")["rect"]
        browser.send("Emulation.setDeviceMetricsOverride", {"width": 400, "height": 800, "deviceScaleFactor": 2, "mobile": False})
        time.sleep(0.5)
        _, objects = page.objects()
        play = find(objects, "Canvas/Page/Play")["rect"]
        check(play != landscape_play and play[0] + play[2] <= 800 and play[1] + play[3] <= 1600,
              "the title is laid out again for an 800 x 1600 pixel portrait canvas: Play at %r" % play)
        check(abs(play[0] + play[2] / 2 - 400) < 4, "Play stays centred in portrait: %r" % play)
        browser.send("Emulation.setDeviceMetricsOverride", {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False})
        time.sleep(0.5)

        # Sound may start only with a first gesture; the title's music, asked for before that,
        # starts with it.
        check(browser.evaluate("Module.fsWeb.voiceCount()") == 0, "nothing plays before a gesture")
        browser.send("Input.dispatchKeyEvent", {"type": "keyDown", "key": "Shift", "code": "ShiftLeft"})
        browser.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Shift", "code": "ShiftLeft"})
        try:
            browser.wait_for("Module.fsWeb.voiceCount() > 0", 10, "the title's music to start")
        except BrowserError as e:
            check(False, str(e))

        # Settings first: sound toggled off and German chosen, through clicks.
        _, objects = page.objects()
        muted_before = (page.inspect(cmd="prefs")["values"]).get("Muted", 1)
        page.click(find(objects, "Canvas/Page/Sound"))
        time.sleep(0.3)
        page.click(find(objects, "LanguagePanel/Current/Language"))
        time.sleep(0.6)
        _, objects = page.objects()
        # Flags are pictures: the German one is known by its sprite.
        german = None
        for path, o in objects.items():
            if "DropdownContents" in path and o["name"] == "Language":
                flag = objects.get(path + "/Flag")
                if flag and flag.get("sprite") == "flags/de":
                    german = o
        if check(german is not None, "the language list offers Deutsch"):
            page.click(german)
            time.sleep(0.6)
        check(play_caption(page) == "Spielen", "the title follows the language chosen: %r" % play_caption(page))
        prefs = page.inspect(cmd="prefs")["values"]
        check(prefs.get("Muted", 1) != muted_before, "the sound button flips the sound setting: %r" % prefs)
        muted = prefs.get("Muted")

        browser.send("Page.reload")
        check(page.wait_scene("Title Scene", 60), "the title comes back after a reload")
        time.sleep(0.5)
        prefs = page.inspect(cmd="prefs")["values"]
        check(prefs.get("CurrentLanguageKey") == "Deutsch", "the language is kept across a reload: %r" % prefs)
        check(prefs.get("Muted") == muted, "the sound setting is kept across a reload: %r" % prefs)
        check(play_caption(page) == "Spielen", "the title is in German after the reload: %r" % play_caption(page))

        # Into a round and through it, with touches.
        ok = tap_through(page, [("Canvas/Page/Play", None, "App Mode Selection"),
                                ("Canvas/Page/PlayByTopic", None, "Gamemode"),
                                ("PlayByTopicSelection/Times_Tables", None, "RowChooser"),
                                ("Grid/Sheet[1]/Face/Title", None, "Game Scene")], page.touch)
        if ok:
            right = play_round(page, answers, page.touch, os.path.join(shots, "web-laptop") if shots else None)
            check(right >= 5, "the round takes right answers (%d)" % right)
            check(page.wait_scene("End Scene", 30), "the round ends on the end screen (it is %s)" % page.scene())
            if shots:
                time.sleep(1.5)
                browser.screenshot(os.path.join(shots, "web-laptop-end.png"))
        errors = [l for l in browser.console() if l.startswith("exception") or "[error]" in l]
        check(not errors, "the page logs no errors: %r" % errors[:5])
        if ok:
            check_progress_kept(page, url)

        # Text entry through the page's hidden input element: a click on a field focuses it,
        # typed text (and the keyboard's Backspace) reach the field.
        browser.send("Page.navigate", {"url": url + "?scene=Gallery"})
        if check(page.wait_scene("Gallery", 60), "?scene=Gallery opens the gallery"):
            time.sleep(0.5)
            _, objects = page.objects()
            page.click(find(objects, "Fields/Body/Name"))
            time.sleep(0.2)
            check(browser.evaluate("document.activeElement.id") == "text-entry", "a click on a field focuses the text entry")
            browser.send("Input.insertText", {"text": "Zoë 7x"})
            for kind in ("keyDown", "keyUp"):
                browser.send("Input.dispatchKeyEvent", {"type": kind, "key": "Backspace", "code": "Backspace",
                                                        "windowsVirtualKeyCode": 8})
            time.sleep(0.3)
            _, objects = page.objects()
            typed = find(objects, "Fields/Body/Name/TextArea/Text")
            check(typed and typed.get("text") == "Zoë 7", "the field shows what was typed: %r" % (typed or {}).get("text"))

        # Offline: the service worker, installed on the first visit, serves the whole page.
        browser.send("Page.navigate", {"url": url})
        check(page.wait_scene("Title Scene", 60), "the title comes back")
        try:
            browser.wait_for("navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))", 30,
                             "the service worker to be active")
            browser.send("Network.enable")
            browser.send("Network.emulateNetworkConditions",
                         {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            browser.send("Page.reload")
            check(page.wait_scene("Title Scene", 60), "the title comes up offline")
        except BrowserError as e:
            check(False, str(e))
        finally:
            browser.send("Network.emulateNetworkConditions",
                         {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

        # Damaged stored preferences: the game starts from defaults and says so once.
        for damaged in ('{"Muted": ', '["Deutsch"]', '{"Muted": 1e12}'):
            # Written as the page goes, after the game's own save on leaving.
            browser.evaluate("window.addEventListener('pagehide', function () { localStorage.setItem('factsprint.prefs', %s); })"
                             % json.dumps(damaged))
            browser.send("Page.reload")
            if not check(page.wait_scene("Title Scene", 60), "the title comes up over damaged preferences %r" % damaged):
                break
            lines = [l["text"] for l in page.inspect(cmd="log", all=True)["lines"]]
            check(any("stored preferences are damaged" in l for l in lines), "damaged preferences are reported: %r" % damaged)
            check(play_caption(page) == "Play", "damaged preferences give the defaults: %r" % play_caption(page))
    except BrowserError as e:
        check(False, str(e))
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait(10)
    if FAILURES:
        print("%d failure(s)" % len(FAILURES), file=sys.stderr)
        return 1
    print("browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
