#!/usr/bin/env python3
"""Generates the game-mode files in content/gamemodes/, the language list content/languages.json
and the menu texts content/strings/ui.json from the rules below and the tables in translations.py.

Run from anywhere:  python3 tools/make_content.py          (writes the files)
                    python3 tools/make_content.py --check  (fails if the files on disk differ)

The output is deterministic: mixed sheets draw their entries with a random source seeded by the
sheet's group code, so the same script always writes the same bytes. Every sheet is checked before
anything is written; a broken rule stops the script with a message naming the sheet.
"""

import argparse
import colorsys
import json
import random
import re
import sys
import xml.etree.ElementTree as ElementTree
from fractions import Fraction
from pathlib import Path

sys.dont_write_bytecode = True  # keeps tools/ free of a __pycache__ from the import below
import translations  # noqa: E402
from translations import LANGUAGES  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
GAMEMODES = CONTENT / "gamemodes"
ART = CONTENT / "art"
LANGUAGES_FILE = CONTENT / "languages.json"
UI_STRINGS_FILE = CONTENT / "strings" / "ui.json"
SPEECH_STRINGS_FILE = CONTENT / "strings" / "speech.json"

TIMES = "\u00d7"
DIVIDE = "\u00f7"

MAX_MIXED_ENTRIES = 40
MAX_NAME_CHARS = 23
MAX_HELP_CHARS = 199
MAX_ART_BYTES = 6 * 1024
# Translations run longer than English, so they get a few more characters on the same button.
MAX_TRANSLATED_NAME_CHARS = 27
MAX_UI_BUTTON_CHARS = 15
MAX_UI_TITLE_CHARS = 31
MAX_UI_TEXT_CHARS = 300
MAX_SPEECH_CHARS = 60
MAX_FLAG_BYTES = 2 * 1024
# Card numbers are large (72 reference units and up), so the large-text contrast level applies;
# we keep a margin above it.
MIN_WHITE_CONTRAST = 3.5
# The game-mode screen's room for buttons under each app mode (ContentLibrary::ModeSlots).
MODE_SLOTS = {"PlayByTopic": 8, "PlayByLevel": 4}


class ContentError(Exception):
    pass


# ----------------------------------------------------------------------------------------------
# Facts


def Num(value):
    """A number as the child reads it: "7", "3.5", "0.1". Only finite decimals are allowed."""
    value = Fraction(value)
    sign = "\u2212" if value < 0 else ""
    value = abs(value)
    whole, rest = divmod(value, 1)
    if rest == 0:
        return sign + str(whole)
    digits = ""
    for _ in range(6):
        rest *= 10
        digit, rest = divmod(rest, 1)
        digits += str(digit)
        if rest == 0:
            return sign + str(whole) + "." + digits
    raise ContentError(f"{value} has no short decimal form")


def Tenths(n):
    return Fraction(n, 10)


def Add(a, b):
    return (f"{Num(a)} + {Num(b)}", Num(Fraction(a) + b))


def Times(a, b):
    return (f"{Num(a)} {TIMES} {Num(b)}", Num(Fraction(a) * b))


def Divide(n, d):
    if Fraction(n) % d != 0:
        raise ContentError(f"{n} {DIVIDE} {d} is not a whole-number fact")
    return (f"{Num(n)} {DIVIDE} {Num(d)}", Num(Fraction(n) / d))


def Double(n):
    return (f"Double {Num(n)}", Num(Fraction(n) * 2))


def Half(n):
    return (f"Half of {Num(n)}", Num(Fraction(n) / 2))


def Bond(part, total):
    return (f"{Num(part)} + ? = {Num(total)}", Num(Fraction(total) - part))


# Topic pools, shared by the topic sheets and the level mixes.


def AddingN(n):
    return [Add(first, n) for first in range(1, 13)]


def AddingTens():
    # One pair of tens for each total from 20 to 150, so every card is a different number.
    rng = random.Random("adding tens")
    facts = []
    for total in range(2, 16):
        pairs = [(a, total - a) for a in range(1, 10) if 1 <= total - a <= 9]
        a, b = rng.choice(pairs)
        facts.append(Add(a * 10, b * 10))
    return facts


