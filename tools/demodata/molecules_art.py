"""The molecule recipes' art in the application library: the glowing atoms the
player drags, the faded by-products, the target molecules (carbon dioxide,
water, methanol with its marked look), the three templates with their drop
zones, the synthesis menu and its automatic-synthesis movies.

Every atom is a disc in its element's colour with its letter (atoms_art's
helpers), drawn directly in its symbol so that a press finds the atom. A
template's bare art is the molecule's skeleton: bonds and a faint outline with
the letter where each atom goes. Each zone is a named two-frame clip over its
outline: frame 1 the empty slot, lit, frame 2 the slot holding its atom.

Positions are those of the 700 x 600 minigame field; the menu art stands at x
-80 and the movies at (-115, -90) in the menu, so both are drawn that much
further right and down.
"""
from demodata.art import Circle, Rect, Text, Use, name_tag
from demodata import synthesis_art
from demodata.atoms_art import ELEMENTS, atom, bond, glow

FIELD_W, FIELD_H = 700, 600
MENU_X = 80                 # the code puts the menu art at x -80
MOVIE_X, MOVIE_Y = 115, 90  # and the movies at (-115, -90)
MOVIE_FRAMES = 45

RADIUS = {"C": 15, "O": 14, "H": 10}
SLOT_INK = {"C": 0xA8B4C0}
GLOW = {"C": 0x9FB8D0, "O": 0xFF6A50, "H": 0xFFFFFF}


def _label(text, x, y, w, h=20, size=12, color=0xFFFFFF, align="center", bold=False):
    return Text(text, x=x, y=y, w=w, h=h, size=size, color=color, align=align, bold=bold, selectable=False)


# ------------------------------------------------------------------ atoms and molecules

def atoms(pkg):
    # OGlow_Res comes with atoms_art; carbon and hydrogen glow alike.
    for element in ("C", "H"):
        sym = pkg.symbol(element + "Glow_Res")
        glow(sym, 0, 0, RADIUS[element], GLOW[element])
        atom(sym, element, 0, 0, RADIUS[element])
    # The tear-gas by-products: bare, without a glow.
    for element in ("C", "O"):
        atom(pkg.symbol(element + "_Res"), element, 0, 0, RADIUS[element])


def molecules(pkg):
    co2 = pkg.symbol("CO2Gas_Res")
    glow(co2, 0, 0, 22, 0xB8C8D8)
    bond(co2, -28, 0, 28, 0, width=4, double=True)
    atom(co2, "O", -28, 0, 13)
    atom(co2, "O", 28, 0, 13)
    atom(co2, "C", 0, 0, 14)

    water = pkg.symbol("H2OLiquid_Res")
    glow(water, 0, 0, 22, 0x4FA8FF)
    bond(water, 0, -4, -22, 14)
    bond(water, 0, -4, 22, 14)
    atom(water, "H", -22, 14, 10)
    atom(water, "H", 22, 14, 10)
    atom(water, "O", 0, -4, 15)

    # Frame 1 unmarked, frame 2 marked by a shot: a bright ring round it.
    meth = pkg.symbol("MethanolMolecule_Res", frames=2)
    meth.stop(1, 2)
    meth.add(Circle(0, 0, 44, fill=0xFFE37A, fill_alpha=0.35, stroke=0xFFD23F, stroke_width=4), frames=2)
    _methanol_icon(meth, 0, 0)
    meth.add(_label("marked", -40, 26, 80, h=16, size=10, color=0xFFF2A0, bold=True), frames=2)


# ------------------------------------------------------------------------- templates

def zones(pkg):
    """One zone clip per element: the lit empty slot, then the atom in it."""
    made = {}
    for element in ("C", "O", "H"):
        r = RADIUS[element]
        sym = pkg.symbol("Zone" + element + "_Art", frames=2)
        sym.stop(1, 2)
        sym.add(Circle(0, 0, r + 6, fill=0xFFE37A, fill_alpha=0.3, stroke=0xFFE37A, stroke_width=3), frames=1)
        sym.add(_label(element, -r, -r * 0.8, 2 * r, h=r * 1.6, size=int(r * 1.1), color=0xFFE37A, bold=True),
                frames=1)
        atom(sym, element, 0, 0, r, frames=2)
        made[element] = sym
    return made


