"""The page's feedback sender and read-aloud, for browser_test.py.

Feedback goes through the grown-ups' corner to a service on this machine (another origin, so it
answers the browser's CORS questions): a message that arrives, a server error, a redirect and a
time-out.
Read-aloud speaks through a stand-in for the browser's speech, installed before the page's own
scripts run, which offers an English and a German voice and writes down every utterance: menu
tiles under the pointer are read in the current language, a newer text cancels the older one,
a language without a voice stays silent with one warning, and the setting turns it off.
"""
import http.server
import json
import os
import re
import threading
import time

EMAIL = "parent@example.org"
MESSAGE = "Grand jeu ! Zażółć 😀 \"quotes\""
POPUPS = "PopUpManager/CustomContent/"
# The feedback manager's time-out, and how long the slow service holds its answer past it.
TIMEOUT_SECONDS = 10
HOLD_SECONDS = TIMEOUT_SECONDS + 3


class Service(http.server.BaseHTTPRequestHandler):
    received = []
    mode = "ok"  # ok, error, redirect or slow

    def cors(self):
        self.send_header("Access-Control-Allow-Origin", "*")

    def do_OPTIONS(self):  # noqa: N802 (the handler's name is the library's)
        self.send_response(204)
        self.cors()
        self.send_header("Access-Control-Allow-Methods", "POST")
        self.send_header("Access-Control-Allow-Headers", "Content-Type")
        self.end_headers()

    def do_POST(self):  # noqa: N802
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        Service.received.append((self.path, self.headers.get("Content-Type"), body))
        if Service.mode == "slow":
            time.sleep(HOLD_SECONDS)
        self.send_response({"error": 500, "redirect": 307}.get(Service.mode, 200))
        self.cors()
        if Service.mode == "redirect":
            self.send_header("Location", "/elsewhere")
        self.send_header("Content-Type", "application/json")
        self.end_headers()
        try:
            self.wfile.write(b'{"ok":true}' if Service.mode == "ok" else b'{"error":"boom"}')
        except OSError:
            pass  # the page gave up waiting

    # A redirect followed would arrive here.
    do_GET = do_POST  # noqa: N815

    def log_message(self, *args):
        pass


def load(page, url, prefs):
    """Opens the page with these stored preferences (None: none, a first visit); they are written
    as the current page goes, after the game's own save on leaving."""
    write = ("localStorage.removeItem('factsprint.prefs')" if prefs is None
             else "localStorage.setItem('factsprint.prefs', %s)" % json.dumps(json.dumps(prefs)))
    page.b.evaluate("window.addEventListener('pagehide', function () { %s; })" % write)
    page.b.send("Page.navigate", {"url": url})
    return page.wait_scene("Title Scene", 60)


def english(content, key):
    with open(os.path.join(content, "strings", "ui.json"), encoding="utf-8") as f:
        entries = json.load(f)[key]
    return next(e["Translation"] for e in entries if e["Language"] == "English")


def popup_texts(page):
    _, objects = page.objects()
    return [o.get("text", "") for p, o in objects.items() if p.startswith(POPUPS) and o.get("text")]


def suffix(page, end):
    _, objects = page.objects()
    return next((o for p, o in objects.items() if p.endswith(end)), None)


def wait_for_object(page, end, seconds=5, ready=lambda o: True):
    deadline = time.time() + seconds
    while time.time() < deadline:
        o = suffix(page, end)
        if o is not None and ready(o):
            return o
        time.sleep(0.1)
    return None


def unlock(page, check):
    page.click(suffix(page, "Canvas/Page/GrownUps"))
    challenge = wait_for_object(page, "MultiplicationLock/Card/Challenge",
                                ready=lambda o: len(re.findall(r"\d+", o.get("text", ""))) == 2)
    if not check(challenge is not None, "the grown-ups button opens the lock with a question"):
        return False
    time.sleep(0.5)
    _, objects = page.objects()
    a, b = (int(n) for n in re.findall(r"\d+", challenge["text"]))
    option = next((p for p, o in objects.items()
                   if re.search(r"MultiplicationLock/Card/Options/Option(\[\d+\])?/Label$", p) and o.get("text") == str(a * b)),
                  None)
    if not check(option is not None, "the lock offers the product"):
        return False
    page.click(objects[option.rsplit("/", 1)[0]])
    time.sleep(0.2)
    page.click(suffix(page, "MultiplicationLock/Card/Validate"))
    time.sleep(1.0)
    return check(suffix(page, "MultiplicationLock/Card/Challenge") is None, "the product opens the lock")