def SumsWithin(limit, smallest_total=1, zero=True):
    return [Add(a, total - a)
            for total in range(smallest_total, limit + 1)
            for a in range(1, total + (1 if zero else 0))]


def Table(n):
    return [Times(k, n) for k in range(1, 13)]


def Tables(*ns):
    return [fact for n in ns for fact in Table(n)]


def DivideBy(d):
    return [Divide(k * d, d) for k in range(1, 13)]


def DivideByAll(*ds):
    return [fact for d in ds for fact in DivideBy(d)]


def Doubles(numbers):
    return [Double(n) for n in numbers]


def Halves(numbers):
    return [Half(n) for n in numbers]


def Bonds(total, step):
    total, step = Fraction(total), Fraction(step)
    facts, part = [], Fraction(0)
    while part <= total:
        facts.append(Bond(part, total))
        part += step
    return facts


def Mixed(seed, *pools, limit=MAX_MIXED_ENTRIES):
    """At most `limit` facts from the pools, the same ones on every run, in pool order.

    Each pool gets an equal share of the places (a small pool gives its spare places to the
    others), so a big pool cannot crowd a small topic out of the mix. A prompt that two pools
    share is kept in the first."""
    seen = {}
    unique_pools = []
    for pool in pools:
        unique = []
        for prompt, answer in pool:
            if prompt in seen:
                if seen[prompt] != answer:
                    raise ContentError(f"{seed}: '{prompt}' has two answers")
                continue
            seen[prompt] = answer
            unique.append((prompt, answer))
        unique_pools.append(unique)

    shares = [0] * len(unique_pools)
    places = min(limit, sum(len(p) for p in unique_pools))
    while places:
        for i, pool in enumerate(unique_pools):
            if places and shares[i] < len(pool):
                shares[i] += 1
                places -= 1

    rng = random.Random(seed)
    facts = []
    for pool, share in zip(unique_pools, shares):
        keep = sorted(rng.sample(range(len(pool)), share))
        facts.extend(pool[i] for i in keep)
    return facts


# ----------------------------------------------------------------------------------------------
# The game modes


def Sheet(code, name, facts, repeats=False, mixed=False):
    """`repeats` marks a topic whose answers repeat by nature (sums within 10); a `mixed` sheet
    joins several facts families, so its answers may repeat too."""
    return {"code": code, "name": name, "facts": list(facts), "repeats": repeats or mixed,
            "mixed": mixed}


def AdditionSheets():
    sheets = [Sheet(f"AD-{n:02}", f"Adding {n}", AddingN(n)) for n in range(1, 11)]
    sheets.append(Sheet("AD-11", "Adding tens", AddingTens()))
    sheets.append(Sheet("AD-12", "Sums within 10", SumsWithin(10), repeats=True))
    sheets.append(Sheet("AD-13", "Sums within 20",
                        Mixed("AD-13", SumsWithin(20, smallest_total=11, zero=False)),
                        mixed=True))
    return sheets


def TimesTablesSheets():
    sheets = [Sheet(f"TT-{n:02}", f"{n} times table", Table(n)) for n in range(1, 13)]
    sheets.append(Sheet("TT-13", "Mixed 2, 5 and 10", Tables(2, 5, 10), mixed=True))
    sheets.append(Sheet("TT-14", "Mixed 3, 4 and 8", Tables(3, 4, 8), mixed=True))
    sheets.append(Sheet("TT-15", "Mixed 6, 7 and 9", Tables(6, 7, 9), mixed=True))
    sheets.append(Sheet("TT-16", f"Mixed to 12 {TIMES} 12",
                        Mixed("TT-16", Tables(*range(2, 13))), mixed=True))
    return sheets


def DivisionSheets():
    sheets = [Sheet(f"DV-{d:02}", f"Divide by {d}", DivideBy(d)) for d in range(1, 13)]
    sheets.append(Sheet("DV-13", f"Mixed {DIVIDE} 2, 5 and 10", DivideByAll(2, 5, 10), mixed=True))
    sheets.append(Sheet("DV-14", f"Mixed {DIVIDE} 3, 4 and 8", DivideByAll(3, 4, 8), mixed=True))
    sheets.append(Sheet("DV-15", f"Mixed {DIVIDE} 6, 7 and 9", DivideByAll(6, 7, 9), mixed=True))
    sheets.append(Sheet("DV-16", f"Mixed to 144 {DIVIDE} 12",
                        Mixed("DV-16", DivideByAll(*range(2, 13))), mixed=True))
    return sheets


