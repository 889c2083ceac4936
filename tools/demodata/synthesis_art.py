"""The synthesis minigames' shared art in the application library: the lab
field behind every minigame (with its end "Overlay"), the launchers at the
top and the bottom of the field with their burst, the aim line, the shot,
the ammunition lever with its growing glow, and the three molecules that
the lever makes.

Positions are those of the 700 x 600 minigame field. The launchers and the
aim line have their origin at the launcher's mouth, where the code puts
them; the aim line points along +x, as the code turns it by the aim angle.
"""
import math

from demodata.art import Circle, Poly, Rect, Text, Use, name_tag
from demodata.atoms_art import atom, bond, glow

FIELD_W, FIELD_H = 700, 600
BURST_FRAMES = 6
GLOW_FRAMES = 16
ANIM_FRAMES = 30
LEVER_ART_X = 45          # the code puts the lever's art at x -45
PIVOT_X, PIVOT_Y = 470, 330
HANDLE_REST = -60


def background(pkg):
    bg = pkg.symbol("MethanolBottom_Res")
    bg.add(Rect(0, 0, FIELD_W, FIELD_H, fill=0x14283C))
    for x in range(50, FIELD_W, 50):
        bg.add(Rect(x, 0, 1, FIELD_H, fill=0x21405C))
    for y in range(50, FIELD_H, 50):
        bg.add(Rect(0, y, FIELD_W, 1, fill=0x21405C))
    bg.add(Rect(0, 0, FIELD_W, FIELD_H, fill=None, stroke=0x5FA8D3, stroke_width=4))
    bg.add(Text("Synthesis lab", x=12, y=40, w=300, h=26, size=18, color=0x9CC9E8, bold=True,
                selectable=False))
    bg.add(name_tag("MethanolBottom_Res", x=12, y=FIELD_H - 40, w=300, h=18, size=10, color=0x6A8FAA))
    # Faded in over the lab as the molecule is finished.
    over = pkg.symbol("SynthOverlay_Art")
    over.add(Rect(0, 0, FIELD_W, FIELD_H, fill=0xE8F8FF))
    over.add(Text("Molecule complete!", x=0, y=270, w=FIELD_W, h=50, size=36, color=0x1D6FA5,
                  bold=True, align="center", selectable=False))
    bg.add(Use(over, name="Overlay"))


def launcher(pkg, name, top):
    sym = pkg.symbol(name, frames=BURST_FRAMES)
    sym.stop(1)
    # The base against the field's edge, then the barrel's mouth at the origin.
    sym.add(Rect(-50, -13 if top else -7, 100, 20, fill=0x4E5D6C, stroke=0x1E2832, stroke_width=2, round=10))
    sym.add(Circle(0, 0, 20, fill=0x7E93A8, stroke=0x1E2832, stroke_width=2))
    sym.add(Circle(0, 0, 9, fill=0xFFE37A, stroke=0xB08A10, stroke_width=1))
    for f in range(2, BURST_FRAMES + 1):
        k = (f - 1) / float(BURST_FRAMES - 1)
        sym.add(Circle(0, 0, 10 + 22 * k, fill=0xFFF2A0, fill_alpha=0.8 * (1 - k) + 0.1), frames=f)
    # Inside the base, so that the labelled art keeps the launcher's size.
    sym.add(name_tag(name, x=-45, y=-12 if top else 0, w=90, h=12, size=7, color=0xE0E8F0, align="center"))


def aim_line(pkg):
    # Frame 1 for the launchers at the top, frame 2 for the bottom.
    line = pkg.symbol("Line_Res", frames=2)
    line.stop(1, 2)
    for f, color in ((1, 0xFFE37A), (2, 0x7FE0FF)):
        for i in range(8):
            line.add(Rect(24 + i * 18, -2, 11, 4, fill=color, fill_alpha=1 - i * 0.1), frames=f)
        line.add(Poly([(170, -7), (184, 0), (170, 7)], fill=color), frames=f)


def projectile(pkg):
    shot = pkg.symbol("Projectile_Ref")
    glow(shot, 0, 0, 8, 0xFFE37A)
    shot.add(Circle(0, 0, 8, fill=0xFFD23F, stroke=0xB08A10, stroke_width=1))
    shot.add(Circle(-2, -2, 3, fill=0xFFFFFF))


