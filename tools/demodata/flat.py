"""The demo art's one drawing style: flat colours, a dark outline, a lighter
band for shine, rounded corners. Every module that draws for the player takes
its colours and small figures from here, so that the game looks like one game.

Helpers return lists of primitives (or texts) in the caller's coordinates;
add them to a symbol with `put(sym, items, frames)`. Nothing here prints a
name: captions are the words a player reads. Names for whoever checks the art
contract go through `art.name_tag`, which draws only with the labelling
switch on.

    from demodata import flat
    flat.put(sym, flat.guard(0, 0, 40, 30))                 # the exact box the code measures
    flat.put(sym, flat.coin(20, 15, 9))
    btn = flat.button("OkBtn", x=10, y=10, w=120, h=44, caption="OK", fill=flat.GREEN)
    clip = flat.state_art(pkg, "Next_Art", 120, 44, [("up", flat.BLUE), ("over", None)], caption="Next")

Figures stay inside the box they are given, strokes included, so that the
size the code reads from a drawing is the box's.
"""
import math

from demodata.art import Button, Circle, Ellipse, Look, Path, Poly, Rect, Text, name_tag

# ------------------------------------------------------------------ palette

INK = 0x1B1F2A          # outlines and dark text
PAPER = 0xF4EBD0        # light panels
WHITE = 0xFFFFFF
SHADOW = 0x0B0F16

PANEL = 0x3A4A5E        # the HUD's frame
PANEL_DARK = 0x273344
PANEL_LIGHT = 0x52667E
NIGHT = 0x14202E        # the title screen's sky

BLUE = 0x2E6B9E
GREEN = 0x2E8B57
RED = 0x8B2E2E
BROWN = 0x8B4513
PURPLE = 0x6A5ACD
OLIVE = 0x556B2F
GREY = 0x606060

ROBOT = 0x4682B4        # Zov's body
ROBOT_DARK = 0x2B587D
ROBOT_LIGHT = 0x7FB2DE
VISOR = 0x9FE8FF
TRACK = 0x2A2D33
CAPE = 0x9E1B32

GOLD = 0xF2C230
GOLD_DARK = 0xB8860B
GOLD_LIGHT = 0xFFE98A

BAT = 0x5B2A6E
BAT_DARK = 0x34163F
SKIN_PALE = 0xDCE6D8
SKIN = 0xF1C7A0
HAIR = 0x5A3A22

FLAME = 0xFF8C1A
FLAME_CORE = 0xFFE066
GAS = 0x6BCB3A
GAS_DARK = 0x3D8A1E
BEAM = 0xFFF3A0
WOOD = 0x8B5A2B
WOOD_DARK = 0x5C3A1A
WOOD_LIGHT = 0xB07A45
STEEL = 0x8A929C
STEEL_DARK = 0x4E555E
STEEL_LIGHT = 0xC3CAD2

LAMP_GREEN = 0x3DDC5A
LAMP_YELLOW = 0xF2C230
LAMP_RED = 0xE03B2E
LAMP_OFF = 0x4A4A4A

GLUCOSE = 0xF5F5DC
METHANOL = 0x87CEEB
TEARGAS = 0x98FB98


