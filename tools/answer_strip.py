#!/usr/bin/env python3
"""Shoots a right and a wrong answer in motion: a strip of frames side by side in one PNG each.

Usage: tools/answer_strip.py FACTSPRINT WIDTHxHEIGHT OUT_PREFIX [LANGUAGE]

Writes OUT_PREFIX-right.png (a right tap: flash and tick, the whole fact, the new card turning
in) and OUT_PREFIX-wrong.png (two wrong taps: the shake and the cross, then the right card's
glow), each six frames of the round on the 7 times table.
"""

import os
import struct
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "app"))
from round_end_to_end import Game, cards, find, sheet_answers  # noqa: E402

RIGHT_FRAMES = (1, 6, 14, 22, 30, 40)
WRONG_FRAMES = (1, 3, 6, 10, 30, 70)


def read_png(path):
    """The rows of an 8-bit RGB or RGBA PNG as bytes, three bytes a pixel."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit(f"{path}: only 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if channels == 4:
            line = bytearray(v for k, v in enumerate(line) if k % 4 != 3)
        rows.append(bytes(line))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def side_by_side(frames, out, gap=8):
    images = [read_png(f) for f in frames]
    height = images[0][1]
    width = sum(w for w, _, _ in images) + gap * (len(images) - 1)
    rows = []
    for y in range(height):
        parts = []
        for n, (w, _, r) in enumerate(images):
            if n:
                parts.append(b"\xff" * (gap * 3))
            parts.append(r[y])
        rows.append(b"".join(parts))
    write_png(out, width, height, rows)


def main():
    game_path, size, prefix = sys.argv[1:4]
    language = sys.argv[4] if len(sys.argv) > 4 else None
    content = os.path.join(os.path.dirname(__file__), "..", "content")
    answers = sheet_answers(content, "TT-07")
    with tempfile.TemporaryDirectory() as work:
        if language:
            with open(os.path.join(work, "prefs.json"), "w", encoding="utf-8") as f:
                f.write('{"CurrentLanguageKey": "%s"}\n' % language)
        game = Game([game_path, "--headless", "--automation", "--seed", "7", "--size", size,
                     "--profile", work, "--sheet", "TT-07"])
        game.send(cmd="step", frames=10)
        game.send(cmd="key", key="Enter")
        game.send(cmd="step", seconds=1.2)

        def table():
            _, objects = game.tree()
            prompt = find(objects, "PromptCard/Prompt").get("text", "")
            shown = cards(objects)
            right = [p for p, t in shown.items() if t == answers.get(prompt)]
            wrong = [p for p, t in shown.items() if t != answers.get(prompt)]
            return right, wrong

        def strip(path, steps, name):
            shots, done = [], 0
            game.send(cmd="tap", path=path)
            for n, at in enumerate(steps):
                game.send(cmd="step", frames=at - done)
                done = at
                shot = os.path.join(work, f"{name}{n}.png")
                game.send(cmd="screenshot", path=shot)
                shots.append(shot)
            side_by_side(shots, f"{prefix}-{name}.png")

        right, _ = table()
        strip(right[0], RIGHT_FRAMES, "right")
        game.send(cmd="step", frames=60)
        _, wrong = table()
        game.send(cmd="tap", path=wrong[1])
        game.send(cmd="step", frames=70)
        strip(wrong[0], WRONG_FRAMES, "wrong")
        game.close()


if __name__ == "__main__":
    main()
