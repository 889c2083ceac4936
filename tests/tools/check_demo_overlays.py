#!/usr/bin/env python3
"""Generates the demo art (plainly, as a player sees it) and checks what it
lays over the stage:

- the cutscenes' cast clips write no text: the scripts mirror them to turn
  a figure round, and a word in a mirrored clip reads backwards;
- the narrator box, at both places the scripts give it, stays inside the
  scene between the letterbox's bands and inside the stage's border;
- every text a cutscene background draws (the place's caption) stays clear
  of the stage's border.

usage: check_demo_overlays.py GENERATOR"""
import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_bounds import Art  # noqa: E402

STAGE_W, STAGE_H = 1024, 768
# The actor layer lies this far down; the letterbox covers the stage above it
# and from SCENE_BOTTOM down.
SCENE_TOP, SCENE_BOTTOM = 84, 684
BORDER = 6        # the width of the frame round the stage (borderBox)
CLEARANCE = 8     # what a text keeps from the border, so no letter touches it

# The cast clips of the cutscenes, any of which a script may place mirrored.
CAST = ("CSBiobot_Res", "CSIsabelle_Res", "CSQueenVamp_Res", "CSTia_Res", "CSTJ_Res", "CSJade_Res",
        "CSVampTall_Res", "CSVampSpecs_Res", "CSVampScar_Res", "CSVampire_Res", "CSVGHaystack_Res", "CSWill_Res")
# The narrator box's places in the actor layer: low, and high for the closing line.
NARRATOR_PLACES = {"low": (310, 470), "high": (500, 30)}


def generate(generator, out):
    subprocess.run([sys.executable, generator, "--out", out, "--skip", "sounds"], check=True,
                   stdout=subprocess.DEVNULL)


def texts_in(art, name, seen=None):
    """The texts a symbol draws, itself or through the symbols it places."""
    seen = set() if seen is None else seen
    if name in seen or name not in art.symbols:
        return []
    seen.add(name)
    found = []
    for e in art.symbols[name]:
        if e.tag == "text" and (e.text or "").strip():
            found.append(e.text.strip())
        elif e.tag == "use":
            found += texts_in(art, e.get("symbol"), seen)
    return found


def check_cast(art):
    faults = []
    for name in CAST:
        if name not in art.symbols:
            faults.append("%s is missing" % name)
            continue
        for text in texts_in(art, name):
            faults.append("%s, which the scripts mirror, writes %r" % (name, text))
    return faults


def check_narrator(art):
    faults = []
    left, top, right, bottom = art.bounds("CSNarrBubble_Res")
    for where, (x, y) in sorted(NARRATOR_PLACES.items()):
        box = (x + left, SCENE_TOP + y + top, x + right, SCENE_TOP + y + bottom)
        if box[1] < SCENE_TOP or box[3] > SCENE_BOTTOM or box[0] < BORDER or box[2] > STAGE_W - BORDER:
            faults.append("the narrator box, %s, spans %s on the stage, outside the scene (y %d..%d)" %
                          (where, box, SCENE_TOP, SCENE_BOTTOM))
    return faults


def check_backgrounds(app):
    faults = []
    paths = sorted(glob.glob(os.path.join(app, "data", "m1a", "levels", "cutscenes", "bg", "*.art")))
    if not paths:
        return ["no cutscene backgrounds"]
    lo, hi = BORDER + CLEARANCE, STAGE_W - BORDER - CLEARANCE
    for path in paths:
        art = Art(path)
        main = art.root.get("main")
        for e in art.symbols[main]:
            if e.tag != "text":
                continue
            x, w = float(e.get("x", 0)), float(e.get("w", 0))
            if x < lo or x + w > hi:
                faults.append("%s: the text %r spans x %g..%g, not inside %d..%d" %
                              (os.path.basename(path), (e.text or "").strip(), x, x + w, lo, hi))
    return faults


def main():
    generator = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as app:
        generate(generator, app)
        art = Art(os.path.join(app, "library.art"))
        faults = check_cast(art) + check_narrator(art) + check_backgrounds(app)
    for fault in faults[:40]:
        print(fault)
    if faults:
        print("%d faults" % len(faults))
        return 1
    print("the cutscenes' overlays read right and stay inside the scene")
    return 0


if __name__ == "__main__":
    sys.exit(main())
