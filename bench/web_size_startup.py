#!/usr/bin/env python3
"""The browser build's figures: what a first visit downloads (raw, gzip -9 and brotli 11, per
part), the time from navigation to the painted title in headless Chromium (median of RUNS fresh
browsers, each with an empty cache), where that time goes (fetches, the runtime ready, the first
frame, the title drawn), a round's frame cost in the page (mean of 120 frames), and how many
frames after the first paint the sounds took to synthesize and the longest of those frames.

Usage: web_size_startup.py PAGE_DIR CONTENT_DIR [RUNS]
"""
import gzip
import os
import statistics
import sys
import time

import brotli  # Debian's python3-brotli

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as bt  # noqa: E402
from cdp import Browser  # noqa: E402

# Records when a frame first drew anything and when it first drew the title: every frame of the
# page runs in a requestAnimationFrame callback, so the figure is taken as that callback ends.
PROBE = """
(function () {
  const raf = window.requestAnimationFrame.bind(window);
  window.fsStartup = {};
  window.requestAnimationFrame = function (callback) {
    return raf(function (t) {
      callback(t);
      const s = window.fsStartup;
      if (s.title || typeof Module === 'undefined' || !Module.calledRun || !Module._fs_web_frames) return;
      if (Module._fs_web_frames(1) > s.drawn) {
        s.drawn = Module._fs_web_frames(1);
        if (!s.first) s.first = performance.now();
        const scene = JSON.parse(Module.ccall('fs_web_inspect', 'string', ['string'], ['{"cmd":"scene"}']));
        if (scene.scene === 'Title Scene') s.title = performance.now();
      }
    });
  };
  window.fsStartup.drawn = 0;
})();
"""

PARTS = [("index.html", "page"), ("manifest.webmanifest", "page"), ("icon.svg", "page"), ("sw.js", "page"),
         ("factsprint.js", "JS"), ("factsprint.wasm", "wasm"), ("factsprint.data", "content")]


def sizes(page):
    files = PARTS + [("fonts/" + f, "fonts") for f in sorted(os.listdir(os.path.join(page, "fonts")))]
    totals = {}
    for name, part in files:
        with open(os.path.join(page, name), "rb") as f:
            data = f.read()
        row = totals.setdefault(part, [0, 0, 0])
        for i, n in enumerate((len(data), len(gzip.compress(data, 9)), len(brotli.compress(data, quality=11)))):
            row[i] += n
    print("download of a first visit (MB = 10^6 bytes):")
    print("  %-8s %9s %9s %9s" % ("part", "raw", "gzip", "brotli"))
    whole = [0, 0, 0]
    for part in ("wasm", "JS", "content", "fonts", "page"):
        row = totals[part]
        whole = [a + b for a, b in zip(whole, row)]
        print("  %-8s %9.3f %9.3f %9.3f" % (part, *(n / 1e6 for n in row)))
    print("  %-8s %9.3f %9.3f %9.3f" % ("total", *(n / 1e6 for n in whole)))


def one_start(url, width, height, scale, mobile):
    browser = Browser(width, height, scale, mobile)
    try:
        browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
        browser.send("Page.navigate", {"url": url})
        browser.wait_for("window.fsStartup && window.fsStartup.title", 60, "the painted title")
        return browser.evaluate("""(function () {
          const out = {title: fsStartup.title, 'first frame drawn': fsStartup.first};
          performance.getEntriesByType('resource').forEach(function (r) {
            out['fetched ' + r.name.split('/').pop()] = r.responseEnd;
          });
          performance.getEntriesByType('mark').forEach(function (m) { out[m.name] = m.startTime; });
          return out;
        })()""")
    finally:
        browser.close()


def startup(url, runs, label, device):
    results = [one_start(url, *device) for _ in range(runs)]
    titles = sorted(r["title"] for r in results)
    print("navigation to the painted title, %s: median %.0f ms (%d runs, %.0f to %.0f)"
          % (label, statistics.median(titles), runs, titles[0], titles[-1]))
    keys = sorted({k for r in results for k in r if k != "title"}, key=lambda k: statistics.median(
        [r[k] for r in results if k in r]))
    for k in keys:
        print("  %-34s %6.0f ms" % (k, statistics.median([r[k] for r in results if k in r])))


def round_frames(url, content):
    answers = bt.sheet_answers(content, "TT-02")
    browser = Browser(1366, 768)
    try:
        page = bt.Page(browser)
        browser.send("Page.navigate", {"url": url})
        if not page.wait_scene("Title Scene", 60):
            raise SystemExit("no title")
        time.sleep(1.5)  # the title's buttons come in before they take taps
        bt.tap_through(page, [("Canvas/Page/Play", None, "App Mode Selection"),
                              ("Canvas/Page/PlayByTopic", None, "Gamemode"),
                              ("PlayByTopicSelection/Times_Tables", None, "RowChooser"),
                              ("Grid/Sheet[1]/Face/Title", None, "Game Scene")], page.click)
        bt.play_round(page, answers, page.click)
        sound = browser.evaluate("[Module._fs_web_sound_frames(0), Module._fs_web_sound_frames(1)]")
        print("a round's frame in the page (step and draw): %.2f ms, mean of 120" % (page.frame_ms or 0))
        print("the sounds synthesized in %d frames after the first paint, the longest of them %.1f ms"
              " (its step and draw included)" % (sound[0], sound[1]))
    finally:
        browser.close()


def main():
    page_dir, content = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    sizes(page_dir)
    server, url = bt.serve(page_dir)
    try:
        startup(url, runs, "laptop 1366 x 768", (1366, 768, 1.0, False))
        startup(url, runs, "phone 390 x 844 at 3x", (390, 844, 3.0, True))
        round_frames(url, content)
    finally:
        server.terminate()
        server.wait(10)


if __name__ == "__main__":
    main()
