#!/usr/bin/env python3
"""Generates the demo art (plainly, as a player sees it) and checks what it
lays over the stage and what it teaches:

- the cutscenes' cast clips write no text: the scripts mirror them to turn
  a figure round, and a word in a mirrored clip reads backwards;
- the narrator box, at both places the scripts give it, stays inside the
  scene between the letterbox's bands and inside the stage's border;
- every text a cutscene background draws (the place's caption) stays clear
  of the stage's border;
- every help page covers the whole game window, opaque, so nothing the HUD
  shows over the window (a help tip, the ammunition bar) runs into it;
- the molecule each lever's end animation shows is made of the atoms its
  template asked for, and the "+25" beneath it covers none of them;
- the synthesis menu's icon of each recipe and its automatic synthesis show
  that same molecule, atom for atom and laid out alike (glucose as its ring);
- so does glucose's template, which the player fills in: its slots stand
  where the lever's molecule has its atoms;
- the HUD's TJ portrait is the cutscenes' TJ: its figure is drawn only in
  the colours of his cast clip.

usage: check_demo_overlays.py GENERATOR"""
import glob
import math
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


# The game window on the stage, which the help pages cover.
GAME_BOX = (155, 85, 855, 685)
HELP_URL = os.path.join("data", "m1a", "levels", "objects", "HelpScreens_.art")


def _opaque(e):
    return e.get("fill") is not None and float(e.get("fillAlpha", 1)) == 1 and float(e.get("alpha", 1)) == 1


def check_help_pages(app):
    faults = []
    art = Art(os.path.join(app, HELP_URL))
    main = art.root.get("main")
    left, top, right, bottom = GAME_BOX
    slack = 2  # a rounded corner or the half of an outline
    for frame in range(1, art.frames(main) + 1):
        covered = False
        for e in art.symbols[main]:
            if e.tag != "rect" or not _opaque(e):
                continue
            first, _, last = (e.get("frames") or "1-%d" % art.frames(main)).partition("-")
            if not int(first) <= frame <= int(last or first):
                continue
            x, y, w, h = (float(e.get(k, 0)) for k in ("x", "y", "w", "h"))
            if x <= left + slack and y <= top + slack and x + w >= right - slack and y + h >= bottom - slack:
                covered = True
        if not covered:
            faults.append("help page %d does not cover the game window %s with an opaque panel" % (frame, GAME_BOX))
    return faults


# Each lever's end animation and the template whose atoms it shows.
MOLECULES = (("GlucoseAnim_Res", "BuildGlucose_Res"), ("MethanolAnim_Res", "BuildMethanol_Res"),
             ("TearGasAnim_Res", "BuildTearGas_Res"))
ZONES = {"ZoneC_Art": "C", "ZoneO_Art": "O", "ZoneH_Art": "H"}


def _atoms(art, name):
    """(letter, cx, cy, r) of every atom a molecule symbol draws: a disc with
    its element's letter on it."""
    discs = [(float(e.get("cx", 0)), float(e.get("cy", 0)), float(e.get("r", 0))) for e in art.symbols[name]
             if e.tag == "circle" and e.get("fill") is not None]
    found = []
    for e in art.symbols[name]:
        letter = (e.text or "").strip()
        if e.tag != "text" or letter not in ("C", "O", "H"):
            continue
        mx = float(e.get("x", 0)) + float(e.get("w", 0)) / 2
        my = float(e.get("y", 0)) + float(e.get("h", 0)) / 2
        disc = min(discs, key=lambda d: math.hypot(d[0] - mx, d[1] - my))
        found.append((letter,) + disc)
    return found


def _count(letters):
    return {k: letters.count(k) for k in sorted(set(letters))}


def check_molecules(art):
    faults = []
    for anim, template in MOLECULES:
        wanted = _count([ZONES[e.get("symbol")] for e in art.symbols[template]
                         if e.tag == "use" and e.get("symbol") in ZONES])
        molecule = anim + "__molecule"
        atoms = _atoms(art, molecule)
        shown = _count([a[0] for a in atoms])
        if shown != wanted:
            faults.append("%s shows the atoms %s, its template %s asks for %s" % (anim, shown, template, wanted))
        faults += _plus_covers(art, anim, molecule)
    return faults


def _plus_covers(art, anim, molecule):
    """Faults where the "+25" of a clip that grows a molecule covers one of its atoms."""
    faults = []
    atoms = _placed_atoms(art, molecule)
    total = art.frames(anim)
    for frame in range(1, total + 1):
        uses = [e for e in art.symbols[anim] if e.tag == "use" and e.get("symbol") == molecule and
                _in_frames(e, frame, total)]
        texts = [e for e in art.symbols[anim] if e.tag == "text" and (e.text or "").startswith("+25") and
                 _in_frames(e, frame, total)]
        for u in uses:
            ux, uy, k = float(u.get("x", 0)), float(u.get("y", 0)), float(u.get("scaleX", 1))
            for t in texts:
                tx, ty = float(t.get("x", 0)), float(t.get("y", 0))
                tw, th = float(t.get("w", 0)), float(t.get("h", 0))
                for letter, cx, cy, r in atoms:
                    x, y, rr = ux + k * cx, uy + k * cy, k * r
                    if tx - rr < x < tx + tw + rr and ty - rr < y < ty + th + rr:
                        faults.append("%s frame %d: %r covers an atom %s at (%.0f, %.0f)" %
                                      (anim, frame, t.text, letter, x, y))
                        break
    return faults


