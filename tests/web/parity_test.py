#!/usr/bin/env python3
"""The browser draws what the desktop draws: the title, a round and the end screen, opened with
the same seed at the same size and pixel ratio, are shot by the desktop binary (headless, the
software renderer) and captured from the page's canvas in headless Chromium, and compared pixel
by pixel with text left out. Motion is turned off (the saved setting) so both show the screen
at rest.

Usage: parity_test.py FACTSPRINT PAGE_DIR [DIFF_DIR]   (DIFF_DIR: where to write the pictures of
the differences, red where pixels differ and grey where text is left out)
"""
import base64
import json
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError  # noqa: E402
from harness import Game, Page, check, find, outcome, serve, shut_down  # noqa: E402

WIDTH, HEIGHT = 960, 540
PREFS = {"ReduceMotion": 1, "CurrentLanguageKey": "English"}
# What "the same" means. Text is drawn by two font engines (FreeType on the desktop, the
# browser's own on the canvas) whose glyphs differ in hinting, kerning and edge shading, so every
# label's rectangle (from either side's tree, grown by a few pixels) is left out. Outside text,
# shapes are anti-aliased differently at their edges (SDL's geometry against the canvas's path
# filling, librsvg against the browser's SVG rasteriser), by a few steps of 255 and seldom more
# than 12 (about 0.2 % of the pixels here): a pixel counts as differing when a channel is off by
# more than THRESHOLD, and at most MAX_DIFFERING of the pixels compared may. A faint soft shadow
# is off by more than that already: the cards' shadows left out make 8 % of a round's pixels
# differ; a wrong colour or a misplaced picture does more.
THRESHOLD = 12
MAX_DIFFERING = 0.01
TEXT_MARGIN = 4

# name, the page's address query (the desktop's options alike), a tap on the way (path suffix),
# whether the screen comes to rest (a round's clock goes on ticking: its text is left out)
SCREENS = [
    ("title", {}, None, True),
    ("round", {"sheet": "TT-02"}, "InstructionsPanel/Go", False),
    ("end", {"scene": "End Scene"}, None, True),
]

COMPARE = """(async (png, masks, threshold, wantDiff) => {
    const c = document.getElementById('game');
    const w = c.width, h = c.height;
    const page = c.getContext('2d').getImageData(0, 0, w, h).data;  // before anything can redraw
    const blob = await (await fetch('data:image/png;base64,' + png)).blob();
    const shot = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    if (shot.width !== w || shot.height !== h) return { size: [w, h, shot.width, shot.height] };
    const o = new OffscreenCanvas(w, h).getContext('2d');
    o.drawImage(shot, 0, 0);
    const desk = o.getImageData(0, 0, w, h).data;
    const masked = new Uint8Array(w * h);
    for (const [x, y, mw, mh] of masks) {
        for (let j = Math.max(0, y); j < Math.min(h, y + mh); ++j)
            masked.fill(1, j * w + Math.max(0, x), j * w + Math.max(0, Math.min(w, x + mw)));
    }
    const diff = wantDiff ? o.createImageData(w, h) : null;
    let compared = 0, differing = 0;
    for (let p = 0, i = 0; p < w * h; ++p, i += 4) {
        const d = Math.max(Math.abs(page[i] - desk[i]), Math.abs(page[i + 1] - desk[i + 1]), Math.abs(page[i + 2] - desk[i + 2]));
        if (diff) {
            const v = (desk[i] + desk[i + 1] + desk[i + 2]) / 12 + 160;
            diff.data.set(masked[p] ? [128, 128, 128, 255] : d > threshold ? [255, 0, 0, 255] : [v, v, v, 255], i);
        }
        if (masked[p]) continue;
        ++compared;
        if (d > threshold) ++differing;
    }
    let picture = '';
    if (diff) {
        o.putImageData(diff, 0, 0);
        const url = await new Promise(r => { const f = new FileReader(); f.onload = () => r(f.result); o.canvas.convertToBlob().then(b => f.readAsDataURL(b)); });
        picture = url.split(',')[1];
    }
    return { compared: compared, differing: differing, picture: picture };
})(%s, %s, %d, %s)"""


def text_rects(objects):
    m = TEXT_MARGIN
    return [[x - m, y - m, w + 2 * m, h + 2 * m] for o in objects.values() if o.get("text") and "rect" in o
            for x, y, w, h in [o["rect"]]]


