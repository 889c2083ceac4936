"""The robot's art, its two projectiles and the warning box, all in the
application library: the robot is built from a level file and finds its art by
symbol name, the projectiles and the warning box are built with the controller.

Every frame label the code goes to exists, and each drawing covers exactly the
box the code gives the object, so that a screenshot shows where the game
thinks things are. The drawings are flat figures (demodata.flat): Zov on its
tracks facing its way, flames behind it on a boost, sinking grey with its
eyes crossed out when it dies; a sugar cube; a cloud of tear gas.
"""
from demodata import flat
from demodata.art import Circle, Poly, Rect, Text, Use, label_names, name_tag

ROBOT_W, ROBOT_H = 29, 26
ROBOT_X, ROBOT_Y = -15, -32          # the box's offsets from the robot's origin
FACINGS = ("Up", "Down", "Side")
# (action, frames): the driving, idle and boost runs loop; the death plays once.
ACTIONS = (("", 4), ("Idle", 2), ("Boost", 4), ("Death", 8))

GAS_W, GAS_H = 36, 32
GAS_X, GAS_Y = -18, -16
FOOD_W, FOOD_H = 16, 16
FOOD_X, FOOD_Y = -8, 8


def _redraw(pkg, name, labels, w, h, draw):
    """Replaces the placeholder of each action's clip with the drawing
    draw(action, frame, count) gives, over an unpainted box of the exact size
    the code measures; the names stay with the labelling switch."""
    for label, count in labels:
        inner = pkg.symbols["%s__%s" % (name, label)]
        # Only the tags that fit the box: the measured size must stay the box's.
        tags = [span for span in inner.spans
                if isinstance(span[0], Text) and span[0].where.y + span[0].box[1] <= h]
        inner.spans = []
        flat.put(inner, flat.guard(0, 0, w, h))
        flat.put_held(inner, [draw(label, f, count) for f in range(1, count + 1)])
        inner.spans.extend(tags)


def _zov_frame(facing, action, f, count, cape):
    if action == "Death":
        k = f / float(count)
        items = flat.zov(0, 0, ROBOT_W, ROBOT_H, facing, cape=cape, dead=k)
        if f <= 3:
            items.append(flat.sparkle(6 + 6 * f, 3 + (f % 2) * 2, 2.5, fill=flat.LAMP_YELLOW))
        if f >= 3:
            for i in range(2):
                r = 2 + (f - 3) * 0.3
                items.append(Circle(7 + i * 14 + (f % 2), r + 0.2, r, fill=0x8A8A8A, fill_alpha=0.6))
        return items
    if action == "Boost":
        if facing != "Side":
            return flat.zov(0, 0, ROBOT_W, ROBOT_H, facing, cape=cape, tread=f, boost=1 + f % 2)
        # Sideways the robot leans into the run, a long methanol flame behind it.
        reach = 7 + 2 * (f % 2)
        items = [Poly([(reach, 8), (0, 12.5), (reach, 17)], fill=flat.FLAME),
                 Poly([(reach, 10), (reach * 0.4, 12.5), (reach, 15)], fill=flat.FLAME_CORE),
                 Poly([(reach, 16), (1, 20), (reach, 22)], fill=flat.FLAME)]
        items += flat.zov(6, 0, ROBOT_W - 6, ROBOT_H, facing, cape=cape, tread=f)
        items.append(Rect(0.5, 4, 5, 1, fill=flat.WHITE, fill_alpha=0.7))
        items.append(Rect(1.5, 24, 4, 1, fill=flat.WHITE, fill_alpha=0.7))
        return items
    if action == "Idle":
        return flat.zov(0, 0, ROBOT_W, ROBOT_H, facing, cape=cape, lamp=f == 1)
    return flat.zov(0, 0, ROBOT_W, ROBOT_H, facing, cape=cape, tread=f)


