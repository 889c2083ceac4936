"""The vault lock's art in the application library: `LiteracyGame_Ref`, the
700 x 600 panel the lock lays over the game window.

The code turns the two wheels, writes the words into the eight slots round
them and the sentence into the box at the top, steps the lever through its
four looks and shows the chest and the prize. The slots follow the way the
words move: turning a wheel clockwise carries each word to the next slot
clockwise, so slot 0 (the reading slot, framed in yellow) faces the lever on
both wheels: east on the left wheel, west on the right one.
"""
import math

from demodata.art import Circle, Ellipse, Path, Poly, Rect, Text, Use

W, H = 700, 600
WHEEL_R = 105
WORD_R = 64
LEFT = (130, 340)
RIGHT = (570, 340)
# Slot 0 to 3 as compass directions (dx, dy) from the wheel's centre.
LEFT_SLOTS = ((1, 0), (0, 1), (-1, 0), (0, -1))
RIGHT_SLOTS = ((-1, 0), (0, 1), (1, 0), (0, -1))
WORD_W, WORD_H = 96, 24
LEVER_X, LEVER_Y = 350, 330
DOOR_X, DOOR_Y = 350, 520

STONE = 0x2C3440
GOLD = 0xFFD24A

PRIZES = (
    ("Rock hammer", 0x8B8B83), ("Lava stone", 0xD2451E), ("Sunflower", 0xF4C430), ("Kite", 0x4FA3E0),
    ("Green leaf", 0x3FA34D), ("Snow globe", 0xDDEEFF), ("Life story", 0x8E5B3A), ("Ruby heart", 0xC0142C),
    ("Camera", 0x505860), ("Water drop", 0x2F8FDF), ("Amber spider", 0xE39B2D), ("Star map", 0x26307A),
    ("Periscope", 0xB08D57), ("Thermometer", 0xE0403A), ("Rain gauge", 0x6FB7E8), ("Zoo badge", 0x7BAE3A),
    ("Air plant", 0x9CCB6B), ("Fish bowl", 0x5FC7D8), ("Golden helix", 0xE8C33A), ("Crown", 0xFFD700),
)


def _wheel(pkg):
    sym = pkg.symbol("LitWheel_Art")
    sym.add(Circle(0, 0, WHEEL_R, fill=0x6B4E2E, stroke=0x2A1C0E, stroke_width=4))
    sym.add(Circle(0, 0, WHEEL_R - 14, fill=0x8A6A42, stroke=0x5A4126, stroke_width=2))
    # Eight spokes, one each 45 degrees: a word slot lies between every other pair.
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        sym.add(Poly([(0, 0), (math.cos(a) * (WHEEL_R - 4), math.sin(a) * (WHEEL_R - 4))], open=True,
                     stroke=0x3B2A16, stroke_width=5))
    sym.add(Circle(0, 0, 18, fill=0xC9A56A, stroke=0x3B2A16, stroke_width=3))
    # A notch on the rim shows the turn.
    sym.add(Circle(0, -(WHEEL_R - 7), 5, fill=GOLD))
    return sym


# The lever's looks: (frame label, frames, the word the player reads under it).
# A wrong pull plays "locked" once, a second and a half of a red knob shaking
# in its slot: long enough to read as "no", short of holding up the next try
# (a turn of a wheel cuts it short).
LEVER_LOOKS = (("idle", 4, "PULL"), ("glow", 6, "PULL!"), ("locked", 45, "WRONG"), ("unlocked", 10, "OPEN"))
LOCKED_SHAKE = 30  # frames of the refusal's shake; the rest it holds still, red