# Each recipe's button on the synthesis menu and its automatic synthesis's
# molecule, and the lever's end animation whose molecule they show.
PICTURES = (("GlucoseButton_Art", "AutoSynthGluc_Res__molecule", "GlucoseAnim_Res"),
            ("MethanolButton_Art", "AutoSynthMeth_Res__molecule", "MethanolAnim_Res"),
            ("TearGasButton_Art", "AutoSynthTear_Res__molecule", "TearGasAnim_Res"))
# How far an atom of a picture may stand from where the lever's molecule,
# brought to the picture's size and place, has it: a share of that size.
LAYOUT_TOLERANCE = 0.15


def _placed_atoms(art, name, x=0.0, y=0.0, k=1.0, seen=()):
    """(letter, x, y, r) of every atom a symbol draws, itself or through the
    symbols it places, in the symbol's coordinates."""
    if name in seen or name not in art.symbols:
        return []
    found = [(letter, x + k * cx, y + k * cy, k * r) for letter, cx, cy, r in _atoms(art, name)]
    for e in art.symbols[name]:
        if e.tag == "use":
            found += _placed_atoms(art, e.get("symbol"), x + k * float(e.get("x", 0)), y + k * float(e.get("y", 0)),
                                   k * float(e.get("scaleX", 1)), seen + (name,))
    return found


def _normalised(atoms):
    """The atoms moved to their centre and brought to a spread of 1."""
    cx = sum(a[1] for a in atoms) / len(atoms)
    cy = sum(a[2] for a in atoms) / len(atoms)
    spread = math.sqrt(sum((a[1] - cx) ** 2 + (a[2] - cy) ** 2 for a in atoms) / len(atoms)) or 1.0
    return [(a[0], (a[1] - cx) / spread, (a[2] - cy) / spread) for a in atoms]


def _same_layout(shown, wanted):
    """Whether every atom of one picture has its match, of the same element,
    where the other picture draws it (up to size and place)."""
    left = _normalised(wanted)
    for letter, x, y in _normalised(shown):
        near = [a for a in left if a[0] == letter and math.hypot(a[1] - x, a[2] - y) < LAYOUT_TOLERANCE]
        if not near:
            return False
        left.remove(near[0])
    return not left


def check_pictures(art):
    """The menu's icon and the automatic synthesis show the molecule that the
    lever then shows as made: the same atoms, laid out alike."""
    faults = []
    for button, movie, anim in PICTURES:
        wanted = _placed_atoms(art, anim + "__molecule")
        for picture in (button, movie):
            shown = _placed_atoms(art, picture)
            if not shown or _count([a[0] for a in shown]) != _count([a[0] for a in wanted]):
                faults.append("%s shows the atoms %s, the lever's %s shows %s" %
                              (picture, _count([a[0] for a in shown]), anim, _count([a[0] for a in wanted])))
            elif not _same_layout(shown, wanted):
                faults.append("%s lays its atoms out otherwise than the lever's %s" % (picture, anim))
        faults += _plus_covers(art, movie[:-len("__molecule")], movie)
    return faults


def _zones(art, template):
    """(letter, x, y) of every slot a template places for the player to fill."""
    return [(ZONES[e.get("symbol")], float(e.get("x", 0)), float(e.get("y", 0))) for e in art.symbols[template]
            if e.tag == "use" and e.get("symbol") in ZONES]


# Templates drawn as their lever's molecule: glucose's ring, as the menu and
# the movie show it. The other two lay their molecules out for the field.
RING_TEMPLATES = (("GlucoseAnim_Res", "BuildGlucose_Res"),)


def check_templates(art):
    """The template the player fills in is the molecule the lever then shows:
    its slots stand where the lever's molecule has its atoms."""
    faults = []
    for anim, template in RING_TEMPLATES:
        if not _same_layout(_zones(art, template), _placed_atoms(art, anim + "__molecule")):
            faults.append("%s lays its slots out otherwise than the lever's %s" % (template, anim))
    return faults


def _in_frames(e, frame, total):
    first, _, last = (e.get("frames") or "1-%d" % total).partition("-")
    return int(first) <= frame <= int(last or first)


UI_URL = os.path.join("data", "m1a", "levels", "UI_.art")


def _colours(art, name, tags):
    found = set()
    for e in art.symbols[name]:
        if e.tag in tags:
            found |= {e.get(k) for k in ("fill", "stroke") if e.get(k) is not None}
    return found


def check_tj(app, library):
    hud = Art(os.path.join(app, UI_URL))
    # The figure is drawn in paths and circles; the panel and the name plate are boxes.
    portrait = _colours(hud, "TJUI_Art", ("path", "circle"))
    cast = _colours(library, "CSTJ_Res", ("rect", "circle", "ellipse", "path", "poly"))
    strays = sorted(portrait - cast)
    if not portrait or strays:
        return ["the HUD's TJ portrait is drawn in %s, colours his cutscene clip does not wear" % strays]
    return []


def main():
    generator = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as app:
        generate(generator, app)
        art = Art(os.path.join(app, "library.art"))
        faults = (check_cast(art) + check_narrator(art) + check_backgrounds(app) + check_help_pages(app) +
                  check_molecules(art) + check_pictures(art) + check_templates(art) + check_tj(app, art))
    for fault in faults[:40]:
        print(fault)
    if faults:
        print("%d faults" % len(faults))
        return 1
    print("the overlays read right, stay inside and cover what they must; the molecules are whole and pictured alike; one TJ")
    return 0


if __name__ == "__main__":
    sys.exit(main())