def DoublingSheets():
    return [
        # "To 10" counts the doubles themselves: 1 + 1 up to 5 + 5. The short sheets play with
        # five cards.
        Sheet("DB-01", "Doubles to 10", Doubles(range(1, 6))),
        Sheet("DB-02", "Doubles to 20", Doubles(range(1, 11))),
        Sheet("DB-03", "Double 5s to 100", Doubles(range(5, 51, 5))),
        Sheet("DB-04", "Double 10s to 100", Doubles(range(10, 51, 10))),
        Sheet("DB-05", "Double 100s to 1000", Doubles(range(100, 501, 100))),
        Sheet("DB-06", "Double tenths to 1", Doubles(Tenths(n) for n in range(1, 6))),
    ]


def HalvingSheets():
    return [
        Sheet("HV-01", "Halves to 20", Halves(range(2, 21, 2))),
        Sheet("HV-02", "Halves to 40", Halves(range(2, 41, 2))),
        Sheet("HV-03", "Halve 10s to 200", Halves(range(10, 201, 10))),
        Sheet("HV-04", "Halve 100s to 2000", Halves(range(100, 2001, 100))),
        Sheet("HV-05", "Halve odd numbers", Halves(range(1, 22, 2))),
    ]


def NumberBondsSheets():
    return [
        Sheet("NB-01", "Bonds to 10", Bonds(10, 1)),
        Sheet("NB-02", "Bonds to 20", Bonds(20, 1)),
        Sheet("NB-03", "Bonds to 100 in tens", Bonds(100, 10)),
        Sheet("NB-04", "Bonds to 100 in fives", Bonds(100, 5)),
        Sheet("NB-05", "Bonds to 1000", Bonds(1000, 100)),
        Sheet("NB-06", "Bonds to 1 in tenths", Bonds(1, Tenths(1))),
    ]


def LevelSheets(level, plans):
    return [Sheet(f"L{level}-{i:02}", name, Mixed(f"L{level}-{i:02}", *pools), mixed=True)
            for i, (name, pools) in enumerate(plans, start=1)]


def Level1Sheets():
    easy = AddingN(1) + AddingN(2)
    return LevelSheets(1, [
        ("Add 1 and 2", [easy, Doubles(range(1, 6))]),
        ("Sums and doubles", [SumsWithin(10), Doubles(range(1, 11))]),
        ("Bonds and doubles", [Bonds(10, 1), Doubles(range(1, 11))]),
        ("Level 1 mix", [SumsWithin(10), Doubles(range(1, 11)), Bonds(10, 1)]),
    ])


def Level2Sheets():
    return LevelSheets(2, [
        ("Adding and doubles", [SumsWithin(20, smallest_total=11, zero=False),
                                Doubles(range(1, 21))]),
        ("Tables and halves", [Tables(2, 5, 10), Halves(range(2, 21, 2))]),
        ("Bonds to 20 and 100", [Bonds(20, 1), Bonds(100, 10)]),
        ("Level 2 mix", [SumsWithin(20, smallest_total=11, zero=False), Tables(2, 5, 10),
                         Halves(range(2, 21, 2)), Bonds(20, 1), Bonds(100, 10)]),
    ])


def Level3Sheets():
    return LevelSheets(3, [
        ("Tens and doubles", [AddingTens(), Doubles(range(5, 101, 5))]),
        ("Times and sharing", [Tables(3, 4, 8), DivideByAll(2, 5, 10)]),
        ("Sharing and halves", [DivideByAll(3, 4, 8), Halves(range(2, 41, 2)),
                                Halves(range(10, 201, 10))]),
        ("Level 3 mix", [Tables(3, 4, 8), DivideByAll(3, 4, 8), Halves(range(2, 41, 2)),
                         Bonds(100, 5), Doubles(range(5, 101, 5))]),
    ])


