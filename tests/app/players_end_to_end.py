#!/usr/bin/env python3
"""Two players on the real binary, through its automation mode.

Usage: players_end_to_end.py FACTSPRINT CONTENT_DIR PROFILE_DIR

A grown-up passes the lock and adds Sam and Mia (names typed through the text-input path, Mia
with the owl). Play then asks "Who's playing?"; Sam plays the 2 times table, Mia divides by 3,
each answering a few prompts before leaving through the pause menu. Each one's facts map must
show exactly the facts that player answered, on the right tab, and none of the other's. Then
the grown-up renames Mia and deletes Sam (asked once more, by name), and Sam's answers go with
Sam: the chooser is skipped again, with one player left.
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(__file__))
from grown_ups_end_to_end import POPUPS, Corner  # noqa: E402
from round_end_to_end import FAILURES, Game, cards, check, find, sheet_answers  # noqa: E402

NOT_SEEN = "–"


class Players(Corner):
    def objects_under(self, prefix):
        return [o for o in self.objects() if o["path"].startswith(prefix)]

    def scene(self):
        return self.game.send(cmd="scene")["scene"]

    def open_players(self):
        if not self.unlock(wrong_first=False):
            return False
        menu = self.find("DefaultPopup/Card/Buttons/Players")
        if not check(menu is not None, "the grown-ups menu has Players"):
            return False
        self.tap(path=menu["path"], frames=60)
        return check(self.find("Players/Card/Title") is not None, "the players' list opens")

    def add_player(self, name, picture=None):
        self.tap(path=POPUPS + "Players/Card/AddPlayer", frames=60)
        field = self.find("NewPlayer/Card/Name")
        if not check(field is not None, "the new-player card opens"):
            return
        add = self.find("NewPlayer/Card/Add")
        check(add is not None and not add.get("interactable"), "Add waits for a name")
        self.tap(path=field["path"], frames=2)
        check(self.game.send(cmd="type", text=name).get("ok") is True, "the name is typed")
        self.step(2)
        if picture:
            self.tap(path=POPUPS + "NewPlayer/Card/Pictures/" + picture, frames=2)
        self.tap(path=POPUPS + "NewPlayer/Card/Add", frames=60)
        names = [o.get("text") for o in self.objects() if o["path"].startswith(POPUPS + "Players/Card/List/")
                 and o["path"].endswith("/Name")]
        check(name in names, f"{name} is on the list: {names}")

    def close_popup(self, card):
        close = self.find(card + "/Card/Close")
        if check(close is not None, f"{card} can be closed"):
            self.tap(path=close["path"], frames=60)

    def choose(self, name):
        self.tap(path="Canvas/Page/Play", frames=10)
        if not check(self.scene() == "Players", "Play asks who is playing"):
            return False
        shown = {o["text"]: o["path"].rsplit("/", 1)[0] for o in self.objects_under("Canvas/Page/Players/")
                 if o["path"].endswith("/Name")}
        if not check(name in shown, f"{name} is on the chooser: {sorted(shown)}"):
            return False
        self.tap(path=shown[name], frames=10)
        return check(self.scene() == "App Mode Selection", f"{name} goes on to the modes")

    def play(self, mode, sheet_name, answers, taps):
        """Answers `taps` prompts of the sheet rightly; the prompts answered."""
        self.tap(path="Canvas/Page/PlayByTopic", frames=10)
        self.tap(path="Canvas/Page/PlayByTopicSelection/" + mode, frames=10)
        answer = self.game.send(cmd="tap", text=sheet_name)
        check(answer.get("ok") is True, f"the sheet {sheet_name} is there")
        self.step(10)
        if not check(self.scene() == "Game Scene", "the round opens"):
            return set()
        self.tap(path="Canvas/InstructionsPanel/Go", frames=70)
        played = set()
        for _ in range(taps):
            _, objects = self.game.tree()
            prompt = find(objects, "PromptCard/Prompt")["text"]
            right = [path for path, text in cards(objects).items() if text == answers.get(prompt)]
            if not check(len(right) == 1, f"one card answers {prompt}"):
                break
            self.tap(path=right[0], frames=10)
            played.add(prompt)
        self.game.send(cmd="key", key="Escape")
        self.step(10)
        self.tap(path="Canvas/MenuPanel/round.menu", frames=20)
        check(self.scene() == "Title Scene", "the pause menu leads home")
        return played

    def facts_shown(self, tab):
        """Prompt -> symbol of the facts map's tab."""
        self.tap(path="Canvas/Page/Tabs/Tab_" + tab, frames=4)
        prefix = "Canvas/Page/Grids/" + tab + "/"
        return {o["path"][len(prefix):-len("/Label")]: o.get("text", "") for o in self.objects_under(prefix)
                if o["path"].endswith("/Label")}

    def progress_of(self, row):
        if not self.open_players():
            return False
        button = self.find(f"/{row}/Progress")
        if not check(button is not None, f"{row} has a Progress button"):
            return False
        self.tap(path=button["path"], frames=20)
        return check(self.scene() == "Progress", "the facts map opens")


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    binary, content, profile = sys.argv[1:4]
    # A fresh device: the players of an earlier run would be on the chooser.
    shutil.rmtree(profile, ignore_errors=True)
    os.makedirs(profile)
    game = Game([binary, "--headless", "--automation", "--seed", "4", "--profile", profile])
    p = Players(game, None)
    p.step(30)

    if p.open_players():
        p.add_player("Sam")
        p.add_player("Mia", "owl")
        p.close_popup("Players")

    times, division = sheet_answers(content, "TT-02"), sheet_answers(content, "DV-03")
    sam = p.choose("Sam") and p.play("Times_Tables", "2 times table", times, 5)
    mia = p.choose("Mia") and p.play("Division_Facts", "Divide by 3", division, 4)
    check(bool(sam) and bool(mia), "both players played")

    for row, name, own_tab, own, other_tab in (("Player1", "Sam", "times", sam, "division"),
                                               ("Player2", "Mia", "division", mia, "times")):
        if not p.progress_of(row):
            continue
        title = p.find("Canvas/Page/Title")
        check(title is not None and name in title.get("text", ""), f"the map is {name}'s: {title}")
        shown = p.facts_shown(own_tab)
        check(len(shown) == 144, f"the {own_tab} tab has 144 facts ({len(shown)})")
        seen = {prompt for prompt, symbol in shown.items() if symbol != NOT_SEEN}
        check(seen == set(own), f"{name}'s map shows {name}'s facts: {sorted(seen)} against {sorted(own)}")
        other = {prompt for prompt, symbol in p.facts_shown(other_tab).items() if symbol != NOT_SEEN}
        check(not other, f"{name}'s map shows none of the other's facts: {sorted(other)}")
        p.tap(path="Canvas/Page/Back", frames=20)
        check(p.scene() == "Title Scene", "the map's back arrow leads home")

    # Renaming Mia, then deleting Sam after the question that names Sam.
    if p.open_players():
        rename = p.find("/Player2/Rename")
        if check(rename is not None, "Mia can be renamed"):
            p.tap(path=rename["path"], frames=60)
            field = p.find("Rename/Card/Name")
            if check(field is not None, "the rename card opens"):
                p.tap(path=field["path"], frames=2)
                for _ in range(3):
                    game.send(cmd="key", key="Backspace")
                game.send(cmd="type", text="Maya")
                p.step(2)
                p.tap(path=POPUPS + "Rename/Card/Save", frames=80)
        delete = p.find("/Player1/Delete")
        if check(delete is not None, "Sam can be deleted"):
            p.tap(path=delete["path"], frames=60)
            texts = " ".join(p.popup_texts())
            check("Delete Sam and all of Sam’s progress?" in texts, "the question names Sam: " + texts)
            p.tap(path=POPUPS + "DefaultPopup/Card/Buttons/Okay", frames=80)
        names = [o.get("text") for o in p.objects() if o["path"].startswith(POPUPS + "Players/Card/List/")
                 and o["path"].endswith("/Name")]
        check(names == ["Maya"], f"Maya is left: {names}")
        p.close_popup("Players")
    p.tap(path="Canvas/Page/Play", frames=10)
    check(p.scene() == "App Mode Selection", "one player left: Play goes straight on")

    game.close()
    if FAILURES:
        print(f"{len(FAILURES)} checks failed", file=sys.stderr)
        sys.exit(1)
    print("players: all checks passed")


if __name__ == "__main__":
    main()