def _lever(pkg):
    # One stopped frame per look; its first child runs the look's animation.
    outer = pkg.symbol("LitLever_Art", frames=len(LEVER_LOOKS),
                       labels={i + 1: l for i, (l, _n, _w) in enumerate(LEVER_LOOKS)})
    outer.stop(*range(1, len(LEVER_LOOKS) + 1))
    for i, (look, count, word) in enumerate(LEVER_LOOKS):
        inner = pkg.symbol("LitLever_Art__" + look, frames=count)
        inner.add(Rect(-34, -90, 68, 180, round=14, fill=0x1E242C, stroke=0x0C0F13, stroke_width=2))
        inner.add(Rect(-6, -70, 12, 140, fill=0x4A525C))
        word_color = 0xFFFFFF
        for f in range(1, count + 1):
            t = (f - 1) / float(max(count - 1, 1))
            if look == "unlocked":
                # Pulled down to just above the word, which stays readable.
                knob_y, color, shift = -60 + 100 * t, 0x3CC35A, 0
                word_color = 0x7CE08E
            elif look == "locked":
                # Side to side every other frame, dying down; the plate's rim
                # flashes red with it.
                knob_y, color = -60, 0xD03030
                shake = 8 * (1 - (f - 1) / float(LOCKED_SHAKE)) if f <= LOCKED_SHAKE else 0
                shift = round(shake if (f // 2) % 2 else -shake, 2)
                inner.add(Circle(shift, knob_y, 24, fill=0xFF3030, fill_alpha=0.3), frames=f)
                if f <= LOCKED_SHAKE and (f // 4) % 2 == 0:
                    inner.add(Rect(-34, -90, 68, 180, round=14, stroke=0xFF3030, stroke_width=3), frames=f)
                word_color = 0xFF6A6A
            elif look == "glow":
                knob_y, color, shift = -60, GOLD, 0
                inner.add(Circle(0, knob_y, 22 + 4 * math.sin(math.pi * t), fill=GOLD, fill_alpha=0.35), frames=f)
                word_color = GOLD
            else:
                knob_y, color, shift = -60, 0x9AA3AD, 0
            inner.add(Poly([(0, 0), (shift, knob_y)], open=True, stroke=0xC0C6CC, stroke_width=6), frames=f)
            inner.add(Circle(shift, knob_y, 15, fill=color, stroke=0x111111, stroke_width=2), frames=f)
        if look == "locked":
            # A red cross over the slot: the pair does not open the door.
            inner.add(Path([("M", -14, -6), ("L", 14, 22), ("M", 14, -6), ("L", -14, 22)], stroke=0xFF3030,
                           stroke_width=5))
        inner.add(Text(word, x=-34, y=64, w=68, h=20, size=12, color=word_color, align="center", bold=True,
                       selectable=False))
        outer.add(Use(inner, name="anim"), frames=i + 1)
    return outer


def _speaker(pkg):
    sym = pkg.symbol("LitSpeaker_Art", frames=2, labels={1: "up", 2: "over"})
    sym.stop(1, 2)
    for f, plate in ((1, 0x3A4656), (2, 0x5A7090)):
        sym.add(Rect(-26, -26, 52, 52, round=10, fill=plate, stroke=0xDDE6F0, stroke_width=2), frames=f)
    sym.add(Poly([(-14, -6), (-6, -6), (4, -15), (4, 15), (-6, 6), (-14, 6)], fill=0xFFFFFF))
    sym.add(Path([("M", 9, -9), ("Q", 16, 0, 9, 9)], stroke=0xFFFFFF, stroke_width=3))
    sym.add(Path([("M", 13, -15), ("Q", 24, 0, 13, 15)], stroke=0xFFFFFF, stroke_width=2))
    sym.add(Text("listen", x=-30, y=27, w=60, h=16, size=10, color=0xDDE6F0, align="center", selectable=False))
    return sym


def _doorlock(pkg):
    frames = 12
    sym = pkg.symbol("LitDoorLock_Art", frames=frames)
    for f in range(1, frames + 1):
        lift = 18 * (f - 1) / float(frames - 1)
        sym.add(Path([("M", -16, -4 - lift), ("L", -16, -22 - lift), ("Q", 0, -44 - lift, 16, -22 - lift),
                      ("L", 16, -4 - lift)], stroke=0xC0C6CC, stroke_width=7), frames=f)
    sym.add(Rect(-26, -6, 52, 40, round=6, fill=0xB8860B, stroke=0x5C4305, stroke_width=2))
    sym.add(Circle(0, 10, 6, fill=0x2A1C0E))
    sym.add(Rect(-2, 12, 4, 12, fill=0x2A1C0E))
    sym.add(Text("door lock", x=-40, y=36, w=80, h=16, size=10, color=0xDDE6F0, align="center",
                 selectable=False))
    return sym


# Where the code puts the chest and the prize when the door opens, and the
# prize's full size: the prize grows from 0.4 by 1.1 a frame until past 2.
CHEST_AT = (450, 275)
PRIZE_AT = (360, 300)
PRIZE_FULL = 2.02
# The chest stands in the middle of the panel, over the dimmed lever; its
# body's top edge, where the lid hinges, lies at this height of the panel.
CHEST_W, CHEST_H = 150, 84
CHEST_TOP = H / 2
# The prize's middle and radius once grown: above the chest, under the sentence.
PRIZE_MIDDLE = (W / 2, 186)
PRIZE_R = 72


def _chest(pkg):
    # Drawn from its origin to the middle of the panel: the code places the
    # origin at CHEST_AT.
    frames = 10
    cx, top = W / 2 - CHEST_AT[0], CHEST_TOP - CHEST_AT[1]
    half = CHEST_W / 2
    sym = pkg.symbol("LitChest_Art", frames=frames)
    sym.add(Ellipse(cx - half - 12, top + CHEST_H - 8, CHEST_W + 24, 18, fill=0x000000, fill_alpha=0.35))
    for f in range(3, frames + 1):
        # The gold's light spills out of the opening lid.
        sym.add(Circle(cx, top, 12 + 5 * f, fill=GOLD, fill_alpha=0.25), frames=f)
    sym.add(Rect(cx - half, top, CHEST_W, CHEST_H, round=6, fill=0x7A4A1E, stroke=0x2E1A08, stroke_width=3))
    for x in (cx - half + 22, cx + half - 22):
        sym.add(Rect(x - 5, top + 2, 10, CHEST_H - 4, fill=0x5E3813))
    sym.add(Rect(cx - half, top + 30, CHEST_W, 8, fill=GOLD))
    sym.add(Rect(cx - 11, top + 22, 22, 24, round=3, fill=GOLD, stroke=0x5C4305, stroke_width=1.5))
    sym.add(Circle(cx, top + 31, 3.5, fill=0x2A1C0E))
    for f in range(1, frames + 1):
        opened = (f - 1) / float(frames - 1)
        # Closed, the lid is a low box on the body; opening, it swings up and back.
        rise = 22 + 40 * opened
        inset = 6 + 10 * opened
        sym.add(Poly([(cx - half, top), (cx + half, top), (cx + half - inset, top - rise),
                      (cx - half + inset, top - rise)], fill=0x8B5A2B, stroke=0x2E1A08, stroke_width=3), frames=f)
        sym.add(Rect(cx - half + inset, top - rise, CHEST_W - 2 * inset, 6, fill=GOLD), frames=f)
    return sym


def _prize(pkg):
    # Drawn above its origin, so that as the code grows it from PRIZE_AT the
    # prize rises out of the open chest to PRIZE_MIDDLE.
    cx = (PRIZE_MIDDLE[0] - PRIZE_AT[0]) / PRIZE_FULL
    cy = (PRIZE_MIDDLE[1] - PRIZE_AT[1]) / PRIZE_FULL
    r = PRIZE_R / PRIZE_FULL
    sym = pkg.symbol("LitPrize_Art", frames=len(PRIZES))
    sym.stop(*range(1, len(PRIZES) + 1))
    sym.add(Circle(cx, cy, r, fill=0xFFF6D0, stroke=GOLD, stroke_width=1.5))
    for n, (name, color) in enumerate(PRIZES, start=1):
        # A star-shaped gem in the prize's colour, different points per level.
        points = 5 + n % 4
        star = []
        for k in range(points * 2):
            rk = r * (0.5 if k % 2 == 0 else 0.24)
            a = math.pi * k / points - math.pi / 2
            star.append((cx + rk * math.cos(a), cy - r * 0.12 + rk * math.sin(a)))
        sym.add(Poly(star, fill=color, stroke=0x222222, stroke_width=0.75), frames=n)
        # The name on the widest line left under the gem, inside the ring.
        sym.add(Text(name, x=cx - r * 0.9, y=cy + r * 0.36, w=r * 1.8, h=r * 0.32, size=7.5, color=0x222222,
                     align="center", bold=True, selectable=False), frames=n)
        sym.add(Text("level %d" % n, x=cx - r * 0.6, y=cy - r * 0.92, w=r * 1.2, h=r * 0.28, size=6,
                     color=0x555555, align="center", selectable=False), frames=n)
    return sym


def _hint(pkg):
    # Frame 1 rests empty; the tutorial steps through 2 to 4: turn, read, pull.
    sym = pkg.symbol("LitHint_Art", frames=4)
    sym.stop(1, 2, 3, 4)
    glow = dict(stroke=GOLD, stroke_width=5)
    for cx, cy in (LEFT, RIGHT):
        sym.add(Path([("M", cx - WHEEL_R - 12, cy), ("Q", cx - WHEEL_R - 12, cy - WHEEL_R - 12, cx, cy - WHEEL_R - 12)],
                     **glow), frames=2)
        sym.add(Poly([(cx - 8, cy - WHEEL_R - 22), (cx + 10, cy - WHEEL_R - 12), (cx - 8, cy - WHEEL_R - 2)],
                     fill=GOLD), frames=2)
    sym.add(Text("Turn a wheel", x=250, y=150, w=200, h=24, size=18, color=GOLD, align="center", bold=True,
                 selectable=False), frames=2)
    for (cx, cy), (dx, _dy) in ((LEFT, LEFT_SLOTS[0]), (RIGHT, RIGHT_SLOTS[0])):
        x = cx + dx * WORD_R
        sym.add(Rect(x - WORD_W / 2 - 6, cy - WORD_H / 2 - 6, WORD_W + 12, WORD_H + 12, round=8, **glow), frames=3)
    sym.add(Text("Read the two slots", x=225, y=150, w=250, h=24, size=18, color=GOLD, align="center", bold=True,
                 selectable=False), frames=3)
    sym.add(Rect(LEVER_X - 44, LEVER_Y - 100, 88, 200, round=16, **glow), frames=4)
    sym.add(Text("Pull the lever", x=250, y=150, w=200, h=24, size=18, color=GOLD, align="center", bold=True,
                 selectable=False), frames=4)
    return sym


def _puzzle(pkg):
    sym = pkg.symbol("LitPuzzle_Art")
    sym.add(Rect(0, 0, 560, 96, round=12, fill=0xF3E9D2, stroke=0x6B4E2E, stroke_width=4))
    sym.add(Text("", name="textBox", x=14, y=10, w=532, h=78, size=24, color=0x2A1C0E, align="center",
                 multiline=True, wrap=True, selectable=False))
    return sym


def add_to_library(pkg):
    wheel = _wheel(pkg)
    art = pkg.symbol("LiteracyGame_Ref")
    # The whole panel takes presses, so a release anywhere over it is seen.
    art.add(Rect(0, 0, W, H, fill=STONE))
    for y in range(0, H, 40):
        art.add(Rect(0, y, W, 1, fill=0x232A34))
    art.add(Text("VAULT LOCK", x=0, y=112, w=W, h=22, size=15, color=0x9FB0C4, align="center", bold=True,
                 selectable=False))
    art.add(Use(_puzzle(pkg), name="puzzle", x=40, y=12))
    art.add(Use(_speaker(pkg), name="speaker", x=640, y=150, frame="up", stopped=True))
    for (cx, cy), name, title in ((LEFT, "wheel_left", "PREFIX"), (RIGHT, "wheel_right", "SUFFIX")):
        art.add(Text(title, x=cx - 60, y=cy - WHEEL_R - 34, w=120, h=20, size=14, color=0xDDE6F0, align="center",
                     bold=True, selectable=False))
        art.add(Use(wheel, name=name, x=cx, y=cy))
    for (cx, cy), slots, side in ((LEFT, LEFT_SLOTS, "left"), (RIGHT, RIGHT_SLOTS, "right")):
        for i, (dx, dy) in enumerate(slots):
            x, y = cx + dx * WORD_R, cy + dy * WORD_R
            if i == 0:
                # The reading slot's frame: an outline only, so presses reach the wheel.
                art.add(Rect(x - WORD_W / 2 - 3, y - WORD_H / 2 - 3, WORD_W + 6, WORD_H + 6, round=6, stroke=GOLD,
                             stroke_width=3))
            art.add(Text("", name="text_%s%d" % (side, i), x=x - WORD_W / 2, y=y - WORD_H / 2 + 2, w=WORD_W,
                         h=WORD_H, size=15 if i == 0 else 13, bold=i == 0, color=0xFFFFFF if i == 0 else 0xF3E9D2,
                         align="center", selectable=False))
        art.add(Text("means", x=cx - 100, y=cy + WHEEL_R + 12, w=200, h=16, size=11, color=0x9FB0C4,
                     align="center", selectable=False))
        art.add(Text("", name="text_%sMeaning" % side, x=cx - 110, y=cy + WHEEL_R + 28, w=220, h=24, size=16,
                     color=GOLD, align="center", bold=True, selectable=False))
    art.add(Use(_lever(pkg), name="lever", x=LEVER_X, y=LEVER_Y, frame="idle"))
    art.add(Use(_doorlock(pkg), name="doorlock", x=DOOR_X, y=DOOR_Y, stopped=True))
    art.add(Use(_hint(pkg), name="hint", stopped=True))
    art.add(Use(_chest(pkg), name="chest", stopped=True))
    art.add(Use(_prize(pkg), name="prize", stopped=True))
    return art
