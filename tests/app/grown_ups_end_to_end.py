#!/usr/bin/env python3
"""The grown-ups' corner on the real binary, against a feedback service on this machine.

Usage: grown_ups_end_to_end.py FACTSPRINT PROFILE_DIR [--size WxH] [--language NAME] [--shots PREFIX]
                               [--service ok|error|none]

From the title: Grown-ups, a wrong product (the lock stays, with a question), the right one, the
grown-ups menu, Send feedback, an address and a message typed through the text-input path,
Confirm; the service must receive exactly one POST carrying those two strings, and the thank-you
popup shows. Then the lock again and About, which shows the version line. With --service error
the service answers 500 and the form offers to try again; with --shots every step is written
to PREFIX-<step>.png.
"""

import argparse
import http.server
import json
import os
import re
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
from round_end_to_end import FAILURES, Game, check  # noqa: E402

EMAIL = "parent@example.org"
MESSAGE = "Grand jeu ! My daughter loves the 7s. Zażółć 😀 \"quotes\" \\ done"
POPUPS = "PopUpManager/CustomContent/"


class Service(http.server.BaseHTTPRequestHandler):
    received = []
    status = 200

    def do_POST(self):  # noqa: N802 (the handler's name is the library's)
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        Service.received.append((self.path, self.headers.get("Content-Type"), body))
        self.send_response(Service.status)
        self.send_header("Content-Type", "application/json")
        self.end_headers()
        self.wfile.write(b'{"ok":true}' if Service.status == 200 else b'{"error":"boom"}')

    def log_message(self, *args):
        pass