def template(pkg, name, title, atoms_at, bonds, zone_syms, title_at=None, k=1):
    """atoms_at: [(zone name, element, x, y)]; bonds: [(name, name, double)];
    title_at: the top middle of the title, by default under the template's
    middle, clear of its lowest slot; k: the size of the slots and bonds, for
    a molecule whose atoms stand closer than the others'."""
    sym = pkg.symbol(name)
    where = {n: (x, y) for n, _, x, y in atoms_at}
    for a, b, double in bonds:
        (x1, y1), (x2, y2) = where[a], where[b]
        bond(sym, x1, y1, x2, y2, width=6 * k, double=double)
    for _, element, x, y in atoms_at:
        r = RADIUS[element] * k
        # Carbon's own dark grey would vanish on the lab's blue.
        ink = SLOT_INK.get(element, ELEMENTS[element][0])
        sym.add(Circle(x, y, r + 4 * k, fill=0x0E1822, fill_alpha=0.7, stroke=ink, stroke_width=2, stroke_alpha=0.8))
        sym.add(_label(element, x - r, y - r * 0.8, 2 * r, h=r * 1.6, size=int(r * 1.1), color=ink))
    for zone, element, x, y in atoms_at:
        sym.add(Use(zone_syms[element], name=zone, x=x, y=y, stopped=True, scale_x=k, scale_y=k))
    if title_at is None:
        left = min(x - RADIUS[e] * k for _, e, x, _ in atoms_at)
        right = max(x + RADIUS[e] * k for _, e, x, _ in atoms_at)
        bottom = max(y + (RADIUS[e] + 4) * k for _, e, _, y in atoms_at)
        title_at = ((left + right) / 2.0, bottom + 10)
    tx, ty = title_at
    sym.add(_label(title, tx - 100, ty, 200, h=20, size=13, color=0x9CC9E8, bold=True))
    return sym


def methanol_template(pkg, zone_syms):
    atoms_at = [("Carbon1", "C", 0, 0), ("Oxygen1", "O", 80, 0), ("Hydrogen1", "H", 0, -75),
                ("Hydrogen2", "H", 0, 75), ("Hydrogen3", "H", -75, 0), ("Oxygen1Hydrogen", "H", 135, -45)]
    bonds = [("Carbon1", "Oxygen1", False), ("Carbon1", "Hydrogen1", False), ("Carbon1", "Hydrogen2", False),
             ("Carbon1", "Hydrogen3", False), ("Oxygen1", "Oxygen1Hydrogen", False)]
    template(pkg, "BuildMethanol_Res", "build METHANOL", atoms_at, bonds, zone_syms, (40, 100))


def tear_gas_template(pkg, zone_syms):
    atoms_at = [("Carbon1", "C", -80, 20), ("Carbon2", "C", 0, -20), ("Carbon3", "C", 80, 20),
                ("Oxygen1", "O", 0, -100), ("Oxygen2", "O", 150, 60)]
    bonds = [("Carbon1", "Carbon2", False), ("Carbon2", "Carbon3", False), ("Carbon2", "Oxygen1", True),
             ("Carbon3", "Oxygen2", False)]
    template(pkg, "BuildTearGas_Res", "build TEAR GAS", atoms_at, bonds, zone_syms, (20, 50))


# The glucose ring's atoms, in synthesis_art.glucose_atoms()'s order, as the
# template's zones: the ring oxygen is the one oxygen without a hydrogen, the
# carbons are numbered round the ring (each next to the one before, as the
# game fills them) and the sixth stands off the fifth; each hydroxyl is the
# oxygen of the carbon it hangs on, with its hydrogen.
GLUCOSE_ZONES = ["Oxygen1", "Carbon1", "Carbon2", "Carbon3", "Carbon4", "Carbon5",
                 "Oxygen2", "Oxygen2Hydrogen", "Hydrogen1", "Oxygen3", "Oxygen3Hydrogen", "Hydrogen2",
                 "Oxygen4", "Oxygen4Hydrogen", "Hydrogen3", "Oxygen5", "Oxygen5Hydrogen", "Hydrogen4",
                 "Hydrogen5", "Carbon6", "Oxygen6", "Oxygen6Hydrogen", "Hydrogen6", "Hydrogen7"]
# The ring at four fifths of the lever's size, slots and all: so it is no
# taller than the 300 px its drift leaves it in the field (its origin goes from
# y 150 to 450 of the 600), and no two slots touch.
GLUCOSE_K = 0.8
# Where the ring's middle stands from the template's origin (x 200 in the
# field): right of it, clear of the lab's caption, with the title beside it.
GLUCOSE_DX, GLUCOSE_DY = 100, 32


