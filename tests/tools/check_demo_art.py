#!/usr/bin/env python3
"""Generates the demo art twice, plainly and with --label-names, and checks:

- the list of drawn texts beside the art: plainly it holds no symbol,
  instance or frame-label name (but the few that are also the player's
  words, and plain words in a sentence: "Pull the lever" may stand beside an
  instance "lever", "lever" alone or "leverBtn" anywhere may not), and no
  text is a name in other letters ("GLOW" under a frame "glow"); with the
  labelling switch it holds the names of the parts the code looks up and the
  labels of the states it goes to;
- the sizes the code reads from the labyrinth objects' art: in every frame
  of every state, each object's drawing measures its box (with the half
  pixel of the outline it has always had), the robot's drawing is exactly
  29 pixels wide from its left edge in every frame (left-facing, the code
  mirrors it by that width), and the labelling switch changes no size.

usage: check_demo_art.py GENERATOR"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_bounds import Art  # noqa: E402

# Names that are also what a player reads on the art.
PLAYER_WORDS = {"Help", "Back", "High", "Low", "Settings", "Credits", "Glucose", "Methanol", "Synthesis",
                "Labyrinth", "Zov", "Level", "Biobot", "Open"}

# With the labelling switch, these must be written on the art (package: names).
LABELLED = {
    "data/m1a/levels/objects/StartMenu.art": ["PlayButton", "CreditsButton", "SettingsButton", "High", "Low", "up",
                                              "over"],
    "data/m1a/levels/UI_.art": ["ui_top", "ui_left", "ui_right", "uiBar", "goldText", "glucoseText",
                                "mc_glucoseButton", "mc_methanolButton", "mc_teargasButton", "PasswordText",
                                "PasswordLabel", "dialogText", "LevelSelectText", "ZovDialogBox", "BOBUI", "TJUI",
                                "bobblehead", "respInd", "green", "yellow", "red", "mc_glucoseHintText", "AudioBtn",
                                "onUp", "offOver", "AudioLbl", "HelpBtn", "PauseBtn", "PauseLbl", "BackBtn",
                                "disabled", "transition", "mc_playerCover", "HelpText", "HelpBg"],
    "data/m1a/levels/objects/PauseMenu_.art": ["ContinueButton", "QuitButton"],
    "data/m1a/levels/objects/HelpScreens_.art": ["LevelSelect", "TearGas"],
    "data/m1a/levels/Credits_.art": ["BackButton", "Block1"],
    "library.art": ["Vehicle_Res", "ZovCape_Res", "TearGas_Res", "Idle", "Cry", "Open", "Activate", "Shake", "Reset",
                    "Collapse", "Crumble", "Fire", "Fade", "SideBoost", "DownDeath", "borderBox"],
}

ROBOTS = ("Vehicle_Res", "ZovCape_Res")
ROBOT_WIDTH = 29


def generate(generator, out, *options):
    subprocess.run([sys.executable, generator, "--out", out, "--skip", "sounds"] + list(options), check=True,
                   stdout=subprocess.DEVNULL)


def drawn_texts(app):
    """package url -> the texts its art draws."""
    texts = {}
    with open(os.path.join(app, "art-texts.txt"), encoding="utf-8") as handle:
        for line in handle:
            url, _, text = line.rstrip("\n").partition("\t")
            texts.setdefault(url, []).append(text.replace("\\n", "\n"))
    return texts


def names_in(path):
    """Every symbol, instance and frame-label name of a package."""
    names = set()
    for element in ET.parse(path).getroot().iter():
        if element.tag in ("symbol", "label") or element.get("name") is not None:
            names.add(element.get("name"))
    names.discard(None)
    return names


def tokens(text):
    return set(re.findall(r"[A-Za-z0-9_]+", text))


def looks_like_a_name(token):
    """A word no sentence has: with an underscore, a digit or a capital inside."""
    return "_" in token or any(c.isdigit() for c in token) or any(c.isupper() for c in token[1:])


def names_shown(text, names):
    """The names a text shows; in a sentence (three words or more) only those
    that read as names, not words."""
    found = tokens(text) & names
    if len(text.split()) >= 3:
        found = {t for t in found if looks_like_a_name(t)}
    return found


def check_texts(app, labelled):
    faults = []
    texts = drawn_texts(app)
    if not texts:
        return ["no drawn texts listed"]
    for url, package_texts in sorted(texts.items()):
        names = names_in(os.path.join(app, url))
        if not labelled:
            shown = set()
            for text in package_texts:
                shown |= names_shown(text, names)
            for name in sorted(shown - PLAYER_WORDS):
                faults.append("%s draws the name %r" % (url, name))
            # A caption that is a name in other letters ("GLOW" on the frame
            # "glow") is still the name, not what the player is told.
            folded = {n.casefold(): n for n in names}
            allowed = {w.casefold() for w in PLAYER_WORDS}
            for text in sorted(set(package_texts)):
                key = text.strip().casefold()
                if key in folded and key not in allowed:
                    faults.append("%s draws %r, the name %r" % (url, text, folded[key]))
        else:
            shown = set()
            for text in package_texts:
                shown |= tokens(text)
            for name in LABELLED.get(url, []):
                if name not in shown:
                    faults.append("%s, labelled, does not draw %r" % (url, name))
    if labelled:
        for url in LABELLED:
            if url not in texts:
                faults.append("%s is not in the list" % url)
    return faults


def box_of(name):
    from demodata.levels import footprints as fp
    w, h = fp.ROBOT_DRAWING.get(name, fp.SYMBOLS[name])[:2]
    x, y = fp.drawing_origin(name)
    return (x - 0.5, y - 0.5, x + w + 0.5, y + h + 0.5)


def sizes(app):
    """(symbol, frame) -> bounds of every frame of the library's symbols."""
    art = Art(os.path.join(app, "library.art"))
    return art, {(n, f): art.bounds(n, f) for n in art.symbols for f in range(1, art.frames(n) + 1)}