def lighter(rgb, amount=0.25):
    r, g, b = (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255
    r, g, b = (int(v + (255 - v) * amount) for v in (r, g, b))
    return (r << 16) | (g << 8) | b


def darker(rgb, amount=0.3):
    r, g, b = (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255
    r, g, b = (int(v * (1 - amount)) for v in (r, g, b))
    return (r << 16) | (g << 8) | b


def put(sym, items, frames=None):
    """Adds each of the items (None ones skipped) over the frames."""
    for item in items if isinstance(items, (list, tuple)) else [items]:
        if item is not None:
            sym.add(item, frames=frames)
    return sym


def put_held(sym, drawings):
    """Adds drawings[i] at frame i + 1; a pose that stays the same from one
    frame to the next is held as one element over those frames, as an
    animator would, so that the game keeps a still pose's shapes instead of
    making them anew every frame."""
    def key(items):
        return [item.xml() for item in (items if isinstance(items, (list, tuple)) else [items]) if item is not None]
    first = 0
    while first < len(drawings):
        last = first
        while last + 1 < len(drawings) and key(drawings[last + 1]) == key(drawings[first]):
            last += 1
        put(sym, drawings[first], frames=(first + 1, last + 1))
        first = last + 1


# ------------------------------------------------------------------ basics

def guard(x, y, w, h, outline=False):
    """An unpainted box: it makes a drawing's measured size exactly (x, y, w, h),
    or, with outline, that box grown by the half pixel a one-pixel outline
    round it would add (the size such art has always measured)."""
    if outline:
        x, y, w, h = x - 0.5, y - 0.5, w + 1, h + 1
    return [Rect(x, y, w, h, fill=0x000000, fill_alpha=0)]


def caption(text, x, y, w, h, size=14, color=WHITE, bold=False, align="center", **more):
    """Words a player reads, centred upright in the box (x, y, w, h)."""
    line = size * 1.3
    return Text(text, x=x, y=y + max(0.0, (h - line) / 2.0), w=w, h=min(h, line + 2), size=size, color=color,
                bold=bold, align=align, selectable=False, **more)


_caption = caption


def panel(x, y, w, h, fill, rim=INK, round=10, rim_width=2, shine=True):
    """A flat plate: outline inside the box, a lighter band along its top."""
    inset = rim_width / 2.0
    out = [Rect(x + inset, y + inset, w - rim_width, h - rim_width, round=round, fill=fill, stroke=rim,
                stroke_width=rim_width)]
    if shine and w > 3 * round and h > 12:
        out.append(Rect(x + round, y + rim_width + 2, w - 2 * round, min(6, max(2, h * 0.08)), round=3,
                        fill=lighter(fill, 0.18)))
    return out


def ring(cx, cy, r, fill, stroke=INK, width=1.5):
    return Circle(cx, cy, r - width / 2.0, fill=fill, stroke=stroke, stroke_width=width)


def star(cx, cy, r, fill=GOLD_LIGHT, points=5, inner=0.45, **paint):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return Poly(pts, fill=fill, **paint)


def sparkle(cx, cy, r, fill=WHITE):
    return star(cx, cy, r, fill=fill, points=4, inner=0.25)


def cloud(x, y, w, h, fill, alpha=1.0, stroke=None, puffs=5):
    """Round puffs filling the box (x, y, w, h) and no more."""
    out = []
    r = min(w / (puffs + 1.0), h / 2.5)
    cy = y + h - r
    out.append(Ellipse(x, y + h * 0.35, w, h * 0.65, fill=fill, fill_alpha=alpha, stroke=stroke))
    for i in range(puffs):
        t = (i + 0.5) / puffs
        px = x + r + (w - 2 * r) * t
        lift = math.sin(t * math.pi)
        pr = r * (0.8 + 0.5 * lift)
        py = min(cy - lift * (h - 2 * r) * 0.6, y + h - pr)
        py = max(py, y + pr)
        out.append(Circle(px, py, pr, fill=fill, fill_alpha=alpha))
    return out


# ------------------------------------------------------------------ things

def coin(cx, cy, rx, ry=None, fill=GOLD):
    """A gold coin seen slightly from above."""
    ry = ry or rx
    return [Ellipse(cx - rx + 0.75, cy - ry + 0.75, 2 * rx - 1.5, 2 * ry - 1.5, fill=fill, stroke=GOLD_DARK,
                    stroke_width=1.5),
            Ellipse(cx - rx * 0.6, cy - ry * 0.6, rx * 1.2, ry * 1.2, stroke=GOLD_DARK, stroke_width=1),
            sparkle(cx - rx * 0.3, cy - ry * 0.3, max(1.5, rx * 0.35))]


def flame(cx, bottom, w, h, flicker=0.0):
    """A flame standing on (cx, bottom), leaning with flicker (-1..1)."""
    tip = (cx + flicker * w * 0.25, bottom - h)
    outer = Path([("M", cx - w / 2.0, bottom - h * 0.3), ("Q", cx - w / 2.0, bottom, cx, bottom),
                  ("Q", cx + w / 2.0, bottom, cx + w / 2.0, bottom - h * 0.3),
                  ("Q", cx + w * 0.35, bottom - h * 0.6, tip[0], tip[1]),
                  ("Q", cx - w * 0.35, bottom - h * 0.6, cx - w / 2.0, bottom - h * 0.3), ("Z",)], fill=FLAME)
    core = Ellipse(cx - w * 0.22, bottom - h * 0.45, w * 0.44, h * 0.42, fill=FLAME_CORE)
    return [outer, core]


def sugar_cube(x, y, s):
    """A glucose cube in the box (x, y, s, s): top, front and side faces."""
    x, y, s = x + 0.5, y + 0.5, s - 1
    d = s * 0.3
    return [Poly([(x + d, y), (x + s, y), (x + s - d, y + d), (x, y + d)], fill=WHITE, stroke=INK, stroke_width=1),
            Rect(x + 0.5, y + d, s - d - 0.5, s - d - 0.5, fill=GLUCOSE, stroke=INK, stroke_width=1),
            Poly([(x + s - d, y + d), (x + s, y), (x + s, y + s - d), (x + s - d, y + s - 0.5)], fill=0xD8D4B8,
                 stroke=INK, stroke_width=1)]


def flask(x, y, w, h, liquid=METHANOL):
    """A round-bottomed flask with a drop of liquid in the box (x, y, w, h)."""
    neck = w * 0.3
    cx = x + w / 2.0
    return [Rect(cx - neck / 2.0, y + 0.5, neck, h * 0.45, fill=WHITE, stroke=INK, stroke_width=1),
            Circle(cx, y + h * 0.68, min(w, h * 0.64) / 2.0 - 0.5, fill=liquid, stroke=INK, stroke_width=1),
            Ellipse(cx - w * 0.22, y + h * 0.55, w * 0.16, h * 0.14, fill=WHITE, fill_alpha=0.7)]


def spray_can(x, y, w, h, cloud_fill=TEARGAS):
    """A spray can with a puff in the box (x, y, w, h)."""
    can_w = w * 0.45
    out = [Rect(x + 0.5, y + h * 0.3, can_w, h * 0.7 - 0.5, round=3, fill=0x4F7F4F, stroke=INK, stroke_width=1),
           Rect(x + can_w * 0.25, y + h * 0.16, can_w * 0.5, h * 0.15, fill=STEEL_LIGHT, stroke=INK,
                stroke_width=1)]
    out.extend(cloud(x + can_w * 0.8, y, w - can_w * 0.8, h * 0.55, cloud_fill, puffs=3))
    return out


def padlock(cx, cy, s, fill=STEEL_LIGHT):
    return [Path([("M", cx - s * 0.3, cy), ("L", cx - s * 0.3, cy - s * 0.25),
                  ("Q", cx - s * 0.3, cy - s * 0.6, cx, cy - s * 0.6),
                  ("Q", cx + s * 0.3, cy - s * 0.6, cx + s * 0.3, cy - s * 0.25), ("L", cx + s * 0.3, cy)],
                 stroke=INK, stroke_width=2.5),
            Rect(cx - s * 0.45, cy - s * 0.05, s * 0.9, s * 0.6, round=3, fill=fill, stroke=INK, stroke_width=1.5),
            Circle(cx, cy + s * 0.22, s * 0.08, fill=INK)]


def check_mark(cx, cy, s, color=LAMP_GREEN, width=3):
    return Poly([(cx - s * 0.5, cy), (cx - s * 0.15, cy + s * 0.35), (cx + s * 0.5, cy - s * 0.4)], open=True,
                stroke=color, stroke_width=width)


# ------------------------------------------------------------------ characters

def zov_face(x, y, w, h, mood="smile", eyes_x=0.0):
    """Zov's head seen from the front, filling the box (x, y, w, h): a
    rounded head with a visor, two eyes, an antenna with its light."""
    ant = h * 0.18
    head_y = y + ant
    head_h = h - ant
    cx = x + w / 2.0
    out = [Rect(cx - 1, y + ant * 0.4, 2, ant * 0.7, fill=STEEL_DARK),
           Circle(cx, y + ant * 0.4, max(1.5, ant * 0.4), fill=LAMP_RED),
           Rect(x + 1, head_y, w - 2, head_h - 1, round=w * 0.35, fill=ROBOT, stroke=INK, stroke_width=2),
           Rect(x + w * 0.16, head_y + head_h * 0.2, w * 0.68, head_h * 0.42, round=w * 0.2, fill=VISOR,
                stroke=ROBOT_DARK, stroke_width=1.5)]
    er = max(1.2, w * 0.08)
    for side in (-1, 1):
        ex = cx + side * w * 0.16 + eyes_x * w * 0.08
        out.append(Circle(ex, head_y + head_h * 0.41, er, fill=INK))
        out.append(Circle(ex + er * 0.35, head_y + head_h * 0.41 - er * 0.35, er * 0.35, fill=WHITE))
    my = head_y + head_h * 0.78
    if mood == "smile":
        out.append(Path([("M", cx - w * 0.14, my - h * 0.02), ("Q", cx, my + h * 0.07, cx + w * 0.14, my - h * 0.02)],
                        stroke=INK, stroke_width=1.5))
    else:
        out.append(Rect(cx - w * 0.12, my - 1, w * 0.24, 2, fill=INK))
    out.append(Rect(x + 1, head_y + head_h * 0.35, w * 0.07, head_h * 0.25, fill=ROBOT_DARK))
    out.append(Rect(x + w - 1 - w * 0.07, head_y + head_h * 0.35, w * 0.07, head_h * 0.25, fill=ROBOT_DARK))
    return out


def kid_face(x, y, w, h, hair=HAIR, skin=SKIN, shirt=0xE07A5F):
    """A friendly child's face and shoulders filling the box (x, y, w, h)."""
    cx = x + w / 2.0
    fr = min(w * 0.34, h * 0.3)
    fy = y + h * 0.42
    return [Path([("M", x + w * 0.08, y + h - 0.75), ("L", x + w * 0.08, y + h * 0.9),
                  ("Q", x + w * 0.1, y + h * 0.72, cx, y + h * 0.72),
                  ("Q", x + w * 0.9, y + h * 0.72, x + w * 0.92, y + h * 0.9), ("L", x + w * 0.92, y + h - 0.75),
                  ("Z",)], fill=shirt, stroke=INK, stroke_width=1.5),
            Rect(cx - fr * 0.3, fy + fr * 0.8, fr * 0.6, h * 0.72 - fr * 0.8 - (fy - y) + 2, fill=skin),
            Circle(cx, fy - fr * 0.25, fr * 1.08, fill=hair),
            Circle(cx, fy, fr, fill=skin, stroke=INK, stroke_width=1.5),
            Path([("M", cx - fr, fy - fr * 0.2), ("Q", cx - fr * 0.5, fy - fr * 1.3, cx + fr * 0.2, fy - fr * 0.75),
                  ("Q", cx + fr * 0.8, fy - fr * 1.1, cx + fr, fy - fr * 0.2),
                  ("Q", cx + fr * 0.6, fy - fr * 1.45, cx, fy - fr * 1.3),
                  ("Q", cx - fr * 0.8, fy - fr * 1.25, cx - fr, fy - fr * 0.2), ("Z",)], fill=hair),
            Circle(cx - fr * 0.38, fy + fr * 0.05, fr * 0.12, fill=INK),
            Circle(cx + fr * 0.38, fy + fr * 0.05, fr * 0.12, fill=INK),
            Circle(cx - fr * 0.62, fy + fr * 0.4, fr * 0.14, fill=0xF08A8A, fill_alpha=0.6),
            Circle(cx + fr * 0.62, fy + fr * 0.4, fr * 0.14, fill=0xF08A8A, fill_alpha=0.6),
            Path([("M", cx - fr * 0.35, fy + fr * 0.42), ("Q", cx, fy + fr * 0.75, cx + fr * 0.35, fy + fr * 0.42)],
                 stroke=INK, stroke_width=1.5)]


def bat(x, y, w, h, wings_up=True, body=BAT, wing=BAT_DARK, fangs=False):
    """A bat with spread wings filling the box (x, y, w, h)."""
    cx = x + w / 2.0
    cy = y + h * 0.5
    tip_y = y + 0.5 if wings_up else y + h * 0.75
    mid_y = y + h * 0.55 if wings_up else y + h * 0.95
    out = []
    for side in (-1, 1):
        edge = cx + side * (w / 2.0 - 0.5)
        out.append(Poly([(cx + side * w * 0.08, cy - h * 0.12), (edge, tip_y),
                         (cx + side * w * 0.36, mid_y - h * 0.05), (cx + side * w * 0.24, mid_y - h * 0.18),
                         (cx + side * w * 0.1, cy + h * 0.2)], fill=wing, stroke=INK, stroke_width=1))
    bw, bh = w * 0.26, h * 0.46
    out.append(Ellipse(cx - bw / 2.0, cy - bh * 0.45, bw, bh, fill=body, stroke=INK, stroke_width=1))
    out.append(Poly([(cx - bw * 0.42, cy - bh * 0.3), (cx - bw * 0.3, cy - bh * 0.62), (cx - bw * 0.05, cy - bh * 0.38)],
                    fill=body))
    out.append(Poly([(cx + bw * 0.42, cy - bh * 0.3), (cx + bw * 0.3, cy - bh * 0.62), (cx + bw * 0.05, cy - bh * 0.38)],
                    fill=body))
    er = max(1.0, bw * 0.14)
    out.append(Circle(cx - bw * 0.2, cy - bh * 0.12, er, fill=LAMP_YELLOW))
    out.append(Circle(cx + bw * 0.2, cy - bh * 0.12, er, fill=LAMP_YELLOW))
    if fangs:
        for side in (-1, 1):
            fx = cx + side * bw * 0.14
            out.append(Poly([(fx - 1, cy + bh * 0.12), (fx + 1, cy + bh * 0.12), (fx, cy + bh * 0.3)], fill=WHITE))
    return out


# ------------------------------------------------------------------ buttons

def _looks(w, h, fill, words, size, icon=None, fills=None):
    """Up, over and down looks of a captioned button in the box (0, 0, w, h):
    up stands on its shadow, over is lighter with a bright rim, down is darker
    and pressed onto the shadow's place. fills: own (up, over, down) colours."""
    lift = 3
    up_fill, over_fill, down_fill = fills or (fill, lighter(fill, 0.22), darker(fill, 0.3))

    def look(body, rim, dy, shadow):
        items = []
        if shadow:
            items.append(Rect(0, lift, w, h - lift, round=10, fill=SHADOW, fill_alpha=0.55))
        items.append(Rect(1, dy + 1, w - 2, h - lift - 2, round=9, fill=body, stroke=rim, stroke_width=2))
        if w > 40 and h > 24:
            items.append(Rect(16, dy + 4, w - 32, max(2, (h - lift) * 0.1), round=3, fill=lighter(body, 0.3)))
        if icon:
            items.extend(icon(dy))
        if words:
            items.append(caption(words, 4, dy, w - 8, h - lift, size=size, color=WHITE, bold=True))
        return Look(elements=items)

    return (look(up_fill, INK, 0, True), look(over_fill, GOLD_LIGHT, 0, True), look(down_fill, INK, lift, False))


def button(name, x, y, w, h, caption_text, fill=BLUE, size=None, icon=None, fills=None):
    """A plain button with three looks that differ and the caption a player
    reads; icon(dy) gives extra items, drawn under the caption."""
    up, over, down = _looks(w, h, fill, caption_text, size or min(20, max(10, int(h * 0.36))), icon, fills)
    return Button(up=up, over=over, down=down, hit=Look(elements=[Rect(0, 0, w, h, fill=INK)]), name=name, x=x, y=y)


# The look of each state of a state clip: body colour change and whether the
# button sits pressed (down) or greyed (disabled).
def state_look(label):
    if label in ("over", "onOver", "offOver"):
        return "over"
    if label in ("down", "selected"):
        return "down"
    if label == "disabled":
        return "disabled"
    return "up"


def state_art(pkg, name, w, h, states, caption=None, icon=None, extra_frames=None, size=None):
    """A clip with one stopped, labelled frame per state, drawn as a button in
    that state (up, over: lighter with a bright rim, down: pressed, disabled:
    grey); states: [(label, fill)]; a None fill takes the look's own shade of
    the first fill. icon(label, dy) gives extra items per state.
    extra_frames: (label, count, fill_of(i)) appended after the states, a run
    that plays through (the button growing into place)."""
    frames = len(states) + (extra_frames[1] if extra_frames else 0)
    sym = pkg.symbol(name, frames=frames)
    put(sym, guard(0, 0, w, h, outline=True))
    base = states[0][1]
    lift = 3
    size = size or min(20, max(10, int(h * 0.34)))

    def draw(frame, label, fill, grow=1.0):
        kind = state_look(label)
        body = fill if fill is not None else {"over": lighter(base, 0.22), "down": darker(base, 0.3),
                                              "disabled": GREY}.get(kind, base)
        dy = lift if kind == "down" else 0
        rim = GOLD_LIGHT if kind == "over" else INK
        bw = max(4, w * grow)
        bx = (w - bw) / 2.0
        if kind != "down":
            sym.add(Rect(bx, lift, bw, h - lift, round=10, fill=SHADOW, fill_alpha=0.55), frames=frame)
        sym.add(Rect(bx + 1, dy + 1, bw - 2, h - lift - 2, round=9, fill=body, stroke=rim, stroke_width=2),
                frames=frame)
        if bw > 40 and h > 24:
            sym.add(Rect(bx + 16, dy + 4, bw - 32, max(2, (h - lift) * 0.1), round=3, fill=lighter(body, 0.3)),
                    frames=frame)
        if grow < 1.0:
            return
        if icon:
            put(sym, icon(label, dy), frames=frame)
        if caption:
            ink = 0xB0B0B0 if kind == "disabled" else WHITE
            put(sym, _caption(caption, 4, dy, w - 8, h - lift, size=size, color=ink, bold=True),
                frames=frame)

    for n, (label, fill) in enumerate(states, start=1):
        sym.label(n, label)
        sym.stop(n)
        draw(n, label, fill)
        sym.add(name_tag(label, 4, h - 16, w - 8, size=9, align="center"), frames=n)
    if extra_frames:
        label, count, fill_of = extra_frames
        first = len(states) + 1
        sym.label(first, label)
        for i in range(count):
            draw(first + i, "up", fill_of(i), grow=(i + 1) / float(count))
            sym.add(name_tag("%s %d" % (label, i + 1), 4, h - 16, w - 8, size=9, align="center"), frames=first + i)
    tag = name[:-len("_Art")] if name.endswith("_Art") else name
    sym.add(name_tag(tag, 4, 2, w - 8, size=9, align="center"))
    return sym


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ca = ((a >> 16) & 255, (a >> 8) & 255, a & 255)
    cb = ((b >> 16) & 255, (b >> 8) & 255, b & 255)
    r, g, bl = (int(round(p + (q - p) * t)) for p, q in zip(ca, cb))
    return (r << 16) | (g << 8) | bl


def zov(x, y, w, h, facing="Down", cape=False, dead=0.0, lamp=True, tread=0, boost=0):
    """The robot Zov in the box (x, y, w, h), drawn at any size: tracks, a
    body, a head with a visor and an antenna with its light.

    facing: "Side" looks right (mirror it for left), "Down" shows its face,
    "Up" its back. dead (0..1): sinking onto its tracks, greying, eyes
    crossed out. tread: the tracks' phase while driving. boost (0 none, 1, 2):
    methanol flames of two sizes."""
    u, v = w / 29.0, h / 26.0
    sw = max(1.0, u)
    grey = 0x7A7A7A
    body_c = mix(ROBOT, grey, dead)
    dark_c = mix(ROBOT_DARK, 0x505050, dead)
    visor_c = mix(VISOR, 0x9A9A9A, dead)
    drop = dead * 6 * v          # how far head and body have sunk
    out = []
    if boost:
        reach = (3 if boost == 1 else 4) * u
        if facing == "Side":
            for dy, s in ((11.5, 1.0), (15.5, 0.7)):
                cy = y + dy * v
                out.append(Poly([(x + 4 * u, cy - 2.2 * v * s), (x + 4 * u - reach, cy), (x + 4 * u, cy + 2.2 * v * s)],
                                fill=FLAME))
                out.append(Poly([(x + 4 * u, cy - 1.1 * v * s), (x + 4 * u - reach * 0.6, cy), (x + 4 * u, cy + 1.1 * v * s)],
                                fill=FLAME_CORE))
        else:
            for sx, sign in ((x + 2.2 * u, -1), (x + w - 2.2 * u, 1)):
                top = y + 10 * v if facing == "Up" else y + 18 * v
                tip = top + reach * (1 if facing == "Up" else -1) * 1.3
                out.append(Poly([(sx - 2 * u, top), (sx + 2 * u, top), (sx, tip)], fill=FLAME))
                out.append(Poly([(sx - 1 * u, top), (sx + 1 * u, top), (sx, (top + tip) / 2.0)], fill=FLAME_CORE))
    # tracks: from the side one long track on three wheels; from the front
    # or the back the two tracks left and right of the body, treads across.
    if facing == "Side":
        out.append(Rect(x + 1 * u, y + 18.5 * v, 27 * u, 7 * v, round=6 * u, fill=TRACK, stroke=INK, stroke_width=sw))
        for i in range(4):
            tx = x + (3 + ((i * 7 + tread * 2) % 24)) * u
            out.append(Rect(tx, y + 19 * v, 1.2 * u, 1.2 * v, fill=STEEL))
        for wx in (6, 14.5, 23):
            out.append(Circle(x + wx * u, y + 22.3 * v, 2.4 * u, fill=STEEL_DARK, stroke=STEEL, stroke_width=sw * 0.6))
    else:
        for tx in (1, 21):
            out.append(Rect(x + tx * u, y + 12 * v, 7 * u, 13.5 * v, round=2 * u, fill=TRACK, stroke=INK,
                            stroke_width=sw))
            for i in range(4):
                ty = 13.5 + ((i * 3 + tread) % 12)
                out.append(Rect(x + (tx + 1) * u, y + ty * v, 5 * u, 0.9 * v, fill=STEEL))
    # body
    if facing == "Side":
        bx, bw_ = 4, 21
    else:
        bx, bw_ = 7, 15
    out.append(Rect(x + bx * u, y + 9.5 * v + drop, bw_ * u, (10 if facing == "Side" else 14) * v - drop * 0.5,
                    round=3 * u, fill=body_c, stroke=INK, stroke_width=sw))
    out.append(Rect(x + (bx + 2) * u, y + 11 * v + drop, (bw_ - 4) * u, 1.6 * v, round=1, fill=lighter(body_c, 0.35)))
    if cape:
        # The castle levels' cape: trailing behind on the side, over the back
        # from behind, a collar in front.
        cape_c = mix(CAPE, grey, dead)
        if facing == "Side":
            out.append(Poly([(x + 9 * u, y + 8.5 * v + drop), (x + 15 * u, y + 9 * v + drop), (x + 9 * u, y + 16 * v),
                             (x + 1 * u, y + 18 * v), (x + 2.5 * u, y + 12 * v)], fill=cape_c, stroke=INK,
                            stroke_width=sw * 0.8))
        elif facing == "Up":
            out.append(Poly([(x + 9 * u, y + 9 * v + drop), (x + 20 * u, y + 9 * v + drop), (x + 22 * u, y + 23 * v),
                             (x + 7 * u, y + 23 * v)], fill=cape_c, stroke=INK, stroke_width=sw * 0.8))
        else:
            out.append(Rect(x + 9 * u, y + 9 * v + drop, 11 * u, 2.2 * v, round=u, fill=cape_c))
    # antenna and its light
    hy = y + 2.5 * v + drop
    out.append(Rect(x + 14 * u, y + 1 * v + drop, 1.2 * u, 2 * v, fill=STEEL_DARK))
    lamp_c = LAMP_RED if lamp and dead < 0.5 else LAMP_OFF
    out.append(Circle(x + 14.6 * u, y + 1.2 * v + drop, 1.2 * u, fill=lamp_c))
    # head
    out.append(Rect(x + 8 * u, hy, 13 * u, 7.5 * v, round=3 * u, fill=body_c, stroke=INK, stroke_width=sw))
    crossed = dead >= 0.35
    if facing == "Up":
        for i in range(3):
            out.append(Rect(x + 10 * u, hy + (1.8 + i * 1.8) * v, 9 * u, 0.8 * v, fill=dark_c))
        out.append(Rect(x + 9.5 * u, y + 12.5 * v + drop, 10 * u, 5 * v - drop * 0.5, round=u, fill=dark_c))
    elif facing == "Side":
        out.append(Rect(x + 14 * u, hy + 1.5 * v, 6.5 * u, 4 * v, round=1.5 * u, fill=visor_c))
        out.append(_eye(x + 18 * u, hy + 3.5 * v, 1.3 * u, crossed))
        out.append(Circle(x + 23.5 * u, y + 13 * v + drop, 1.5 * u, fill=mix(LAMP_YELLOW, grey, dead)))
    else:
        out.append(Rect(x + 9.5 * u, hy + 1.4 * v, 10 * u, 4.2 * v, round=1.5 * u, fill=visor_c))
        out.append(_eye(x + 12.3 * u, hy + 3.5 * v, 1.2 * u, crossed))
        out.append(_eye(x + 16.7 * u, hy + 3.5 * v, 1.2 * u, crossed))
        out.append(Rect(x + 12 * u, y + 14 * v + drop, 5 * u, 2 * v, round=u, fill=dark_c))
    return out


def _eye(cx, cy, r, crossed):
    if crossed:
        return Path([("M", cx - r, cy - r), ("L", cx + r, cy + r), ("M", cx + r, cy - r), ("L", cx - r, cy + r)],
                    stroke=INK, stroke_width=max(0.8, r * 0.8))
    return Circle(cx, cy, r, fill=INK)