def desktop_shot(game_path, query, tap, work):
    """The screen as the desktop draws it: (PNG bytes, tree objects)."""
    profile = tempfile.mkdtemp(dir=work)
    with open(os.path.join(profile, "prefs.json"), "w") as f:
        json.dump(PREFS, f)
    argv = [game_path, "--headless", "--automation", "--seed", "7", "--size", "%dx%d" % (WIDTH, HEIGHT),
            "--profile", profile]
    if "sheet" in query:
        argv += ["--sheet", query["sheet"]]
    if "scene" in query:
        argv += ["--scene", query["scene"]]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    game = Game(argv, env)
    try:
        game.send(cmd="step", frames=30)
        if tap:
            _, objects = game.objects()
            path = next((p for p in objects if p.endswith(tap)), None)
            if path:
                game.send(cmd="tap", path=path)
        game.send(cmd="step", frames=60)
        path = os.path.join(work, "desktop.png")
        answer = game.send(cmd="screenshot", path=path)
        if not answer.get("ok"):
            raise SystemExit("the desktop screenshot failed: %r" % answer)
        _, objects = game.objects()
    finally:
        game.close()
    with open(path, "rb") as f:
        return f.read(), objects


def wait_still(browser, seconds=10):
    """Until half a second passes with frames running but none drawn."""
    frames = "[Module._fs_web_frames(0), Module._fs_web_frames(1)]"
    deadline = time.time() + seconds
    while time.time() < deadline:
        before = browser.evaluate(frames)
        time.sleep(0.5)
        after = browser.evaluate(frames)
        if after[0] - before[0] >= 10 and after[1] == before[1]:
            return True
    return False


def main():
    game_path, page_dir = sys.argv[1:3]
    diff_dir = sys.argv[3] if len(sys.argv) > 3 else None
    if diff_dir:
        os.makedirs(diff_dir, exist_ok=True)
    started = time.time()
    server, url = serve(page_dir)
    browser = None
    work = tempfile.mkdtemp(prefix="factsprint-parity-")
    try:
        browser = Browser(WIDTH, HEIGHT, scale=1.0)
        page = Page(browser)
        # The settings are written as the first page goes, after the game's own save on leaving.
        browser.navigate(url)
        check(page.wait_scene("Title Scene", 60), "the title comes up")
        browser.evaluate("window.addEventListener('pagehide', function () { localStorage.setItem('factsprint.prefs', %s); })"
                         % json.dumps(json.dumps(PREFS)))
        for name, query, tap, rests in SCREENS:
            png, desk_objects = desktop_shot(game_path, query, tap, work)
            address = url + "?" + "&".join("%s=%s" % kv for kv in dict(query, seed="7").items())
            browser.navigate(address)
            deadline = time.time() + 60
            while time.time() < deadline and not page.scene():
                time.sleep(0.05)
            time.sleep(0.5)
            if tap:
                _, objects = page.objects()
                o = find(objects, tap)
                if o:
                    page.click(o)
            if rests and not check(wait_still(browser), "%s: the page comes to rest" % name):
                continue
            if not rests:
                time.sleep(1.0)  # as the desktop's 60 frames
            scene, objects = page.objects()
            masks = text_rects(objects) + text_rects(desk_objects)
            result = browser.evaluate(COMPARE % (json.dumps(base64.b64encode(png).decode()), json.dumps(masks),
                                                 THRESHOLD, "true" if diff_dir else "false"))
            if not check("size" not in result, "%s: the canvas is as big as the desktop's screen: %r" % (name, result.get("size"))):
                continue
            share = result["differing"] / max(1, result["compared"])
            print("%s (%s): %.2f %% of %d pixels differ" % (name, scene, 100 * share, result["compared"]))
            if diff_dir:
                with open(os.path.join(diff_dir, "parity-%s.png" % name), "wb") as f:
                    f.write(base64.b64decode(result["picture"]))
                with open(os.path.join(diff_dir, "parity-%s-desktop.png" % name), "wb") as f:
                    f.write(png)
                browser.screenshot(os.path.join(diff_dir, "parity-%s-web.png" % name))
            check(result["compared"] > WIDTH * HEIGHT / 3, "%s: most of the screen is compared (%d pixels)" % (name, result["compared"]))
            check(share <= MAX_DIFFERING, "%s: at most %.0f %% of the pixels differ (%.2f %%)" % (name, 100 * MAX_DIFFERING, 100 * share))
    except BrowserError as e:
        check(False, str(e))
    finally:
        shut_down(browser, server)
    return outcome("the browser draws as the desktop does (%.0f s)" % (time.time() - started))


if __name__ == "__main__":
    sys.exit(main())