def Level4Sheets():
    return LevelSheets(4, [
        (f"Tables to 12 {TIMES} 12", [Tables(6, 7, 9), Tables(11, 12)]),
        ("Division mix", [DivideByAll(*range(2, 13))]),
        ("Halves and bonds", [Halves(range(1, 22, 2)), Halves(range(100, 2001, 100)),
                              Bonds(1000, 100), Bonds(1, Tenths(1))]),
        ("Level 4 mix", [Tables(*range(2, 13)), DivideByAll(*range(2, 13)),
                         Halves(range(1, 22, 2)), Bonds(1000, 100),
                         Doubles(Tenths(n) for n in range(1, 11))]),
    ])


def Rgba(r, g, b):
    return [r, g, b, 1.0]


MODES = [
    {
        "GameMode": "Addition", "AppMode": "PlayByTopic", "name": "Addition",
        "primary": Rgba(0.87, 0.18, 0.25), "secondary": Rgba(1.0, 0.72, 0.72),
        "background": "addition",
        "help": "Add the two numbers at the top. Then tap the card with the answer!",
        "sheets": AdditionSheets,
    },
    {
        "GameMode": "Times_Tables", "AppMode": "PlayByTopic", "name": "Times tables",
        "primary": Rgba(0.86, 0.34, 0.05), "secondary": Rgba(1.0, 0.82, 0.55),
        "background": "times_tables",
        "help": "Work out the times fact at the top. Tap the card that matches!",
        "sheets": TimesTablesSheets,
    },
    {
        "GameMode": "Division_Facts", "AppMode": "PlayByTopic", "name": "Division facts",
        "primary": Rgba(0.17, 0.38, 0.88), "secondary": Rgba(0.68, 0.78, 1.0),
        "background": "division_facts",
        "help": "Share the big number into equal groups. How many in each group? "
                "Tap the card with the answer!",
        "sheets": DivisionSheets,
    },
    {
        "GameMode": "Doubling", "AppMode": "PlayByTopic", "name": "Doubling",
        "primary": Rgba(0.13, 0.58, 0.22), "secondary": Rgba(0.68, 0.92, 0.62),
        "background": "doubling",
        "help": "Double means add the number to itself, like 4 + 4. "
                "Tap the card with the double!",
        "sheets": DoublingSheets,
    },
    {
        "GameMode": "Halving", "AppMode": "PlayByTopic", "name": "Halving",
        "primary": Rgba(0.58, 0.20, 0.78), "secondary": Rgba(0.88, 0.72, 1.0),
        "background": "halving",
        "help": "Half means two equal parts. Half of 8 is 4, because 4 + 4 = 8. "
                "Tap the card with the half!",
        "sheets": HalvingSheets,
    },
    {
        "GameMode": "Number_Bonds", "AppMode": "PlayByTopic", "name": "Number bonds",
        "primary": Rgba(0.0, 0.55, 0.52), "secondary": Rgba(0.60, 0.92, 0.86),
        "background": "number_bonds",
        "help": "Which number is missing? Find the number that makes the total, "
                "then tap its card!",
        "sheets": NumberBondsSheets,
    },
    {
        "GameMode": "Level1", "AppMode": "PlayByLevel", "name": "Level 1",
        "primary": Rgba(0.85, 0.16, 0.55), "secondary": Rgba(1.0, 0.72, 0.88),
        "background": "level1",
        "help": "Adding, doubles and bonds to 10, all mixed up! "
                "Read the question and tap the card with the answer.",
        "sheets": Level1Sheets,
    },
    {
        "GameMode": "Level2", "AppMode": "PlayByLevel", "name": "Level 2",
        "primary": Rgba(0.05, 0.52, 0.78), "secondary": Rgba(0.62, 0.86, 1.0),
        "background": "level2",
        "help": "Adding to 20, the 2, 5 and 10 times tables, halves and bonds. "
                "Read the question and tap the right card!",
        "sheets": Level2Sheets,
    },
    {
        "GameMode": "Level3", "AppMode": "PlayByLevel", "name": "Level 3",
        "primary": Rgba(0.68, 0.50, 0.0), "secondary": Rgba(1.0, 0.88, 0.45),
        "background": "level3",
        "help": "Tens, doubles, halves and the 3, 4 and 8 times tables. "
                "Take your time and tap the card with the answer!",
        "sheets": Level3Sheets,
    },
    {
        "GameMode": "Level4", "AppMode": "PlayByLevel", "name": "Level 4",
        "primary": Rgba(0.33, 0.25, 0.82), "secondary": Rgba(0.76, 0.72, 1.0),
        "background": "level4",
        "help": "The big challenge: all the times tables, sharing, halves and bonds to 1000. "
                "You can do it!",
        "sheets": Level4Sheets,
    },
]