def robot(pkg, name, fill):
    labels = [(f + a, n) for f in FACINGS for a, n in ACTIONS]
    outer = pkg.action_clip(name, labels, ROBOT_W, ROBOT_H, fill=fill, size=5)
    # The drawing's left stands on the box's left: mirrored about its own origin
    # and shifted by its width, a left-facing robot covers the same box.
    for element, _first, _last in outer.spans:
        element.where.x, element.where.y = ROBOT_X, ROBOT_Y
    cape = name == "ZovCape_Res"

    def draw(label, f, count):
        facing = next(fc for fc in FACINGS if label.startswith(fc))
        return _zov_frame(facing, label[len(facing):], f, count, cape)

    _redraw(pkg, name, labels, ROBOT_W, ROBOT_H, draw)
    return outer


def tear_gas(pkg):
    labels = [("Fire", 6), ("Idle", 4), ("Fade", 6)]
    outer = pkg.action_clip("TearGas_Res", labels, GAS_W, GAS_H, fill=0x9ACD32, size=4)
    for element, _first, _last in outer.spans:
        element.where.x, element.where.y = GAS_X, GAS_Y

    def draw(label, f, count):
        # Sprayed: the cloud swells from a puff; resting: it churns; fading: it thins out.
        if label == "Fire":
            k = 0.35 + 0.65 * f / float(count)
            alpha = 0.85
        elif label == "Idle":
            k, alpha = 1.0 - 0.06 * (f % 2), 0.85
        else:
            k, alpha = 1.0, 0.85 * (1 - f / float(count + 1))
        cw, ch = GAS_W * k, GAS_H * k
        x, y = (GAS_W - cw) / 2.0, (GAS_H - ch) / 2.0
        items = flat.cloud(x, y, cw, ch, flat.TEARGAS, alpha=alpha, puffs=4)
        items += flat.cloud(x + cw * 0.2, y + ch * 0.3, cw * 0.6, ch * 0.5, 0xD8F0A0, alpha=alpha * 0.8, puffs=3)
        return items

    _redraw(pkg, "TearGas_Res", labels, GAS_W, GAS_H, draw)
    return outer


def food(pkg):
    sym = pkg.symbol("Food_Res")
    flat.put(sym, flat.guard(FOOD_X, FOOD_Y, FOOD_W, FOOD_H))
    flat.put(sym, flat.sugar_cube(FOOD_X, FOOD_Y, FOOD_W))
    # Inside the cube: the glucose sizes its box by the art.
    sym.add(name_tag("Food_Res", x=FOOD_X, y=FOOD_Y + 4, w=FOOD_W, h=8, size=4, color=0x8B4513, align="center"))
    return sym


def warning_box(pkg):
    button = pkg.symbol("WarningBox_Check", frames=2, labels={1: "up", 2: "over"})
    button.stop(1, 2)
    for f, fill in ((1, 0x2E8B57), (2, 0x3CB371)):
        button.add(Rect(-24, -16, 48, 32, fill=fill, stroke=0x111111, round=8), frames=f)
    button.add(Poly([(-10, 0), (-3, 8), (11, -8)], open=True, stroke=0xFFFFFF, stroke_width=3))

    box = pkg.symbol("WarningBox_Res")
    box.add(Rect(0, 0, 320, 120, fill=0xFFF3D6, stroke=0x8B0000, stroke_width=3, round=12, name="background"))
    box.add(Text("textBox" if label_names() else "", name="textBox", x=20, y=16, w=280, h=24, size=16, color=0x222222, align="center",
                 multiline=True, wrap=True, selectable=False))
    box.add(Use(button, name="chkmarkBttn", x=160, y=80, stopped=True))
    return box


def add_to_library(pkg):
    robot(pkg, "Vehicle_Res", 0x4682B4)
    robot(pkg, "ZovCape_Res", 0x8B2252)
    tear_gas(pkg)
    food(pkg)
    warning_box(pkg)
