#!/usr/bin/env python3
"""The browser build in headless Chromium, through real pointer events: the page loads from a
loopback server and shows the title; Play leads through the menus into a round, which is played
to its end by tapping the card that answers each prompt (with touches, as on a tablet); the
language and sound chosen on the title are still set after a reload, and so is the round played;
text fields take typed text; feedback and read-aloud work (services_test.py); a page visited once
plays offline; damaged stored preferences give the defaults. With --firefox, a shorter run of the
same steps in headless Firefox ESR (over WebDriver BiDi).

Usage: browser_test.py PAGE_DIR CONTENT_DIR [SCREENSHOT_DIR]
       browser_test.py --firefox PAGE_DIR CONTENT_DIR   (the title, settings and a round in Firefox ESR)
"""
import re
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bidi import Firefox  # noqa: E402
from cdp import Browser, BrowserError  # noqa: E402
from harness import FAILURES, Page, check, find, outcome, serve, sheet_answers, shut_down  # noqa: E402,F401
import services_test  # noqa: E402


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


def play_round(page, answers, tap, shots=None, limit=None):
    """Taps the right card for every prompt until the round ends (or limit prompts are answered);
    returns the right answers."""
    _, objects = page.objects()
    go = find(objects, "InstructionsPanel/Go")
    if go:
        tap(go)
        time.sleep(0.5)
    right = 0
    shot = False
    deadline = time.time() + 120
    last_prompt = None
    while time.time() < deadline and right != limit:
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
            time.sleep(1.0)  # the cards' opening motion
            page.b.screenshot(shots + "-round.png")
            shot = True
        tap(cards[0])
        page.frame_ms = page.b.evaluate("Module._fs_web_frame_ms()")
        right += 1
        last_prompt = prompt["text"]
        time.sleep(0.15)
    return right


def settings_survive_reload(page):
    """Sound toggled off and German chosen on the title, through clicks, are kept across a reload."""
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

    page.b.reload()
    check(page.wait_scene("Title Scene", 60), "the title comes back after a reload")
    time.sleep(0.5)
    prefs = page.inspect(cmd="prefs")["values"]
    check(prefs.get("CurrentLanguageKey") == "Deutsch", "the language is kept across a reload: %r" % prefs)
    check(prefs.get("Muted") == muted, "the sound setting is kept across a reload: %r" % prefs)
    check(play_caption(page) == "Spielen", "the title is in German after the reload: %r" % play_caption(page))


def play_a_round(page, answers, shots=None, limit=None):
    """From the title through the menus into a round, played with touches to the end screen (or
    for limit right answers, each of which the score counts). True when the round was reached."""
    ok = tap_through(page, [("Canvas/Page/Play", None, "App Mode Selection"),
                            ("Canvas/Page/PlayByTopic", None, "Gamemode"),
                            ("PlayByTopicSelection/Times_Tables", None, "RowChooser"),
                            ("Grid/Sheet[1]/Face/Title", None, "Game Scene")], page.touch)
    if ok and limit:
        right = play_round(page, answers, page.touch, limit=limit)
        time.sleep(0.3)
        _, objects = page.objects()
        score = (find(objects, "ScoreCard/Score") or {}).get("text", "")
        check(right == limit and score not in ("", "0"), "%d right answers are tapped and scored (%d, score %r)"
              % (limit, right, score))
    elif ok:
        right = play_round(page, answers, page.touch, os.path.join(shots, "web-laptop") if shots else None)
        check(right >= 5, "the round takes right answers (%d)" % right)
        check(page.wait_scene("End Scene", 30), "the round ends on the end screen (it is %s)" % page.scene())
        if shots:
            time.sleep(1.5)
            page.b.screenshot(os.path.join(shots, "web-laptop-end.png"))
    return ok


def stretched_svg_fills(browser):
    """Pictures are drawn stretched to their rectangle: a flag (3:2) asked for at 30:1 covers the
    whole strip. Firefox letterboxes an SVG into such a box unless the page marks it stretchable."""
    script = """(() => {
        const h = Module.fsWeb.picture('/content/art/flags/de.svg', 600, 20, 1, 1, 1);
        if (h <= 0) return h;
        const c = document.getElementById('game');
        Module.fsWeb.blit(h, 1, 0, 0, 600, 20, 0, 0, 600, 20);
        return Array.from(c.getContext('2d').getImageData(60, 10, 1, 1).data);
    })()"""
    deadline = time.time() + 10
    pixel = 0
    while pixel == 0 and time.time() < deadline:  # 0: still decoding
        pixel = browser.evaluate(script)
        time.sleep(0.05)
    return pixel


def andika_loaded(browser):
    """Whether the page's own font came (a browser falls back to another face without a word)."""
    return browser.evaluate("document.fonts.ready.then(() => [...document.fonts].some("
                            "f => f.family.replace(/\"/g, '') === 'Andika' && f.status === 'loaded'))")


def firefox(page_dir, content):
    """The title, the settings kept across a reload and right answers in a round, in headless Firefox ESR."""
    answers = sheet_answers(content, "TT-02")
    server, url = serve(page_dir)
    browser = None
    started = time.time()
    try:
        browser = Firefox(1280, 720)
        page = Page(browser)
        browser.navigate(url)
        check(page.wait_scene("Title Scene", 60), "Firefox: the title comes up: " + "\n".join(browser.console()[-10:]))
        print("Firefox: the title after %.0f s" % (time.time() - started))
        check(andika_loaded(browser), "Firefox: the page's font is loaded")
        pixel = stretched_svg_fills(browser)
        check(isinstance(pixel, list) and pixel[3] == 255 and pixel[0] > 150 and pixel[1] < 60,
              "Firefox: a picture drawn stretched fills its rectangle (the flag's red at its left end): %r" % pixel)
        settings_survive_reload(page)
        print("Firefox: settings kept after %.0f s" % (time.time() - started))
        # The round's clock runs a minute: its taps are what could go wrong here, its end (the
        # same code as in Chromium) is left to the Chromium run.
        play_a_round(page, answers, limit=8)
        print("Firefox: a round played after %.0f s" % (time.time() - started))
        errors = [l for l in browser.console() if l.startswith("exception") or "[error]" in l]
        check(not errors, "Firefox: the page logs no errors: %r" % errors[:5])
    except BrowserError as e:
        check(False, "Firefox: " + str(e))
    finally:
        shut_down(browser, server)
    return outcome("browser test passed in Firefox (%.0f s)" % (time.time() - started), " in Firefox")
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
    if sys.argv[1:2] == ["--firefox"]:
        return firefox(*sys.argv[2:4])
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
        check(andika_loaded(browser), "the page's font is loaded")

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

        settings_survive_reload(page)

        # Into a round and through it, with touches.
        ok = play_a_round(page, answers, shots)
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

        # Feedback through fetch, and read-aloud through the browser's speech.
        services_test.check_feedback(page, url, content, check)
        services_test.check_read_aloud(page, url, check)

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
        shut_down(browser, server)
    return outcome("browser test passed")


if __name__ == "__main__":
    sys.exit(main())