def lever(pkg):
    handle = pkg.symbol("SynthLeverHandle_Art")
    # Along +x from the pivot; the art rests it up and to the right, and
    # pulling it down to the right makes the ammunition.
    handle.add(Rect(0, -7, 150, 14, fill=0xB0B8C0, stroke=0x3A4048, stroke_width=2, round=6))
    handle.add(Circle(160, 0, 24, fill=0xD8312B, stroke=0x6A1010, stroke_width=3))
    handle.add(Text("PULL", x=136, y=-8, w=48, h=16, size=10, color=0xFFFFFF, bold=True, align="center",
                    selectable=False))
    handle.add(Circle(0, 0, 16, fill=0x5A6470, stroke=0x1E2832, stroke_width=2))

    glow_sym = pkg.symbol("SynthLeverGlow_Art", frames=GLOW_FRAMES)
    glow_sym.stop(*range(1, GLOW_FRAMES + 1))
    for f in range(1, GLOW_FRAMES + 1):
        k = f / float(GLOW_FRAMES)
        glow_sym.add(Circle(0, 0, 20 + 80 * k, fill=0x7CFF9A, fill_alpha=0.15 + 0.35 * k), frames=f)
        glow_sym.add(Circle(0, 0, 12 + 40 * k, fill=0xE6FFE0, fill_alpha=0.3 + 0.6 * k), frames=f)
        glow_sym.add(Text("%d%%" % int(round(100 * k)), x=-40, y=-12, w=80, h=24, size=16, color=0x145A24,
                          bold=True, align="center", selectable=False), frames=f)

    art = pkg.symbol("SynthesisLever_Res")
    x0 = LEVER_ART_X
    art.add(Rect(x0, 0, FIELD_W, FIELD_H, fill=0x1B2A38))
    art.add(Rect(x0, 0, FIELD_W, FIELD_H, fill=None, stroke=0x5FA8D3, stroke_width=4))
    art.add(Text("Pull the lever for ammunition", x=x0 + 12, y=40, w=420, h=26, size=18, color=0x9CC9E8, bold=True,
                 selectable=False))
    # The reactor whose glow grows as the lever turns.
    art.add(Rect(x0 + 60, 150, 260, 300, fill=0x0E1822, stroke=0x7E93A8, stroke_width=4, round=30))
    art.add(Use(glow_sym, name="GlowMask", x=x0 + 190, y=300, stopped=True))
    art.add(Text("Reactor", x=x0 + 60, y=460, w=260, h=20, size=12, color=0x9CC9E8, align="center",
                 selectable=False))
    # The scale of the pull round the pivot: up at rest, "+25" at the bottom.
    art.add(Circle(PIVOT_X, PIVOT_Y, 190, fill=None, stroke=0x32495E, stroke_width=2))
    for deg, label in ((HANDLE_REST, "rest"), (0, ""), (55, "+25")):
        a = math.radians(deg)
        x, y = PIVOT_X + 205 * math.cos(a), PIVOT_Y + 205 * math.sin(a)
        art.add(Circle(x, y, 5, fill=0x7FE0FF))
        if label:
            art.add(Text(label, x=x - 30, y=y + 6, w=60, h=18, size=12, color=0x7FE0FF, bold=True,
                         align="center", selectable=False))
    art.add(Rect(PIVOT_X - 30, PIVOT_Y, 60, FIELD_H - PIVOT_Y - 20, fill=0x3A4652, stroke=0x1E2832,
                 stroke_width=2))
    art.add(Use(handle, name="Lever", x=PIVOT_X, y=PIVOT_Y, rotation=HANDLE_REST))
    art.add(name_tag("SynthesisLever_Res", x=x0 + 12, y=FIELD_H - 30, w=300, h=18, size=10, color=0x6A8FAA))


def _anim(pkg, name, title, draw):
    """The molecule grows in the field's middle and '+25' rises below it;
    the clip holds at its last frame, where the code hands back."""
    mol = pkg.symbol(name + "__molecule")
    draw(mol)
    sym = pkg.symbol(name, frames=ANIM_FRAMES)
    sym.stop(ANIM_FRAMES)
    sym.add(Rect(0, 0, FIELD_W, FIELD_H, fill=0x0E1822, fill_alpha=0.85))
    for f in range(1, ANIM_FRAMES + 1):
        k = min(1.0, f / (ANIM_FRAMES * 0.6))
        sym.add(Use(mol, x=350, y=280, scale_x=0.3 + 0.7 * k, scale_y=0.3 + 0.7 * k), frames=f)
        # Below the grown molecule (which reaches down to y 450 at most), clear of every atom.
        sym.add(Text("+25 " + title, x=150, y=540 - 40 * k, w=400, h=40, size=28, color=0x7CFF9A, bold=True,
                     align="center", selectable=False), frames=f)
    sym.add(name_tag(name, x=10, y=FIELD_H - 24, w=300, h=18, size=10, color=0x6A8FAA))


def _polar(origin, angle, distance):
    a = math.radians(angle)
    return (origin[0] + distance * math.cos(a), origin[1] + distance * math.sin(a))