def check_sizes(art, measured):
    from demodata.levels import footprints as fp
    faults = []

    def near(a, b):
        return a is not None and all(abs(p - q) < 1e-6 for p, q in zip(a, b))

    for name in sorted(fp.SYMBOLS):
        if name in ROBOTS:
            continue
        want = box_of(name)
        # The action clips (name__label) draw in the object's own coordinates.
        inner = [n for n in art.symbols if n.startswith(name + "__")]
        for sym in [name] + inner:
            for f in range(1, art.frames(sym) + 1):
                got = measured[(sym, f)]
                if not near(got, want):
                    faults.append("%s frame %d measures %s, not %s" % (sym, f, got, want))
    for name in ROBOTS:
        for sym in (n for n in art.symbols if n.startswith(name + "__")):
            for f in range(1, art.frames(sym) + 1):
                left, _top, right, _bottom = measured[(sym, f)]
                if abs(left) > 1e-6 or abs(right - ROBOT_WIDTH) > 1e-6:
                    faults.append("%s frame %d spans x %s..%s, not 0..%d" % (sym, f, left, right, ROBOT_WIDTH))
    return faults


def main():
    generator = os.path.abspath(sys.argv[1])
    sys.path.insert(0, os.path.dirname(generator))
    faults = []
    with tempfile.TemporaryDirectory() as plain, tempfile.TemporaryDirectory() as labelled:
        generate(generator, plain)
        generate(generator, labelled, "--label-names")
        faults += check_texts(plain, False)
        faults += check_texts(labelled, True)
        art, plain_sizes = sizes(plain)
        faults += check_sizes(art, plain_sizes)
        _, labelled_sizes = sizes(labelled)
        for key in sorted(plain_sizes):
            if labelled_sizes.get(key) != plain_sizes[key]:
                faults.append("labelled, %s frame %d measures %s, plainly %s" % (key + (labelled_sizes.get(key),
                                                                                         plain_sizes[key])))
    for fault in faults[:40]:
        print(fault)
    if faults:
        print("%d faults" % len(faults))
        return 1
    print("the drawn texts and the objects' sizes are as the code and the player need")
    return 0


if __name__ == "__main__":
    sys.exit(main())
