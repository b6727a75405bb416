#!/usr/bin/env python3
"""Screenshots of the browser build in headless Chromium, driven as the browser test drives it,
at a phone's size held upright and a laptop's: the title, a round and the end screen, written to
OUT_DIR (docs/screenshots/web by default) as <device>-<screen>.png. Also prints the figures the
README quotes: the time from navigation to the painted title and a round's mean frame cost in
the page.

Usage: web_screenshots.py [PAGE_DIR [CONTENT_DIR [OUT_DIR]]]   (build/web, content)
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as bt  # noqa: E402
from cdp import Browser  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DEVICES = [("phone-portrait", 390, 844, 3.0, True), ("laptop-landscape", 1366, 768, 1.0, False)]


def main():
    page_dir, content, out = (sys.argv[1:] + [os.path.join(ROOT, "build", "web"), os.path.join(ROOT, "content"),
                                              os.path.join(ROOT, "docs", "screenshots", "web")][len(sys.argv) - 1:])[:3]
    os.makedirs(out, exist_ok=True)
    answers = bt.sheet_answers(content, "TT-02")
    server, url = bt.serve(page_dir)
    try:
        for name, w, h, scale, mobile in DEVICES:
            browser = Browser(w, h, scale, mobile)
            try:
                page = bt.Page(browser)
                browser.navigate(url)
                if not page.wait_scene("Title Scene", 60):
                    raise SystemExit("no title on " + name)
                painted = browser.evaluate("performance.now()")
                print("%s: navigation to the title in %.0f ms" % (name, painted))
                time.sleep(1.5)
                browser.screenshot(os.path.join(out, "%s-title.png" % name))
                tap = page.touch if mobile else page.click
                bt.tap_through(page, [("Canvas/Page/Play", None, "App Mode Selection"),
                                      ("Canvas/Page/PlayByTopic", None, "Gamemode"),
                                      ("PlayByTopicSelection/Times_Tables", None, "RowChooser"),
                                      ("Grid/Sheet[1]/Face/Title", None, "Game Scene")], tap)
                bt.play_round(page, answers, tap, os.path.join(out, name))
                print("%s: a round's frames cost %.2f ms each (mean of 120)" % (name, page.frame_ms or 0))
                page.wait_scene("End Scene", 30)
                time.sleep(2.0)
                browser.screenshot(os.path.join(out, "%s-end.png" % name))
            finally:
                browser.close()
    finally:
        server.terminate()
        server.wait(10)


if __name__ == "__main__":
    main()