def glucose_template(pkg, zone_syms):
    # The ring, as the synthesis menu's icon and the movie show it.
    ring, ring_bonds = synthesis_art.glucose_atoms()
    atoms_at = [(zone, element, GLUCOSE_DX + GLUCOSE_K * x, GLUCOSE_DY + GLUCOSE_K * y)
                for zone, (element, x, y) in zip(GLUCOSE_ZONES, ring)]
    bonds = [(GLUCOSE_ZONES[i], GLUCOSE_ZONES[j], False) for i, j in ring_bonds]
    right = max(x + RADIUS[e] * GLUCOSE_K for _, e, x, _ in atoms_at)
    template(pkg, "BuildGlucose_Res", "build GLUCOSE", atoms_at, bonds, zone_syms,
             (right + 120, GLUCOSE_DY - 10), k=GLUCOSE_K)


# ------------------------------------------------------------------- menu and movies

def _glucose_icon(sym, x, y, k=1.0):
    """Glucose as the ring the lever shows once it is made (the lever's own
    drawing, small), centred on (x, y): the player picks the molecule he will
    be given."""
    atoms_at, _ = synthesis_art.glucose_atoms()
    mid_x = (min(a[1] for a in atoms_at) + max(a[1] for a in atoms_at)) / 2.0
    mid_y = (min(a[2] for a in atoms_at) + max(a[2] for a in atoms_at)) / 2.0
    # Fills the button's picture space on the menu (k 1.2); in the movie
    # (k 2.2) it grows no bigger than keeps it above the "+25".
    s = min(0.28 * k, 0.5)
    sym.add(Use(synthesis_art.GLUCOSE_MOLECULE, x=x - mid_x * s, y=y - mid_y * s, scale_x=s, scale_y=s))


def _methanol_icon(sym, x, y, k=1.0):
    bond(sym, x - 14 * k, y, x + 18 * k, y)
    for hx, hy in ((-14, -28), (-42, 10), (-14, 28), (40, -20)):
        bond(sym, x + (-14 if hx != 40 else 18) * k, y, x + hx * k, y + hy * k)
        atom(sym, "H", x + hx * k, y + hy * k, 8 * k)
    atom(sym, "C", x - 14 * k, y, 13 * k)
    atom(sym, "O", x + 18 * k, y, 12 * k)


def _tear_gas_icon(sym, x, y, k=1.0):
    sym.add(Circle(x, y, 46 * k, fill=0x9ACD32, fill_alpha=0.25))
    pts = [(-34, 10), (0, -8), (34, 10)]
    for i in range(2):
        bond(sym, x + pts[i][0] * k, y + pts[i][1] * k, x + pts[i + 1][0] * k, y + pts[i + 1][1] * k)
    bond(sym, x, y - 8 * k, x, y - 40 * k, double=True)
    atom(sym, "O", x, y - 40 * k, 10 * k)
    atom(sym, "O", x + 60 * k, y + 30 * k, 10 * k)
    bond(sym, x + 34 * k, y + 10 * k, x + 60 * k, y + 30 * k)
    for px, py in pts:
        atom(sym, "C", x + px * k, y + py * k, 11 * k)


RECIPES = [
    # (molecule, button name, auto button name, movie, colour, what it is for, icon)
    ("GLUCOSE", "GlucoseButton", "mc_autoGlucose", "AutoSynthGluc_Res", 0xE8C547, "lures bats away",
     _glucose_icon),
    ("METHANOL", "MethanolButton", "mc_autoMethanol", "AutoSynthMeth_Res", 0x5FB8E8, "boost fuel",
     _methanol_icon),
    ("TEAR GAS", "TearGasButton", "mc_autoTearGas", "AutoSynthTear_Res", 0x8FD45A, "drives vampires off",
     _tear_gas_icon),
]
# The HUD's bar shows over the field's lower part while the menu is up (from y 397).
BUTTON_W, BUTTON_H, BUTTON_Y = 190, 205, 110
AUTO_H, AUTO_Y = 56, 328