def open_form(page, check):
    """From the title: the lock, Send feedback, the form filled in up to its summary."""
    if not unlock(page, check):
        return False
    _, objects = page.objects()
    buttons = [o for p, o in objects.items() if p.startswith(POPUPS + "DefaultPopup/Card/") and o.get("interactable")]
    if not check(len(buttons) == 5, "the grown-ups menu: %r" % popup_texts(page)):
        return False
    page.click(buttons[0])
    address = wait_for_object(page, "/Address")
    if not check(address is not None, "Send feedback opens the form: %r" % popup_texts(page)):
        return False
    time.sleep(0.5)
    page.click(address)
    time.sleep(0.2)
    page.b.send("Input.insertText", {"text": EMAIL})
    time.sleep(0.2)
    page.click(suffix(page, "MultiSlidePopup/Card/Forward"))
    time.sleep(0.8)
    page.b.send("Input.insertText", {"text": MESSAGE})
    time.sleep(0.2)
    page.click(suffix(page, "MultiSlidePopup/Card/Forward"))
    time.sleep(0.8)
    return True


def confirm(page, check, outcomes):
    """Sends the summary on the screen; returns the texts of the popup the outcome opens."""
    button = wait_for_object(page, "MultiSlidePopup/Card/Confirm", ready=lambda o: o.get("interactable"))
    if not check(button is not None and EMAIL in popup_texts(page),
                 "the summary shows the address and can be sent: %r" % popup_texts(page)):
        return ""
    page.click(button)
    deadline = time.time() + TIMEOUT_SECONDS + 10
    while time.time() < deadline:
        texts = " ".join(popup_texts(page))
        if any(s in texts for s in outcomes):
            time.sleep(0.8)  # the outcome popup's opening motion
            return texts
        time.sleep(0.2)
    return " ".join(popup_texts(page))


def try_again(page):
    _, objects = page.objects()
    retry = next((o for p, o in objects.items() if p.startswith(POPUPS + "DefaultPopup/Card/") and o.get("interactable")), None)
    if retry:
        page.click(retry)
        time.sleep(0.8)
    return retry is not None


def check_feedback(page, url, content, check):
    """One form, sent four times: to a service too slow to answer, then (trying again) to one that
    fails, to one that redirects (not followed: the message did not arrive) and to one that takes
    it."""
    outcomes = [english(content, "feedback." + key) for key in ("sent", "server_error", "timed_out", "no_connection")]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Service)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    service = "http://127.0.0.1:%d" % server.server_address[1]
    try:
        if not (check(load(page, url + "?feedback=" + service, {"CurrentLanguageKey": "English"}),
                      "the title comes up with a feedback address") and open_form(page, check)):
            return
        for i, (mode, expected) in enumerate((("slow", outcomes[2]), ("error", outcomes[1]), ("redirect", outcomes[1]),
                                              ("ok", outcomes[0]))):
            Service.mode = mode
            Service.received.clear()
            if i and not check(try_again(page), "%s: the failure offers to try again" % mode):
                return
            outcome = confirm(page, check, outcomes)
            check(expected in outcome, "feedback to a service that answers %s shows %r: %r" % (mode, expected, outcome))
            check(len(Service.received) == 1, "%s: the service received one request (%d)" % (mode, len(Service.received)))
            if Service.received:
                path, content_type, body = Service.received[0]
                check(path == "/sendUserFB" and content_type == "application/json", "%s: a JSON post to /sendUserFB" % mode)
                check(json.loads(body.decode("utf-8")) == {"email": EMAIL, "feedback": MESSAGE},
                      "%s: both texts arrive unchanged: %r" % (mode, body))
    finally:
        server.shutdown()
        server.server_close()


# Runs before the page's scripts: the browser's speech with two voices, recording, not speaking.
STAND_IN_SPEECH = """
window.spoken = [];
(function () {
  const voices = [{ lang: 'en-GB', name: 'Stand-in English', voiceURI: 'en', localService: true, default: true },
                  { lang: 'de-DE', name: 'Stand-in German', voiceURI: 'de', localService: true, default: false }];
  if (!window.SpeechSynthesisUtterance) window.SpeechSynthesisUtterance = function (text) { this.text = text; };
  const speech = window.speechSynthesis || {};
  speech.getVoices = function () { return voices; };
  speech.speak = function (u) { window.spoken.push({ text: u.text, lang: u.lang }); };
  speech.cancel = function () { window.spoken.push({ cancel: true }); };
  if (!window.speechSynthesis) Object.defineProperty(window, 'speechSynthesis', { value: speech });
})();
"""


