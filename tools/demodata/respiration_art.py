"""The respiration game's own art in the application library: the glucose
the player shoots oxygen at, the pulse when its twelve places are full, and
the respiration that breaks it into carbon dioxide, water and energy.

The glucose's origin is its top left corner and its drawing fills exactly
GLUCOSE_W x GLUCOSE_H, because the code spaces its twelve attach places from
the art's size: six along the top edge and six along the bottom. The
respiration is drawn at a third of the field's size; the code shows it three
times as large at the field's origin.
"""
import math

from demodata.art import Circle, Rect, Text, name_tag
from demodata.atoms_art import atom, bond

GLUCOSE_W, GLUCOSE_H = 180, 80
PULSE_FRAMES = 12
RESPIRATION_FRAMES = 45
FIELD_W, FIELD_H = 700, 600
SCALE = 3


def glucose(pkg):
    sym = pkg.symbol("GlucoseGlow_Res")
    sym.add(Rect(0, 0, GLUCOSE_W, GLUCOSE_H, fill=0xFFE37A, fill_alpha=0.25, round=30))
    # The ring: five carbons and the ring oxygen, flattened to fit the box.
    cx, cy, rx, ry = GLUCOSE_W / 2.0, GLUCOSE_H / 2.0 + 2, 58, 24
    ring = [(cx + rx * math.cos(math.radians(-90 + 60 * i)), cy + ry * math.sin(math.radians(-90 + 60 * i)))
            for i in range(6)]
    for i in range(6):
        bond(sym, ring[i][0], ring[i][1], ring[(i + 1) % 6][0], ring[(i + 1) % 6][1], width=4)
    for i, (x, y) in enumerate(ring):
        atom(sym, "O" if i == 0 else "C", x, y, 11)
    sym.add(Text("glucose", x=cx - 30, y=cy - 8, w=60, h=16, size=10, color=0xFFF2B0, bold=True,
                 align="center", selectable=False))


def pulse(pkg):
    sym = pkg.symbol("PulseFlash_Res", frames=PULSE_FRAMES)
    sym.stop(PULSE_FRAMES)
    for f in range(1, PULSE_FRAMES + 1):
        k = f / float(PULSE_FRAMES)
        sym.add(Circle(0, 0, 30 + 300 * k, fill=0xFFF6C0, fill_alpha=0.5 * (1 - k) + 0.05), frames=f)
        sym.add(Circle(0, 0, 20 + 260 * k, fill=None, stroke=0xFFFFFF, stroke_width=6, stroke_alpha=1 - k * 0.8),
                frames=f)
    sym.add(name_tag("PulseFlash_Res", x=-40, y=-8, w=80, h=16, size=10, color=0x806020, align="center"))


def respiration(pkg):
    w, h = FIELD_W / SCALE, FIELD_H / SCALE
    sym = pkg.symbol("Respiration_Res", frames=RESPIRATION_FRAMES)
    sym.stop(RESPIRATION_FRAMES)
    sym.add(Rect(0, 0, w, h, fill=0x0E1822, fill_alpha=0.9))
    sym.add(Text("Respiration", x=0, y=6, w=w, h=16, size=11, color=0x9CC9E8, bold=True, align="center",
                 selectable=False))
    sym.add(Text("glucose + oxygen \u2192 carbon dioxide + water + energy", x=4, y=h - 26, w=w - 8, h=22,
                 size=6, color=0xC8D4E3, align="center", wrap=True, multiline=True, selectable=False))
    cx, cy = w / 2.0, h / 2.0
    for f in range(1, RESPIRATION_FRAMES + 1):
        k = f / float(RESPIRATION_FRAMES)
        # Six carbon dioxide and six water molecules fly out of the middle.
        for i in range(6):
            a = math.radians(60 * i + 15)
            d = 12 + 70 * k
            x, y = cx + d * math.cos(a), cy + d * 0.8 * math.sin(a)
            bond(sym, x - 11, y, x + 11, y, width=2, frames=f)
            atom(sym, "O", x - 11, y, 4.5, frames=f, size=5)
            atom(sym, "O", x + 11, y, 4.5, frames=f, size=5)
            atom(sym, "C", x, y, 5, frames=f, size=6)
            b = math.radians(60 * i + 45)
            x, y = cx + d * 0.7 * math.cos(b), cy + d * 0.6 * math.sin(b)
            bond(sym, x - 8, y + 6, x, y, width=1.5, frames=f)
            bond(sym, x + 8, y + 6, x, y, width=1.5, frames=f)
            atom(sym, "H", x - 8, y + 6, 3.5, frames=f, size=4)
            atom(sym, "H", x + 8, y + 6, 3.5, frames=f, size=4)
            atom(sym, "O", x, y, 4.5, frames=f, size=5)
        sym.add(Text("ENERGY!", x=cx - 50, y=cy - 8 - 4 * k, w=100, h=20, size=int(6 + 8 * k), color=0xFFE37A,
                     bold=True, align="center", selectable=False), frames=f)


def add_to_library(pkg):
    glucose(pkg)
    pulse(pkg)
    respiration(pkg)