# Glucose's ring (a pyranose) as a flat hexagon: the ring oxygen upper right,
# then clockwise C1 (the carbon that was the chain's aldehyde) to C5, which
# closes the ring on the oxygen's other side.
GLUCOSE_RING = [("O", -60), ("C", 0), ("C", 60), ("C", 120), ("C", 180), ("C", 240)]
GLUCOSE_RADIUS = 95


def glucose_atoms():
    """Every atom of the glucose ring drawing, C6H12O6, with its bonds:
    ([(element, x, y)], [(i, j)]) in the molecule's own coordinates."""
    atoms, bonds = [], []

    def add(element, x, y, to=None):
        atoms.append((element, x, y))
        if to is not None:
            bonds.append((to, len(atoms) - 1))
        return len(atoms) - 1

    ring = [add(element, *_polar((0, 0), angle, GLUCOSE_RADIUS)) for element, angle in GLUCOSE_RING]
    for i in range(6):
        bonds.append((ring[i], ring[(i + 1) % 6]))
    # C1 to C4 each carry an OH and an H, splayed either side of the outward
    # direction and alternating sides, as the hydroxyls alternate in the ring.
    for n in range(1, 5):
        angle = GLUCOSE_RING[n][1]
        side = 1 if n % 2 else -1
        carbon = atoms[ring[n]][1:]
        oxygen = add("O", *_polar(carbon, angle + 24 * side, 66), to=ring[n])
        add("H", *_polar(atoms[oxygen][1:], angle + 60 * side, 40), to=oxygen)
        add("H", *_polar(carbon, angle - 34 * side, 48), to=ring[n])
    # C5 carries an H and the sixth carbon, C6, as CH2OH: its two hydrogens
    # and the hydroxyl at the end.
    c5 = atoms[ring[5]][1:]
    add("H", *_polar(c5, 195, 48), to=ring[5])
    c6 = add("C", *_polar(c5, 285, 72), to=ring[5])
    at6 = atoms[c6][1:]
    oxygen = add("O", *_polar(at6, 200, 66), to=c6)
    add("H", *_polar(atoms[oxygen][1:], 245, 40), to=oxygen)
    add("H", *_polar(at6, 270, 46), to=c6)
    add("H", *_polar(at6, 340, 46), to=c6)
    return atoms, bonds


GLUCOSE_RADII = {"C": 20, "O": 16, "H": 11}
# The lever's glucose drawing, which the synthesis menu's icon shows too.
GLUCOSE_MOLECULE = "GlucoseAnim_Res__molecule"


def _glucose(sym):
    atoms, bonds = glucose_atoms()
    for i, j in bonds:
        bond(sym, atoms[i][1], atoms[i][2], atoms[j][1], atoms[j][2])
    # Hydrogens first, so that the heavier atoms stand over the bonds' ends.
    for element in ("H", "O", "C"):
        for e, x, y in atoms:
            if e == element:
                atom(sym, e, x, y, GLUCOSE_RADII[e])


def _methanol(sym):
    bond(sym, -50, 0, 50, 0)
    for hx, hy in ((-50, -90), (-130, 40), (-50, 90)):
        bond(sym, -50, 0, hx, hy)
        atom(sym, "H", hx, hy, 16)
    bond(sym, 50, 0, 120, -60)
    atom(sym, "H", 120, -60, 16)
    atom(sym, "C", -50, 0, 26)
    atom(sym, "O", 50, 0, 24)


def _tear_gas(sym):
    # A chain of three carbons with two oxygens, in a drifting green haze.
    for r, a in ((170, 0.12), (130, 0.18)):
        sym.add(Circle(0, 0, r, fill=0x9ACD32, fill_alpha=a))
    pts = [(-90, 20), (0, -20), (90, 20)]
    for i in range(2):
        bond(sym, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1])
    bond(sym, 0, -20, 0, -100, double=True)
    bond(sym, 90, 20, 150, 90)
    atom(sym, "O", 0, -100, 22)
    atom(sym, "O", 150, 90, 22)
    for x, y in pts:
        atom(sym, "C", x, y, 24)


def add_to_library(pkg):
    background(pkg)
    launcher(pkg, "LauncherTop_Res", top=True)
    launcher(pkg, "LauncherBottom_Res", top=False)
    aim_line(pkg)
    projectile(pkg)
    lever(pkg)
    _anim(pkg, "GlucoseAnim_Res", "GLUCOSE", _glucose)
    _anim(pkg, "MethanolAnim_Res", "METHANOL", _methanol)
    _anim(pkg, "TearGasAnim_Res", "TEAR GAS", _tear_gas)