# ----------------------------------------------------------------------------------------------
# Checks


NUMBER = r"\d+(?:\.\d+)?"
PROMPT_FORMS = [
    (re.compile(rf"^({NUMBER}) \+ ({NUMBER})$"), lambda a, b: a + b),
    (re.compile(rf"^({NUMBER}) \u2212 ({NUMBER})$"), lambda a, b: a - b),
    (re.compile(rf"^({NUMBER}) {TIMES} ({NUMBER})$"), lambda a, b: a * b),
    (re.compile(rf"^({NUMBER}) {DIVIDE} ({NUMBER})$"), lambda a, b: a / b),
    (re.compile(rf"^Double ({NUMBER})$"), lambda a: a * 2),
    (re.compile(rf"^Half of ({NUMBER})$"), lambda a: a / 2),
    (re.compile(rf"^({NUMBER}) \+ \? = ({NUMBER})$"), lambda a, total: total - a),
]


def Solve(prompt):
    """Works a prompt out from its text alone, so a formatting slip cannot hide a wrong answer."""
    for pattern, rule in PROMPT_FORMS:
        match = pattern.match(prompt)
        if match:
            return Num(rule(*(Fraction(g) for g in match.groups())))
    raise ContentError(f"prompt '{prompt}' has no known form")


def Require(condition, where, message):
    if not condition:
        raise ContentError(f"{where}: {message}")


def CheckLocalized(where, options, limit):
    """One option per language, in the order of LANGUAGES, each a trimmed text of 1 to `limit`
    characters."""
    languages = [o.get("Language") for o in options]
    missing = [name for name in LANGUAGES if name not in languages]
    Require(not missing, where, f"no translation for {', '.join(missing)}")
    Require(languages == LANGUAGES, where,
            f"translations must be in the order {', '.join(LANGUAGES)}, not {', '.join(languages)}")
    for option in options:
        text = option["Translation"]
        language = option["Language"]
        Require(isinstance(text, str) and text.strip(), where, f"the {language} text is empty")
        Require(text == text.strip() and "  " not in text, where,
                f"the {language} text '{text}' has stray spaces")
        Require(len(text) <= limit, where,
                f"the {language} text '{text}' has {len(text)} characters, over {limit}")


def CheckSheet(mode_name, sheet):
    where = f"{mode_name} / {sheet['groupCode']}"
    questions, answers = sheet["questions"], sheet["answers"]
    Require(re.fullmatch(r"[A-Z][A-Z0-9]-\d\d", sheet["groupCode"]), where,
            "group code must be two letters or a letter and a digit, a dash, two digits")
    Require(0 < len(sheet["subGameName"]) <= MAX_NAME_CHARS, where,
            f"name '{sheet['subGameName']}' must have 1 to {MAX_NAME_CHARS} characters")
    CheckLocalized(where, sheet["LocalizedSubGameName"], MAX_TRANSLATED_NAME_CHARS)
    Require(sheet["LocalizedSubGameName"][0]["Translation"] == sheet["subGameName"],
            where, "the English name must equal subGameName")
    Require(len(questions) == len(answers), where,
            f"{len(questions)} questions but {len(answers)} answers")
    Require(len(questions) > 0, where, "the sheet is empty")
    Require(len(set(questions)) == len(questions), where, "a prompt appears twice")
    distinct = len(set(answers))
    needed = 10 if len(answers) >= 10 else 5
    Require(distinct >= needed, where,
            f"{distinct} different answers, the round needs at least {needed}")
    if not sheet["_repeats"]:
        Require(distinct == len(answers), where, "answers repeat on a topic sheet")
    if sheet["_mixed"]:
        Require(len(questions) <= MAX_MIXED_ENTRIES, where,
                f"a mixed sheet holds at most {MAX_MIXED_ENTRIES} entries")
    for prompt, answer in zip(questions, answers):
        Require(not re.search(r"[-*/x]", prompt), where,
                f"'{prompt}' must use {TIMES}, {DIVIDE} and \u2212, not ASCII look-alikes")
        Require(re.fullmatch(NUMBER, answer), where, f"answer '{answer}' is not a plain number")
        Require(Solve(prompt) == answer, where, f"'{prompt}' is not '{answer}'")