class Corner:
    def __init__(self, game, shots):
        self.game = game
        self.shots = shots

    def step(self, frames=40):
        return self.game.send(cmd="step", frames=frames)

    def shot(self, name):
        if self.shots:
            answer = self.game.send(cmd="screenshot", path=f"{self.shots}-{name}.png")
            check(answer.get("ok") is True, "screenshot " + name + ": " + json.dumps(answer))

    def objects(self):
        _, listed = self.game.listing()
        return listed

    def popup_texts(self):
        return [o.get("text", "") for o in self.objects() if o["path"].startswith(POPUPS) and o.get("text")]

    def tap(self, path=None, text=None, frames=40):
        answer = self.game.send(cmd="tap", path=path) if path else self.game.send(cmd="tap", text=text)
        check(answer.get("ok") is True, f"tap {path or text}: " + json.dumps(answer))
        self.step(frames)
        return answer

    def find(self, suffix):
        for o in self.objects():
            if o["path"].endswith(suffix):
                return o
        return None

    def unlock(self, wrong_first):
        self.tap(path="Canvas/Page/GrownUps")
        lock = POPUPS + "MultiplicationLock/Card/"
        challenge = self.find("MultiplicationLock/Card/Challenge")
        check(challenge is not None, "the lock opens on the grown-ups button")
        if challenge is None:
            return False
        options = [o for o in self.objects() if re.search(r"MultiplicationLock/Card/Options/Option(\[\d+\])?/Label$", o["path"])]
        check(len(options) == 10, "the lock offers ten products")
        if wrong_first:
            self.shot("lock")
            a, b = (int(n) for n in re.findall(r"\d+", challenge["text"]))
            wrong = next(o for o in options if o["text"] != str(a * b))
            self.tap(path=wrong["path"].rsplit("/", 1)[0], frames=2)
            self.tap(path=lock + "Validate", frames=30)
            again = self.find("MultiplicationLock/Card/Challenge")
            check(again is not None, "a wrong product leaves the lock open with a question")
            if again is None:
                return False
            challenge = again
            options = [o for o in self.objects() if re.search(r"MultiplicationLock/Card/Options/Option(\[\d+\])?/Label$", o["path"])]
        a, b = (int(n) for n in re.findall(r"\d+", challenge["text"]))
        check(17 in (a, b), "the title's lock asks for the 17 times table: " + challenge["text"])
        right = next((o for o in options if o["text"] == str(a * b)), None)
        check(right is not None, "one button shows the product")
        if right is None:
            return False
        self.tap(path=right["path"].rsplit("/", 1)[0], frames=2)
        self.tap(path=lock + "Validate", frames=60)
        check(self.find("MultiplicationLock/Card/Challenge") is None, "the right product closes the lock")
        return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("profile")
    parser.add_argument("--size", default="1920x1080")
    parser.add_argument("--language")
    parser.add_argument("--shots")
    parser.add_argument("--service", default="ok", choices=["ok", "error", "none"])
    args = parser.parse_args()
    os.makedirs(args.profile, exist_ok=True)
    if args.language:
        with open(os.path.join(args.profile, "prefs.json"), "w", encoding="utf-8") as f:
            json.dump({"CurrentLanguageKey": args.language}, f)

    Service.status = 500 if args.service == "error" else 200
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Service)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    command = [args.binary, "--headless", "--automation", "--seed", "3", "--size", args.size, "--profile", args.profile]
    if args.service != "none":
        command += ["--feedback-url", f"http://127.0.0.1:{server.server_address[1]}"]
    game = Game(command)
    corner = Corner(game, args.shots)
    corner.step(30)
    corner.shot("title")

    if corner.unlock(wrong_first=True):
        corner.shot("menu")
        menu = corner.popup_texts()
        buttons = [o for o in corner.objects() if o["path"].startswith(POPUPS + "DefaultPopup/Card/") and o.get("interactable")]
        check(len(buttons) == 5, "the grown-ups menu has four buttons and a close cross: " + ", ".join(menu))
        corner.tap(path=buttons[0]["path"])  # Send feedback
        if args.service == "none":
            corner.shot("not-set-up")
            check(any("not set up" in t for t in corner.popup_texts()) or args.language,
                  "without an address the corner says feedback is not set up")
        else:
            address = corner.find("/Address")
            check(address is not None, "the first slide asks for the address")
            corner.shot("feedback-email-empty")
            corner.tap(path=address["path"], frames=2)
            check(game.send(cmd="type", text=EMAIL).get("ok") is True, "the address is typed")
            corner.step(10)
            corner.shot("feedback-email")
            forward = corner.find("MultiSlidePopup/Card/Forward")
            check(forward is not None and forward.get("interactable"), "a plausible address lets the grown-up go on")
            corner.tap(path=forward["path"], frames=30)
            check(game.send(cmd="type", text=MESSAGE).get("ok") is True, "the message is typed")
            corner.step(10)
            corner.shot("feedback-message")
            corner.tap(path=forward["path"], frames=30)
            corner.shot("feedback-summary")
            texts = corner.popup_texts()
            check(EMAIL in texts, "the summary shows the address")
            confirm = corner.find("MultiSlidePopup/Card/Confirm")
            check(confirm is not None and confirm.get("interactable"), "the summary can be sent")
            game.send(cmd="tap", path=confirm["path"])
            game.send(cmd="step", frames=1)
            corner.shot("feedback-sending")
            # The answer arrives in real time while frames are stepped at once: wait (bounded) for
            # the form to go, then let the outcome popup finish opening.
            for _ in range(500):
                if Service.received and corner.find("MultiSlidePopup/Card/Confirm") is None:
                    break
                game.send(cmd="step", frames=2)
                time.sleep(0.01)
            corner.step(80)
            corner.shot("feedback-outcome")
            check(len(Service.received) == 1, f"the service received exactly one request ({len(Service.received)})")
            if Service.received:
                path, content_type, body = Service.received[0]
                check(path == "/sendUserFB", "posted to /sendUserFB: " + path)
                check(content_type == "application/json", "as JSON: " + str(content_type))
                sent = json.loads(body.decode("utf-8"))
                check(list(sent) == ["email", "feedback"], "email then feedback")
                check(sent.get("email") == EMAIL and sent.get("feedback") == MESSAGE, "both strings arrive unchanged")
            outcome = " ".join(corner.popup_texts())
            if args.service == "ok" and not args.language:
                check("Thank you! Your message has been sent." in outcome, "the thank-you popup shows: " + outcome)
            if args.service == "error":
                retry = next((o for o in corner.objects()
                              if o["path"].startswith(POPUPS + "DefaultPopup/Card/") and o.get("interactable")), None)
                check(retry is not None, "the failure offers to try again")
                if retry:
                    corner.tap(path=retry["path"], frames=60)
                    corner.shot("feedback-retry")
                    check(EMAIL in corner.popup_texts() and corner.find("MultiSlidePopup/Card/Confirm") is not None,
                          "trying again opens the summary with the address kept")
        # Every popup closes through its buttons; close what is open.
        for _ in range(3):
            close = next((o for o in corner.objects() if o["path"].startswith(POPUPS)
                          and o.get("interactable") and o["path"].endswith(("/Exit", "/Close", "/Button[1]", "/Okay"))), None)
            if not close:
                break
            corner.tap(path=close["path"], frames=40)

    if args.service != "error" and corner.unlock(wrong_first=False):
        buttons = [o for o in corner.objects() if o["path"].startswith(POPUPS + "DefaultPopup/Card/") and o.get("interactable")]
        if check(len(buttons) == 5, "the menu again"):
            corner.tap(path=buttons[1]["path"], frames=60)  # About
            corner.shot("about")
            about = " ".join(corner.popup_texts())
            check("App Version: " in about and " OS: " in about, "About shows the version line: " + about)
            check("Andika" in about and "SIL Open Font License" in about, "About names the font and its licence")

    check(game.close() == 0, "the game quits cleanly")
    server.shutdown()
    if FAILURES:
        raise SystemExit(f"{len(FAILURES)} check(s) failed")
    print("grown-ups corner: all checks passed")


if __name__ == "__main__":
    main()