def menu(pkg):
    art = pkg.symbol("SynthesisUI_Res")
    x0 = MENU_X
    art.add(Rect(x0, 0, FIELD_W, FIELD_H, fill=0x14283C))
    art.add(Rect(x0, 0, FIELD_W, FIELD_H, fill=None, stroke=0x5FA8D3, stroke_width=4))
    art.add(_label("Synthesis", x0, 18, FIELD_W, h=40, size=30, color=0xE8F8FF, bold=True))
    art.add(_label("Choose the molecule to make", x0, 62, FIELD_W, h=24, size=16, color=0x9CC9E8))
    for n, (title, name, auto, _, color, use, icon) in enumerate(RECIPES):
        bx = x0 + 35 + n * (BUTTON_W + 30)
        sym = pkg.symbol(name + "_Art")
        sym.add(Rect(0, 0, BUTTON_W, BUTTON_H, fill=0x22364D, stroke=color, stroke_width=4, round=18))
        icon(sym, BUTTON_W / 2.0, 78, 1.2)
        sym.add(_label(title, 0, 140, BUTTON_W, h=30, size=22, color=color, bold=True))
        sym.add(_label(use, 0, 174, BUTTON_W, h=20, size=12, color=0xC8D4E3))
        art.add(Use(sym, name=name, x=bx, y=BUTTON_Y))

        a = pkg.symbol(auto + "_Art", labels={1: "up"})
        a.stop(1)
        a.add(Rect(0, 0, BUTTON_W, AUTO_H, fill=color, stroke=0xFFFFFF, stroke_width=2, round=12))
        a.add(_label("AUTO", 0, 6, BUTTON_W, h=24, size=18, color=0x10202E, bold=True))
        a.add(_label("make 25 %s at once" % title, 0, 32, BUTTON_W, h=18, size=11, color=0x10202E))
        art.add(Use(a, name=auto, x=bx, y=AUTO_Y, stopped=True))
    art.add(name_tag("SynthesisUI_Res", x=x0 + 12, y=FIELD_H - 24, w=300))


def movies(pkg):
    """A flask bubbles, the molecule grows out of it and '+25' appears."""
    for title, _, _, name, color, _, icon in RECIPES:
        mol = pkg.symbol(name + "__molecule")
        icon(mol, 0, 0, 2.2)
        sym = pkg.symbol(name, frames=MOVIE_FRAMES)
        sym.stop(MOVIE_FRAMES)
        x0, y0 = MOVIE_X, MOVIE_Y
        sym.add(Rect(x0, y0, FIELD_W, FIELD_H, fill=0x0E1822))
        sym.add(_label("Automatic synthesis", x0, y0 + 30, FIELD_W, h=36, size=26, color=0xE8F8FF, bold=True))
        # The flask on the left, the molecule on the right, both above the HUD's
        # bar, which shows over the field's lower part from y 397.
        fx, fy = x0 + 200, y0 + 280
        sym.add(Rect(fx - 30, fy - 170, 60, 90, fill=0x2A3A4A, stroke=0x9CC9E8, stroke_width=3))
        sym.add(Circle(fx, fy, 90, fill=0x2A3A4A, stroke=0x9CC9E8, stroke_width=3))
        for f in range(1, MOVIE_FRAMES + 1):
            k = f / float(MOVIE_FRAMES)
            sym.add(Circle(fx, fy + 10, 80 * min(1.0, 0.3 + k), fill=color, fill_alpha=0.55), frames=f)
            for b in range(5):
                by = fy + 40 - ((f * 6 + b * 37) % 120)
                sym.add(Circle(fx - 40 + b * 20, by, 5 + b % 3, fill=0xFFFFFF, fill_alpha=0.6), frames=f)
            grow = max(0.0, (k - 0.35) / 0.65)
            if grow > 0:
                sym.add(Use(mol, x=x0 + 480, y=y0 + 190, scale_x=0.2 + 0.8 * grow, scale_y=0.2 + 0.8 * grow,
                            alpha=min(1.0, grow * 2)), frames=f)
            sym.add(Rect(x0 + 150, y0 + 375, 400 * k, 14, fill=color), frames=f)
        sym.add(Rect(x0 + 150, y0 + 375, 400, 14, fill=None, stroke=0x9CC9E8, stroke_width=2))
        sym.add(_label("+25 " + title, x0 + 330, y0 + 290, 300, h=40, size=30, color=color, bold=True),
                frames=(int(MOVIE_FRAMES * 0.7), MOVIE_FRAMES))
        sym.add(name_tag(name, x=x0 + 10, y=y0 + FIELD_H - 24, w=300))


def add_to_library(pkg):
    atoms(pkg)
    molecules(pkg)
    zone_syms = zones(pkg)
    methanol_template(pkg, zone_syms)
    tear_gas_template(pkg, zone_syms)
    glucose_template(pkg, zone_syms)
    menu(pkg)
    movies(pkg)