def Luminance(rgb):
    def Channel(v):
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (Channel(v) for v in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def Hue(rgb):
    return colorsys.rgb_to_hls(*rgb[:3])[0] * 360


def HueGap(a, b):
    gap = abs(a - b) % 360
    return min(gap, 360 - gap)


def CheckColours(modes):
    for mode in modes:
        where = mode["GameMode"]
        primary, secondary = mode["PrimaryColour"], mode["SecondaryColour"]
        for colour in (primary, secondary):
            Require(len(colour) == 4 and all(0 <= v <= 1 for v in colour), where,
                    f"colour {colour} must be four values from 0 to 1")
        contrast = 1.05 / (Luminance(primary) + 0.05)
        Require(contrast >= MIN_WHITE_CONTRAST, where,
                f"white text on the primary colour has contrast {contrast:.2f}, "
                f"below {MIN_WHITE_CONTRAST}")
        Require(Luminance(secondary) >= Luminance(primary) + 0.3, where,
                "the secondary colour must be a clearly lighter tint")
        Require(HueGap(Hue(primary), Hue(secondary)) <= 25, where,
                "the two colours must be of one colour family")
    for i, a in enumerate(modes):
        for b in modes[i + 1:]:
            Require(HueGap(Hue(a["PrimaryColour"]), Hue(b["PrimaryColour"])) >= 18,
                    f"{a['GameMode']} and {b['GameMode']}", "colour families too close")


SVG = "{http://www.w3.org/2000/svg}"


def CheckSvg(where, sprite, view_box, max_bytes):
    """The picture named `sprite` ("backgrounds/halving") exists, is SVG with that viewBox and
    keeps under the size limit. Returns its root element."""
    path = ART / (sprite + ".svg")
    Require(path.is_file(), where, f"missing picture {path.relative_to(ROOT)}")
    Require(path.stat().st_size <= max_bytes, where,
            f"{path.name} is {path.stat().st_size} bytes, over {max_bytes}")
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        raise ContentError(f"{where}: {path.name} is not valid XML: {error}") from None
    Require(root.tag == SVG + "svg", where, f"{path.name} is not SVG")
    Require(root.get("viewBox") == view_box, where,
            f"{path.name} must have the viewBox {view_box}")
    return root


def CheckArt(mode):
    CheckSvg(mode["GameMode"], mode["BackgroundSprite"], "0 0 1600 1200", MAX_ART_BYTES)


def CheckLanguages(record):
    where = "languages.json"
    names = [entry["LanguageName"] for entry in record["languages"]]
    Require(names == LANGUAGES, where, f"unexpected languages {names}")
    Require(record["default"] in names, where, "the default language is not in the list")
    flags = [entry["Flag"] for entry in record["languages"]]
    Require(len(set(flags)) == len(flags), where, "two languages share a flag")
    for entry in record["languages"]:
        # Flags sit on small buttons; the rounded corners come from a clip path.
        root = CheckSvg(f"{where} / {entry['LanguageName']}", entry["Flag"], "0 0 300 200",
                        MAX_FLAG_BYTES)
        Require(root.find(f".//{SVG}clipPath") is not None, f"{where} / {entry['Flag']}",
                "a flag needs its rounded-corner clip path")


def CheckUiStrings(strings):
    Require(list(strings) == list(translations.UI), "ui.json", "keys out of order")
    unknown = (translations.UI_TITLE_KEYS | translations.UI_TEXT_KEYS) - set(strings)
    Require(not unknown, "ui.json", f"title keys without a text: {sorted(unknown)}")
    for key, options in strings.items():
        Require(re.fullmatch(r"[a-z]+\.[a-z_]+", key), "ui.json", f"bad key '{key}'")
        limit = (MAX_UI_TEXT_CHARS if key in translations.UI_TEXT_KEYS else
                 MAX_UI_TITLE_CHARS if key in translations.UI_TITLE_KEYS else MAX_UI_BUTTON_CHARS)
        CheckLocalized(f"ui.json / {key}", options, limit)


def CheckSpeechStrings(strings):
    for key, options in strings.items():
        Require(re.fullmatch(r"speech\.[a-z_]+", key), "speech.json", f"bad key '{key}'")
        CheckLocalized(f"speech.json / {key}", options, MAX_SPEECH_CHARS)


def CheckAll(modes):
    names = [m["GameMode"] for m in modes]
    Require(names == ["Addition", "Times_Tables", "Division_Facts", "Doubling", "Halving",
                      "Number_Bonds", "Level1", "Level2", "Level3", "Level4"],
            "game modes", f"unexpected list {names}")
    for app_mode, slots in MODE_SLOTS.items():
        placed = [m["GameMode"] for m in modes if m["AppMode"] == app_mode]
        Require(len(placed) <= slots, app_mode, f"room for {slots} game modes, not {len(placed)}")
    for mode in modes:
        Require(mode["AppMode"] in MODE_SLOTS, mode["GameMode"], f"unknown app mode {mode['AppMode']}")
    codes = [s["groupCode"] for m in modes for s in m["List"]]
    Require(len(set(codes)) == len(codes), "group codes", "a group code is used twice")
    for mode in modes:
        CheckLocalized(f"{mode['GameMode']} name", mode["LocalizedName"],
                       MAX_TRANSLATED_NAME_CHARS)
        Require(0 < len(mode["HelpScreenText"]) <= MAX_HELP_CHARS and
                "\n" not in mode["HelpScreenText"], mode["GameMode"],
                f"help text must be one line of at most {MAX_HELP_CHARS} characters")
        CheckLocalized(f"{mode['GameMode']} help text", mode["LocalizedHelpScreenText"],
                       MAX_HELP_CHARS)
        Require(mode["List"], mode["GameMode"], "a game mode needs sheets")
        for sheet in mode["List"]:
            CheckSheet(mode["GameMode"], sheet)
        CheckArt(mode)
    CheckColours(modes)


# ----------------------------------------------------------------------------------------------
# Output


def Options(where, texts):
    """The tables hold the texts by position, so a missing one would shift every later language."""
    Require(len(texts) == len(LANGUAGES), where,
            f"{len(texts)} texts for the {len(LANGUAGES)} languages {', '.join(LANGUAGES)}")
    return [{"Language": language, "Translation": text} for language, text in zip(LANGUAGES, texts)]


class Translator:
    """Looks English texts up in one table of translations.py and remembers which entries were
    used, so a table cannot keep translations of names that no longer exist."""

    def __init__(self, what, table):
        self.what, self.table, self.used = what, table, set()

    def __call__(self, english):
        if english not in self.table:
            raise ContentError(f"'{english}' has no entry in translations.{self.what}")
        self.used.add(english)
        return Options(f"translations.{self.what}['{english}']", (english, *self.table[english]))

    def CheckAllUsed(self):
        unused = sorted(set(self.table) - self.used)
        Require(not unused, f"translations.{self.what}", f"entries for unknown names: {unused}")


def Build():
    mode_name = Translator("MODE_NAMES", translations.MODE_NAMES)
    sub_game_name = Translator("SUB_GAME_NAMES", translations.SUB_GAME_NAMES)
    help_text = Translator("HELP_TEXTS", translations.HELP_TEXTS)
    modes = []
    for plan in MODES:
        sheets = []
        for s in plan["sheets"]():
            sheets.append({
                "groupCode": s["code"],
                "subGameName": s["name"],
                "LocalizedSubGameName": sub_game_name(s["name"]),
                "questions": [q for q, _ in s["facts"]],
                "answers": [a for _, a in s["facts"]],
                "_repeats": s["repeats"],
                "_mixed": s["mixed"],
            })
        modes.append({
            "GameMode": plan["GameMode"],
            "AppMode": plan["AppMode"],
            "LocalizedName": mode_name(plan["name"]),
            "PrimaryColour": plan["primary"],
            "SecondaryColour": plan["secondary"],
            "BackgroundSprite": "backgrounds/" + plan["background"],
            "HelpScreenText": plan["help"],
            "LocalizedHelpScreenText": help_text(plan["help"]),
            "List": sheets,
        })
    mode_name.CheckAllUsed()
    sub_game_name.CheckAllUsed()
    help_text.CheckAllUsed()
    return modes


def BuildLanguages():
    return {"default": translations.DEFAULT_LANGUAGE,
            "languages": [{"LanguageName": name, "Flag": translations.FLAGS[name]}
                          for name in LANGUAGES]}


def BuildUiStrings():
    return {key: Options(f"translations.UI['{key}']", texts)
            for key, texts in translations.UI.items()}


def BuildSpeechStrings():
    return {key: Options(f"translations.SPEECH['{key}']", texts)
            for key, texts in translations.SPEECH.items()}


def FileName(index, mode):
    return f"{index:02}_{mode['GameMode'].lower()}.json"


def Dump(value, indent=0):
    """JSON with one entry per line, except that a list of numbers or a flat record stays on one
    line, so colours and name records read at a glance."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    scalars = (str, int, float)
    flat = (isinstance(value, list) and all(isinstance(v, (int, float)) for v in value)) or \
           (isinstance(value, dict) and all(isinstance(v, scalars) for v in value.values()))
    if flat or not isinstance(value, (list, dict)):
        return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if isinstance(value, list):
        items = [inner + Dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + Dump(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def Render(record, where):
    text = Dump(record) + "\n"
    if json.loads(text) != record:
        raise ContentError(f"{where}: the JSON writer lost data")
    return text


def RenderMode(mode):
    public = dict(mode)
    public["List"] = [{k: v for k, v in s.items() if not k.startswith("_")} for s in mode["List"]]
    return Render(public, mode["GameMode"])


def Main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the files on disk instead of writing them")
    args = parser.parse_args()

    try:
        modes = Build()
        CheckAll(modes)
        languages = BuildLanguages()
        CheckLanguages(languages)
        strings = BuildUiStrings()
        CheckUiStrings(strings)
        speech = BuildSpeechStrings()
        CheckSpeechStrings(speech)
        outputs = {GAMEMODES / FileName(i, m): RenderMode(m) for i, m in enumerate(modes)}
        outputs[LANGUAGES_FILE] = Render(languages, "languages.json")
        outputs[UI_STRINGS_FILE] = Render(strings, "ui.json")
        outputs[SPEECH_STRINGS_FILE] = Render(speech, "speech.json")
    except ContentError as error:
        sys.exit(f"make_content: {error}")

    if args.check:
        stale = [path for path, text in outputs.items()
                 if not path.is_file() or path.read_text(encoding="utf-8") != text]
        extra = sorted(p for p in GAMEMODES.glob("*.json") if p not in outputs)
        if stale or extra:
            names = ", ".join(str(p.relative_to(CONTENT)) for p in stale + extra)
            sys.exit(f"make_content: out of date: {names}; run tools/make_content.py")
        return

    for old in GAMEMODES.glob("*.json"):
        if old not in outputs:
            old.unlink()
    for path, text in outputs.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    for path, mode in zip(outputs, modes):
        sizes = [len(s["questions"]) for s in mode["List"]]
        print(f"{path.name}: {len(sizes)} sheets, {min(sizes)} to {max(sizes)} entries")
    print(f"{LANGUAGES_FILE.name}: {len(languages['languages'])} languages")
    print(f"{UI_STRINGS_FILE.name}: {len(strings)} texts")
    print(f"{SPEECH_STRINGS_FILE.name}: {len(speech)} spoken forms")


if __name__ == "__main__":
    Main()