def check_read_aloud(page, url, check):
    page.b.send("Page.addScriptToEvaluateOnNewDocument", {"source": STAND_IN_SPEECH})

    def open_title(prefs):
        if not check(load(page, url, prefs), "the title comes up for read-aloud"):
            return False
        time.sleep(0.8)
        return True

    def to_menu():
        page.click(suffix(page, "Canvas/Page/Play"))
        if not check(page.wait_scene("App Mode Selection", 10), "Play opens the mode menu"):
            return False
        time.sleep(0.8)
        page.b.evaluate("window.spoken = []")
        return True

    def hover(end):
        tile = suffix(page, end)
        if not check(tile is not None, "the menu has %s" % end):
            return ""
        x, y = page.centre(tile)
        page.b.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        time.sleep(0.4)
        _, objects = page.objects()
        path = next(p for p, o in objects.items() if o is tile or p.endswith(end))
        return ". ".join(o["text"] for p, o in objects.items() if p.startswith(path + "/") and o.get("text"))

    def spoken():
        return page.b.evaluate("window.spoken")

    def warnings(voice):
        lines = [l["text"] for l in page.inspect(cmd="log", all=True)["lines"]]
        return [l for l in lines if 'no voice for "%s"' % voice in l]

    # A first visit starts with reading aloud on when the browser has a voice for the language.
    if check(load(page, url, None), "the title comes up on a first visit"):
        time.sleep(0.5)
        check(page.inspect(cmd="prefs")["values"].get("ReadAloud") == 1, "a first visit with a voice reads aloud")

    for language, lang in (("English", "en-GB"), ("Deutsch", "de-DE")):
        if not (open_title({"CurrentLanguageKey": language, "ReadAloud": 1}) and to_menu()):
            return
        first = hover("Canvas/Page/PlayByTopic")
        second = hover("Canvas/Page/TrickyFacts")
        utterances = [u for u in spoken() if "text" in u]
        check([(u["text"], u["lang"]) for u in utterances] == [(first, lang), (second, lang)] and first and second,
              "%s: the tiles under the pointer are read with the %s voice: %r" % (language, lang, spoken()))
        records = spoken()
        later = next((i for i, u in enumerate(records) if u.get("text") == second), 0)
        check(any(u.get("cancel") for u in records[1:later]), "%s: the newer tile cancels the older: %r" % (language, records))

    # French has no voice here: silent, and said once.
    if open_title({"CurrentLanguageKey": "Français", "ReadAloud": 1}) and to_menu():
        hover("Canvas/Page/PlayByTopic")
        hover("Canvas/Page/TrickyFacts")
        check(not [u for u in spoken() if "text" in u], "a language without a voice stays silent: %r" % spoken())
        check(len(warnings("fr")) == 1, "a language without a voice is reported once: %r" % warnings("fr"))

    # The settings' toggle turns it off: what is being read stops, and nothing more is read.
    if open_title({"CurrentLanguageKey": "English", "ReadAloud": 1}):
        page.click(suffix(page, "Canvas/Page/Settings"))
        time.sleep(0.8)
        page.b.evaluate("window.spoken = []")
        toggle = suffix(page, "/ReadAloudToggle")
        if check(toggle is not None, "the settings offer reading aloud"):
            page.click(toggle)
            time.sleep(0.3)
            check(page.inspect(cmd="prefs")["values"].get("ReadAloud") == 0, "the toggle turns reading aloud off")
            check(any(u.get("cancel") for u in spoken()), "turning it off stops the speech: %r" % spoken())
            _, objects = page.objects()
            close = next((o for p, o in objects.items() if "SettingsPanel" in p and p.endswith("/Close")), None)
            if check(close is not None, "the settings can be closed"):
                page.click(close)
                time.sleep(0.8)
                if to_menu():
                    hover("Canvas/Page/PlayByTopic")
                    check(not [u for u in spoken() if "text" in u], "with reading aloud off nothing is read: %r" % spoken())


def main():
    """Only these checks, for working on them: services_test.py PAGE_DIR CONTENT_DIR"""
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from harness import Page, check, outcome, serve, shut_down
    from cdp import Browser

    page_dir, content = sys.argv[1:3]
    server, url = serve(page_dir)
    browser = Browser(1280, 720, scale=1.0)
    try:
        page = Page(browser)
        browser.send("Page.navigate", {"url": url})
        check(page.wait_scene("Title Scene", 60), "the title comes up")
        check_feedback(page, url, content, check)
        check_read_aloud(page, url, check)
    finally:
        shut_down(browser, server)
    return outcome("services test passed")


if __name__ == "__main__":
    raise SystemExit(main())
