"""The robot's art, its two projectiles and the warning box, all in the
application library: the robot is built from a level file and finds its art by
symbol name, the projectiles and the warning box are built with the controller.

Every frame label the code goes to exists, and each drawing covers exactly the
box the code gives the object, so that a screenshot shows where the game
thinks things are.
"""
from demodata.art import Circle, Poly, Rect, Text, Use

ROBOT_W, ROBOT_H = 29, 26
ROBOT_X, ROBOT_Y = -15, -32          # the box's offsets from the robot's origin
FACINGS = ("Up", "Down", "Side")
# (action, frames): the driving, idle and boost runs loop; the death plays once.
ACTIONS = (("", 4), ("Idle", 2), ("Boost", 4), ("Death", 8))

GAS_W, GAS_H = 36, 32
GAS_X, GAS_Y = -18, -16
FOOD_W, FOOD_H = 16, 16
FOOD_X, FOOD_Y = -8, 8


def _exact(pkg, name, labels, w, h):
    """The helper's placeholder box is stroked half a pixel outside its size;
    the box the code measures must be the art's exact size, so it goes
    without the outline."""
    for label, _count in labels:
        inner = pkg.symbols["%s__%s" % (name, label)]
        rect = inner.spans[0][0]
        fill, fill_alpha, stroke, width, stroke_alpha = rect.paint
        rect.paint = (fill, fill_alpha, None, width, stroke_alpha)


def _arrow(facing, w, h, fill):
    # A marker on the leading side; "Side" points right and is mirrored for left.
    cx, cy = w / 2.0, h / 2.0
    if facing == "Up":
        pts = [(cx - 5, 7), (cx + 5, 7), (cx, 1)]
    elif facing == "Down":
        pts = [(cx - 5, h - 7), (cx + 5, h - 7), (cx, h - 1)]
    else:
        pts = [(w - 7, cy - 5), (w - 7, cy + 5), (w - 1, cy)]
    return Poly(pts, fill=fill)


def robot(pkg, name, fill):
    labels = [(f + a, n) for f in FACINGS for a, n in ACTIONS]
    outer = pkg.action_clip(name, labels, ROBOT_W, ROBOT_H, fill=fill, size=5)
    _exact(pkg, name, labels, ROBOT_W, ROBOT_H)
    # The drawing's left stands on the box's left: mirrored about its own origin
    # and shifted by its width, a left-facing robot covers the same box.
    for element, _first, _last in outer.spans:
        element.where.x, element.where.y = ROBOT_X, ROBOT_Y
    for label, count in labels:
        inner = pkg.symbols["%s__%s" % (name, label)]
        facing = next(f for f in FACINGS if label.startswith(f))
        action = label[len(facing):]
        for f in range(1, count + 1):
            if action == "Death":
                # Sinks into a grey heap over its run.
                k = f / float(count)
                inner.add(Rect(2, ROBOT_H * k * 0.6, ROBOT_W - 4, ROBOT_H * (1 - k * 0.6) - 2,
                               fill=0x555555, fill_alpha=0.7), frames=f)
            elif action == "Boost":
                inner.add(Circle(3 + (f % 2) * 2, ROBOT_H - 4, 3, fill=0xFF6600), frames=f)
            elif action == "":
                inner.add(Rect(1 + (f - 1) * 6, ROBOT_H - 3, 4, 2, fill=0x222222), frames=f)
        inner.add(_arrow(facing, ROBOT_W, ROBOT_H, 0xFFE14D if action != "Death" else 0x999999))
    return outer


def tear_gas(pkg):
    labels = [("Fire", 6), ("Idle", 4), ("Fade", 6)]
    outer = pkg.action_clip("TearGas_Res", labels, GAS_W, GAS_H, fill=0x9ACD32, size=4)
    _exact(pkg, "TearGas_Res", labels, GAS_W, GAS_H)
    for element, _first, _last in outer.spans:
        element.where.x, element.where.y = GAS_X, GAS_Y
    fire = pkg.symbols["TearGas_Res__Fire"]
    for f in range(1, 7):
        fire.add(Circle(GAS_W / 2.0, GAS_H / 2.0, 3 + f * 2, fill=0xD8F0A0, fill_alpha=0.6), frames=f)
    fade = pkg.symbols["TearGas_Res__Fade"]
    for f in range(1, 7):
        fade.add(Rect(0, 0, GAS_W, GAS_H, fill=0x000000, fill_alpha=f / 7.0), frames=f)
    return outer


def food(pkg):
    sym = pkg.symbol("Food_Res")
    sym.add(Rect(FOOD_X, FOOD_Y, FOOD_W, FOOD_H, fill=0xFFFFFF))
    sym.add(Text("G", x=FOOD_X, y=FOOD_Y + 1, w=FOOD_W, h=FOOD_H - 2, size=9, color=0x8B4513, align="center",
                 selectable=False))
    return sym


def warning_box(pkg):
    button = pkg.symbol("WarningBox_Check", frames=2, labels={1: "up", 2: "over"})
    button.stop(1, 2)
    for f, fill in ((1, 0x2E8B57), (2, 0x3CB371)):
        button.add(Rect(-24, -16, 48, 32, fill=fill, stroke=0x111111, round=8), frames=f)
    button.add(Poly([(-10, 0), (-3, 8), (11, -8)], open=True, stroke=0xFFFFFF, stroke_width=3))

    box = pkg.symbol("WarningBox_Res")
    box.add(Rect(0, 0, 320, 120, fill=0xFFF3D6, stroke=0x8B0000, stroke_width=3, round=12, name="background"))
    box.add(Text("textBox", name="textBox", x=20, y=16, w=280, h=24, size=16, color=0x222222, align="center",
                 multiline=True, wrap=True, selectable=False))
    box.add(Use(button, name="chkmarkBttn", x=160, y=80, stopped=True))
    return box


def add_to_library(pkg):
    robot(pkg, "Vehicle_Res", 0x4682B4)
    robot(pkg, "ZovCape_Res", 0x8B2252)
    tear_gas(pkg)
    food(pkg)
    warning_box(pkg)
