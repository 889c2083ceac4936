"""The cutscenes' art: the cast, the overlays, the word balloon, the narrator
box, the letterbox and the tap icon (symbols of the application library), and
one art package per cutscene background, each a different place.

Every cast clip is a simple figure of its own shape and colours (a cap, a
hood, a crown, a straw hat, a screen for a face), and one stopped frame per
pose label: the face and the arms change with the pose. The scripts mirror
the cast to turn them round, so a cast clip writes no word a player reads
(a mirrored word reads backwards): who stands there shows by the figure. With
the labelling switch the pose's name is written across the body. A clip's
origin is the middle of its feet; the scripts place the cast at y 576 of the
actor layer, just above the letterbox's lower band, and the two prisoners at
y 640, their feet hidden behind the cell's wall.

The figures' heights keep every face clear of the word balloons at the places
the scripts give them: a face stands below the lowest edge of the high
balloons (y 225 of the actor layer) and above the top of the low ones (y 400),
both for a figure standing at y 576 and for a prisoner at y 640. So the faces
of the cast lie between 180 and 349 px above their feet, and those of the
prisoners between 244 and 349: every figure is 260 to 345 px tall, the
prisoners at least 312.
"""
from demodata import tj_art
from demodata.art import Circle, Ellipse, Package, Path, Poly, Rect, Text, name_tag

STAGE_W, STAGE_H = 1024, 768
# The actor layer lies this far below the stage's top; the scene is 600 px high.
Y_OFFSET = 84
SCENE_H = 600

POSES = ["idle", "action", "annoyed", "nostate", "biobot", "cool", "scared", "shadow", "angry",
         "exasperated", "cape", "yell", "capeidle", "capescared", "capepaper", "capemap", "briskfog",
         "capeamazed", "awe", "paper", "laugh", "smile", "matteroffact", "evil"]

MOUTHS = {
    "smile": ("idle", "smile", "cool", "laugh", "matteroffact", "capeidle", "cape", "briskfog", "biobot"),
    "frown": ("annoyed", "angry", "exasperated", "evil"),
    "open": ("scared", "yell", "awe", "action", "capeamazed", "capescared"),
}
ARMS_UP = ("action", "yell", "angry", "awe", "capeamazed", "laugh")
ARMS_PAPER = ("paper", "capepaper", "capemap")
ARMS_HIP = ("cool", "matteroffact", "annoyed", "exasperated", "evil", "smile")


def _label(text, x, y, w, h=18, size=12, color=0xFFFFFF, align="center", **more):
    return Text(text, x=x, y=y, w=w, h=h, size=size, color=color, align=align, selectable=False, **more)


def _tag(sym, text, x, y, w, frames=None, **more):
    """The name of a part or a state, drawn only with the labelling switch."""
    tag = name_tag(text, x=x, y=y, w=w, **more)
    if tag is not None:
        sym.add(tag, frames=frames)


def _mouth_kind(pose):
    for kind, poses in MOUTHS.items():
        if pose in poses:
            return kind
    return "flat"


# The shape a figure's face is drawn on (the head, the robot's screen), named
# so that a check can find where the face stands on the stage.
FACE = "face"
# The part of a balloon or of the narrator box that hides what lies under it.
BODY = "body"

# name: (symbol, height, body colour, trim colour, skin, hair, extra)
CAST = [
    ("Isabelle", "CSIsabelle_Res", 320, 0xC0392B, 0xF5B7B1, 0xF1C9A5, 0x6E3B1E, "long_hair"),
    ("TJ", "CSTJ_Res", 315, tj_art.SHIRT, tj_art.STRIPE, tj_art.SKIN, tj_art.HAIR, "cap"),
    ("Biobot", "CSBiobot_Res", 270, 0x7F8C8D, 0xF4D03F, 0xBDC3C7, None, "robot"),
    ("Jade", "CSJade_Res", 325, 0x1E8449, 0xA9DFBF, 0xF0D5B8, 0x111111, "bun"),
    ("Tia", "CSTia_Res", 318, 0xF1C40F, 0xFCF3CF, 0xC68642, 0x3B2314, "pigtails"),
    ("Will", "CSWill_Res", 330, 0xE67E22, 0xFAD7A0, 0xF1C27D, 0xA04000, "hood"),
    ("QueenVamp", "CSQueenVamp_Res", 335, 0x6C3483, 0xD7BDE2, 0xE8E8F0, 0x1B1B1B, "crown"),
    ("VampTall", "CSVampTall_Res", 340, 0x1C1C1C, 0x922B21, 0xDDE3E8, 0x111111, "tall"),
    ("VampSpecs", "CSVampSpecs_Res", 325, 0x283747, 0x922B21, 0xDDE3E8, 0x5D6D7E, "specs"),
    ("VampScar", "CSVampScar_Res", 330, 0x4A235A, 0x922B21, 0xDDE3E8, 0x2C3E50, "scar"),
    ("Vampire", "CSVampire_Res", 320, 0x212F3D, 0xC0392B, 0xDDE3E8, 0x111111, "fangs"),
    ("VGHaystack", "CSVGHaystack_Res", 315, 0x7D6608, 0xF9E79F, 0xE5B990, 0xECECEC, "straw_hat"),
]


def _figure(sym, name, height, body, trim, skin, hair, extra):
    """The parts of the figure that every pose shares; returns head centre and radius."""
    head_r = 34 if extra != "robot" else 0
    top = -height
    head_cy = top + head_r
    shoulders = top + 2 * head_r + 6
    w = 84 if extra != "tall" else 70
    # legs and feet; the legs take a third of what lies below the head, so a
    # taller figure is not all body
    leg = 66 if extra == "robot" else max(66, round((height - 2 * head_r) / 3.0))
    hip = -4 - leg
    sym.add(Rect(-w / 2 + 12, hip, 22, leg, fill=0x2C2C2C))
    sym.add(Rect(w / 2 - 34, hip, 22, leg, fill=0x2C2C2C))
    sym.add(Ellipse(-w / 2 + 4, -10, 36, 12, fill=0x111111))
    sym.add(Ellipse(w / 2 - 40, -10, 36, 12, fill=0x111111))
    if extra == "robot":
        # a box on wheels with a screen face and an antenna
        sym.add(Rect(-60, top + 70, 120, height - 120, round=16, fill=body, stroke=0x333333, stroke_width=3))
        sym.add(Rect(-52, top, 104, 78, round=12, fill=0x566573, stroke=0x333333, stroke_width=3))
        sym.add(Rect(-42, top + 10, 84, 56, round=8, fill=0x0B3D2E, name=FACE))
        sym.add(Path([("M", 0, top), ("L", 0, top - 26)], stroke=0x333333, stroke_width=4))
        sym.add(Circle(0, top - 30, 7, fill=trim))
        sym.add(Circle(-30, -20, 16, fill=0x222222))
        sym.add(Circle(30, -20, 16, fill=0x222222))
        return (0, top + 38, 0)
    # body, with a dress, coat or cloak by character
    if extra in ("tall", "specs", "scar", "fangs", "crown"):
        # a cloak wider at the hem, its lining showing
        sym.add(Poly([(-w / 2 - 24, hip + 10), (-w / 2 + 6, shoulders), (w / 2 - 6, shoulders), (w / 2 + 24, hip + 10)],
                     fill=trim))
        sym.add(Poly([(-w / 2 - 14, hip + 6), (-w / 2 + 10, shoulders), (w / 2 - 10, shoulders), (w / 2 + 14, hip + 6)],
                     fill=body, stroke=0x000000, stroke_width=2))
        sym.add(Poly([(-22, shoulders - 8), (0, shoulders + 30), (22, shoulders - 8)], fill=0xF2F3F4))
    elif extra in ("long_hair", "pigtails", "bun"):
        sym.add(Poly([(-w / 2 - 10, hip + 6), (-w / 2 + 10, shoulders), (w / 2 - 10, shoulders), (w / 2 + 10, hip + 6)],
                     fill=body, stroke=0x000000, stroke_width=2))
        sym.add(Rect(-w / 2 + 10, shoulders + 40, w - 20, 10, fill=trim))
    else:
        sym.add(Rect(-w / 2, shoulders, w, hip + 6 - shoulders, round=14, fill=body, stroke=0x000000, stroke_width=2))
        sym.add(Rect(-w / 2 + 8, shoulders + 20, w - 16, 12, fill=trim))
    # neck and head
    sym.add(Rect(-9, head_cy + head_r - 6, 18, 14, fill=skin))
    if extra == "long_hair":
        sym.add(Rect(-head_r - 6, head_cy - 10, 2 * head_r + 12, head_r + 40, round=20, fill=hair))
    if extra == "cap":
        # TJ's head is his own drawing, shared with the HUD's portrait.
        parts = tj_art.head(0, head_cy, head_r)
        parts[0].name = FACE
        for item in parts:
            sym.add(item)
        return (0, head_cy, head_r)
    sym.add(Circle(0, head_cy, head_r, fill=skin, stroke=0x000000, stroke_width=2, name=FACE))
    if hair is not None:
        if extra == "straw_hat":
            sym.add(Ellipse(-head_r - 26, head_cy - head_r - 2, 2 * head_r + 52, 18, fill=0xE9C46A,
                            stroke=0x8D6E1A))
            sym.add(Rect(-head_r + 4, head_cy - head_r - 26, 2 * head_r - 8, 28, round=8, fill=0xE9C46A,
                         stroke=0x8D6E1A))
            # a white beard
            sym.add(Poly([(-head_r + 4, head_cy + 10), (0, head_cy + head_r + 36), (head_r - 4, head_cy + 10)],
                         fill=hair))
        else:
            sym.add(Path([("M", -head_r, head_cy - 2), ("Q", 0, head_cy - head_r * 1.9, head_r, head_cy - 2),
                          ("Q", 0, head_cy - head_r * 0.9, -head_r, head_cy - 2), ("Z",)], fill=hair))
    if extra == "pigtails":
        sym.add(Circle(-head_r - 8, head_cy, 14, fill=hair))
        sym.add(Circle(head_r + 8, head_cy, 14, fill=hair))
    elif extra == "bun":
        sym.add(Circle(0, head_cy - head_r - 8, 14, fill=hair))
    elif extra == "hood":
        sym.add(Path([("M", -head_r - 6, head_cy + 20), ("Q", 0, head_cy - head_r * 2.4, head_r + 6, head_cy + 20),
                      ("L", head_r - 2, head_cy + 8), ("Q", 0, head_cy - head_r * 1.6, -head_r + 2, head_cy + 8),
                      ("Z",)], fill=body))
    elif extra == "crown":
        sym.add(Poly([(-24, head_cy - head_r + 4), (-24, head_cy - head_r - 20), (-12, head_cy - head_r - 6),
                      (0, head_cy - head_r - 24), (12, head_cy - head_r - 6), (24, head_cy - head_r - 20),
                      (24, head_cy - head_r + 4)], fill=0xF4D03F, stroke=0x9A7D0A))
    elif extra == "specs":
        for ex in (-13, 13):
            sym.add(Circle(ex, head_cy - 4, 10, stroke=0x000000, stroke_width=3))
    elif extra == "scar":
        sym.add(Path([("M", 8, head_cy - 22), ("L", 22, head_cy + 6)], stroke=0x922B21, stroke_width=3))
    if extra in ("tall", "specs", "scar", "fangs", "crown"):
        # a high collar behind the head
        sym.add(Poly([(-head_r - 14, head_cy + 24), (-head_r - 4, head_cy - 18), (-head_r + 6, head_cy + 30)],
                     fill=trim))
        sym.add(Poly([(head_r + 14, head_cy + 24), (head_r + 4, head_cy - 18), (head_r - 6, head_cy + 30)],
                     fill=trim))
    return (0, head_cy, head_r)


def _face(sym, frame, pose, head, extra, name):
    cx, cy, r = head
    vampire = extra in ("tall", "specs", "scar", "fangs", "crown")
    if extra == "robot":
        eye_fill = {"angry": 0xE74C3C, "biobot": 0x58D68D, "nostate": 0x566573}.get(pose, 0x5DADE2)
        for ex in (-18, 18):
            if pose == "nostate":
                sym.add(Rect(cx + ex - 9, cy - 8, 18, 3, fill=eye_fill), frames=frame)
            else:
                sym.add(Circle(cx + ex, cy - 6, 8, fill=eye_fill), frames=frame)
        mouth_y = cy + 14
    else:
        eye_y = cy - 6
        eye = 0xC0392B if vampire else 0x1B1B1B
        if pose == "cool" and extra == "cap":
            sym.add(Rect(cx - 26, eye_y - 8, 52, 14, round=5, fill=0x111111), frames=frame)
        elif pose in ("scared", "awe", "capeamazed", "capescared"):
            for ex in (-13, 13):
                sym.add(Circle(cx + ex, eye_y, 7, fill=0xFFFFFF, stroke=eye, stroke_width=2), frames=frame)
                sym.add(Circle(cx + ex, eye_y, 2.5, fill=eye), frames=frame)
        else:
            for ex in (-13, 13):
                sym.add(Circle(cx + ex, eye_y, 4, fill=eye), frames=frame)
        if _mouth_kind(pose) == "frown":
            # brows drawn down towards the nose
            sym.add(Path([("M", cx - 22, eye_y - 14), ("L", cx - 6, eye_y - 8)], stroke=0x000000, stroke_width=3),
                    frames=frame)
            sym.add(Path([("M", cx + 22, eye_y - 14), ("L", cx + 6, eye_y - 8)], stroke=0x000000, stroke_width=3),
                    frames=frame)
        mouth_y = cy + 14
    kind = _mouth_kind(pose)
    ink = 0x58D68D if extra == "robot" else 0x000000
    if kind == "smile":
        sym.add(Path([("M", cx - 14, mouth_y - 2), ("Q", cx, mouth_y + 12, cx + 14, mouth_y - 2)], stroke=ink,
                     stroke_width=3), frames=frame)
    elif kind == "frown":
        sym.add(Path([("M", cx - 13, mouth_y + 6), ("Q", cx, mouth_y - 6, cx + 13, mouth_y + 6)], stroke=ink,
                     stroke_width=3), frames=frame)
    elif kind == "open":
        sym.add(Ellipse(cx - 9, mouth_y - 5, 18, 14, fill=0x641E16 if extra != "robot" else ink), frames=frame)
    else:
        sym.add(Path([("M", cx - 12, mouth_y + 2), ("L", cx + 12, mouth_y + 2)], stroke=ink, stroke_width=3),
                frames=frame)
    if vampire and kind != "open":
        for fx in (-6, 6):
            sym.add(Poly([(cx + fx - 3, mouth_y + 3), (cx + fx + 3, mouth_y + 3), (cx + fx, mouth_y + 11)],
                         fill=0xFFFFFF), frames=frame)


def _arms(sym, frame, pose, height, body, skin, extra):
    top = -height
    shoulder_y = top + 80 if extra != "robot" else top + 96
    sx = 46 if extra != "robot" else 62
    colour = body if extra != "robot" else 0x566573
    if pose in ARMS_UP:
        ends = [(-sx - 36, shoulder_y - 70), (sx + 36, shoulder_y - 70)]
    elif pose in ARMS_PAPER:
        ends = [(-18, shoulder_y + 56), (18, shoulder_y + 56)]
    elif pose in ARMS_HIP:
        ends = [(-sx - 26, shoulder_y + 50), (sx + 44, shoulder_y - 30)]
    else:
        ends = [(-sx - 12, shoulder_y + 92), (sx + 12, shoulder_y + 92)]
    for (ex, ey), side in zip(ends, (-1, 1)):
        sym.add(Path([("M", side * sx, shoulder_y), ("L", ex, ey)], stroke=colour, stroke_width=14), frames=frame)
        sym.add(Circle(ex, ey, 9, fill=skin if extra != "robot" else 0xBDC3C7, stroke=0x000000), frames=frame)
    if pose in ARMS_PAPER:
        top = shoulder_y + 20
        if pose == "capemap":
            # A map: a winding red road to a cross.
            sym.add(Rect(-30, top, 60, 44, fill=0xD4EFDF, stroke=0x7D6608), frames=frame)
            sym.add(Path([("M", -22, top + 36), ("Q", -10, top + 10, 4, top + 26), ("Q", 14, top + 34, 18, top + 12)],
                         stroke=0xC0392B, stroke_width=2), frames=frame)
            sym.add(Path([("M", 14, top + 6), ("L", 24, top + 16), ("M", 24, top + 6), ("L", 14, top + 16)],
                         stroke=0x333333, stroke_width=2), frames=frame)
        else:
            # A note: lines of writing.
            sym.add(Rect(-30, top, 60, 44, fill=0xF9E79F, stroke=0x7D6608), frames=frame)
            for k, w in enumerate((44, 40, 44, 26)):
                sym.add(Rect(-22, top + 8 + 8 * k, w, 2, fill=0x5D4A1A), frames=frame)


def _cape(sym, frame, pose, height, extra):
    if not pose.startswith("cape"):
        return
    top = -height + 76
    sym.add(Poly([(-50, top), (50, top), (76, -8), (-76, -8)], fill=0x922B21, stroke=0x641E16, stroke_width=2),
            frames=frame)


def cast_symbol(pkg, name, symbol, height, body, trim, skin, hair, extra):
    sym = pkg.symbol(symbol, frames=len(POSES), labels={i + 1: p for i, p in enumerate(POSES)})
    sym.stop(*range(1, len(POSES) + 1))
    # The cape hangs behind the figure, so it comes first.
    for i, pose in enumerate(POSES):
        _cape(sym, i + 1, pose, height, extra)
    head = _figure(sym, name, height, body, trim, skin, hair, extra)
    for i, pose in enumerate(POSES):
        frame = i + 1
        _arms(sym, frame, pose, height, body, skin, extra)
        _face(sym, frame, pose, head, extra, name)
        if pose == "shadow":
            sym.add(Rect(-80, -height - 10, 160, height + 10, fill=0x000000, fill_alpha=0.6), frames=frame)
        if pose == "briskfog":
            for k in range(3):
                sym.add(Ellipse(-90 + 60 * k, -60 - 14 * k, 90, 26, fill=0xD6EAF8, fill_alpha=0.6), frames=frame)
    # With the labelling switch, the pose across the body, inside the narrowest
    # pose's bounds, so that the switch changes no size.
    for i, pose in enumerate(POSES):
        _tag(sym, pose, -50, -130, 100, frames=i + 1, h=18, size=11, color=0xF7DC6F, align="center")
    return sym


def jail(pkg):
    sym = pkg.symbol("CSBars_Res")
    sym.add(Rect(0, 0, STAGE_W, 26, fill=0x3B3B3B, stroke=0x1B1B1B))
    sym.add(Rect(0, SCENE_H - 26, STAGE_W, 26, fill=0x3B3B3B, stroke=0x1B1B1B))
    for x in range(30, STAGE_W, 64):
        sym.add(Rect(x, 26, 12, SCENE_H - 52, fill=0x5D6D7E, stroke=0x1B2631))
    sym.add(Rect(0, 300, STAGE_W, 10, fill=0x4D5656))
    _tag(sym, "CSBars_Res", 8, 30, 120, h=18, size=12)


# The cell's window in the wall: the prisoners' places (512 and 720, and the
# middle) stand behind it, so they show between the bars.
CELL_LEFT, CELL_RIGHT, CELL_TOP = 400, 880, 270


def wall(pkg):
    sym = pkg.symbol("CSWall_Res", frames=2, labels={1: "brick", 2: "cave"})
    sym.stop(1, 2)
    for row in range(0, 8):
        y = 200 + row * 50
        offset = 0 if row % 2 == 0 else 50
        for x in range(-offset, STAGE_W, 100):
            if y + 48 > CELL_TOP and x + 98 > CELL_LEFT and x < CELL_RIGHT:
                continue
            sym.add(Rect(x, y, 98, 48, fill=0xA04000, stroke=0x6E2C00, stroke_width=2), frames=1)
    rock = dict(fill=0x4D4D4D, stroke=0x2E2E2E, stroke_width=3)
    sym.add(Path([("M", 0, CELL_TOP), ("L", 0, 220), ("Q", 150, 140, 300, 210), ("Q", 500, 120, 700, 200),
                  ("Q", 880, 150, STAGE_W, 230), ("L", STAGE_W, CELL_TOP), ("Z",)], **rock), frames=2)
    sym.add(Rect(0, CELL_TOP - 2, CELL_LEFT, SCENE_H - CELL_TOP + 2, **rock), frames=2)
    sym.add(Rect(CELL_RIGHT, CELL_TOP - 2, STAGE_W - CELL_RIGHT, SCENE_H - CELL_TOP + 2, **rock), frames=2)
    for x, y in ((120, 330), (230, 470), (885, 360), (885, 500)):
        sym.add(Ellipse(x, y, 140, 60, fill=0x5E5E5E), frames=2)
    _tag(sym, "brick", 8, 210, 160, frames=1, h=18, size=12)
    _tag(sym, "cave", 8, 240, 160, frames=2, h=18, size=12)


BALLOONS = ["wordBalloonLeft", "wordBalloonCenter", "wordBalloonRight", "wordBalloonDown",
            "wordBalloonLowerRight", "wordBalloon2SpeakRight"]
BALLOON_W, BALLOON_H = 390, 130


def _tail(kind):
    """The tail's triangles, pointing from the balloon towards where its speaker stands."""
    w, h = BALLOON_W, BALLOON_H
    if kind == "wordBalloonLeft":
        return [[(40, h - 6), (90, h - 6), (-60, h + 90)]]
    if kind == "wordBalloonRight":
        return [[(w - 90, h - 6), (w - 40, h - 6), (w + 80, h + 90)]]
    if kind == "wordBalloonCenter":
        return [[(w / 2 - 26, h - 6), (w / 2 + 26, h - 6), (w / 2, h + 100)]]
    if kind == "wordBalloonDown":
        # The balloon stands over the speaker's chest, so the tail only nudges
        # up towards the chin: a longer one runs into the head.
        return [[(w / 2 - 18, 6), (w / 2 + 18, 6), (w / 2 + 10, -14)]]
    if kind == "wordBalloonLowerRight":
        return [[(w - 110, h - 6), (w - 60, h - 6), (w + 40, h + 140)]]
    return [[(w - 150, h - 6), (w - 110, h - 6), (w - 60, h + 120)],
            [(w - 80, h - 6), (w - 40, h - 6), (w + 60, h + 100)]]


def word_bubble(pkg):
    sym = pkg.symbol("CSWordBubble_Res", frames=len(BALLOONS), labels={i + 1: k for i, k in enumerate(BALLOONS)})
    sym.stop(*range(1, len(BALLOONS) + 1))
    for i, kind in enumerate(BALLOONS):
        for tri in _tail(kind):
            sym.add(Poly(tri, fill=0xFFFFFF, stroke=0x222222, stroke_width=3), frames=i + 1)
    sym.add(Rect(0, 0, BALLOON_W, BALLOON_H, round=60, fill=0xFFFFFF, stroke=0x222222, stroke_width=3, name=BODY))
    # Covers the tails' inner edges so the tail joins the balloon.
    for i, kind in enumerate(BALLOONS):
        for tri in _tail(kind):
            a, b = tri[0], tri[1]
            sym.add(Poly([(a[0] + 3, a[1] - 4), (b[0] - 3, b[1] - 4), (b[0] - 3, b[1] + 2), (a[0] + 3, a[1] + 2)],
                         fill=0xFFFFFF), frames=i + 1)
    sym.add(Text("", name="textBox", x=10, y=40, w=370, h=60, size=17, color=0x1B1B1B, align="center",
                 multiline=True, wrap=True, selectable=False, auto_size="center"))


# The narrator box's frame round its origin. Low, at y 470 of the actor layer
# (554 on the stage), it must end above the letterbox's lower band at 684;
# its text grows down from the top and takes at most four lines.
NARR_BOX = (-12, -12, 444, 112)


def narr_bubble(pkg):
    sym = pkg.symbol("CSNarrBubble_Res")
    x, y, w, h = NARR_BOX
    sym.add(Rect(x, y, w, h, round=10, fill=0x1B2631, fill_alpha=0.9, stroke=0xD4AC0D, stroke_width=3, name=BODY))
    sym.add(Text("", name="textBox", x=0, y=2, w=420, h=92, size=18, color=0xFFFFFF, align="center",
                 multiline=True, wrap=True, selectable=False, auto_size="center", italic=True))


def letterbox(pkg):
    sym = pkg.symbol("CSLetterbox_Res")
    for y in (0, Y_OFFSET + SCENE_H):
        sym.add(Rect(0, y, STAGE_W, Y_OFFSET, fill=0x050505))
    sym.add(Rect(0, Y_OFFSET - 3, STAGE_W, 3, fill=0x8E6E1F))
    sym.add(Rect(0, Y_OFFSET + SCENE_H, STAGE_W, 3, fill=0x8E6E1F))


def tap_icon(pkg):
    frames = 12
    sym = pkg.symbol("CSTapIcon_Res", frames=frames)
    for f in range(1, frames + 1):
        phase = (f - 1) / float(frames)
        r = 10 + 12 * phase
        sym.add(Circle(0, 0, r, stroke=0xF7DC6F, stroke_width=3, stroke_alpha=1 - phase), frames=f)
    sym.add(Circle(0, 0, 9, fill=0xF7DC6F, stroke=0x7D6608))
    sym.add(_label("TAP", -20, 14, 40, h=12, size=8, color=0xF7DC6F))


def add_to_library(pkg):
    for name, symbol, height, body, trim, skin, hair, extra in CAST:
        if symbol:
            cast_symbol(pkg, name, symbol, height, body, trim, skin, hair, extra)
    jail(pkg)
    wall(pkg)
    word_bubble(pkg)
    narr_bubble(pkg)
    letterbox(pkg)
    tap_icon(pkg)


# ------------------------------------------------------------------ backgrounds

BG_FOLDER = "data/m1a/levels/cutscenes/bg/"
# The place's caption: its box in the background, well inside the border.
CAPTION_W, CAPTION_X, CAPTION_Y = 380, STAGE_W - 24 - 380, 8
TUTORIAL_URL = "data/m1a/levels/cutscenes/LiteracyTutorial_.art"

# key: (place, kind, sky, ground, accent)
PLACES = {
    "Intro01_top": ("Jade's garden", "garden", 0x85C1E9, 0x58D68D, 0xE74C3C),
    "Outro01_top": ("The cave mouth at noon", "cave_mouth", 0xAED6F1, 0x7E5109, 0x566573),
    "Intro02_top": ("The mossy tunnel", "tunnel", 0x1C2833, 0x145A32, 0x27AE60),
    "Outro02_top": ("The bat roost", "roost", 0x212F3C, 0x4D5656, 0x1B1B1B),
    "Intro03_top": ("The crystal hall", "crystals", 0x1B2631, 0x34495E, 0x76D7C4),
    "Outro03_top": ("The underground lake", "lake", 0x17202A, 0x1F618D, 0x5DADE2),
    "Outro04_top": ("The mushroom grove", "mushrooms", 0x1E1E2E, 0x4A235A, 0xE59866),
    "Intro05_top": ("The old mine", "mine", 0x1B1B1B, 0x6E2C00, 0xB9770E),
    "Intro06_top": ("The rope bridge", "bridge", 0x0B0B1A, 0x1B1B1B, 0xA04000),
    "Outro06_top": ("The waterfall", "waterfall", 0x1B4F72, 0x2E4053, 0xD6EAF8),
    "Outro07_top": ("The lava vents", "lava", 0x2C0A0A, 0x641E16, 0xF39C12),
    "Intro08_top": ("The lava river", "lava_river", 0x3B0A0A, 0x4A1010, 0xE67E22),
    "Intro09_top": ("The map room", "map_room", 0x2E4053, 0x7E5109, 0xF4D03F),
    "Intro10_top": ("The obsidian stairs", "stairs", 0x1C1C1C, 0x17202A, 0x8E44AD),
    "Intro11_top": ("The fossil gallery", "fossils", 0x4D3B2A, 0x6E5A44, 0xF5EEF8),
    "Outro11_top": ("The echo chamber", "domes", 0x1F2A44, 0x2E4053, 0xAEB6BF),
    "Intro12_top": ("The glowworm grotto", "glowworms", 0x0B1020, 0x1B2631, 0x7DCEA0),
    "Outro12_top": ("The root cellar", "roots", 0x2B1D0E, 0x4E342E, 0x8D6E63),
    "Intro13_top": ("The castle cellar", "cellar", 0x2C2C2C, 0x4D4D4D, 0x922B21),
    "Outro13_top": ("The wine vaults", "barrels", 0x2A1A10, 0x3E2723, 0xA04000),
    "Outro14_top": ("The armoury", "armoury", 0x34495E, 0x5D6D7E, 0xBDC3C7),
    "Outro15_top": ("The great hall", "hall", 0x4A235A, 0x6C3483, 0xF4D03F),
    "Intro16_top": ("The castle courtyard at dusk", "courtyard", 0xD35400, 0x616A6B, 0x1B2631),
    "Outro16_top": ("The library tower", "library", 0x3E2723, 0x5D4037, 0xF9E79F),
    "Outro17_top": ("The throne room", "throne", 0x4A0E0E, 0x641E16, 0xF1C40F),
    "Intro18_top": ("The haunted gallery", "portraits", 0x1B1B2F, 0x2C2C54, 0xC39BD3),
    "Outro18_top": ("The bell tower", "bell", 0x283747, 0x515A5A, 0xD4AC0D),
    "Outro20_top": ("The castle on the hill by night", "castle_night", 0x0B1638, 0x145A32, 0xF7DC6F),
    "Intro_top": ("Zov's workshop", "workshop", 0x5D6D7E, 0x7B7D7D, 0xF39C12),
    "CaveExit_Night": ("The cave exit by night", "cave_exit_night", 0x0A1030, 0x1E3A1E, 0xF7F9F9),
    "Cavejailbars_top": ("The cave jail", "cave_jail", 0x1B1B1B, 0x3B3B3B, 0x5D6D7E),
    "JadeBG_Night": ("Jade's garden by night", "garden_night", 0x0B1638, 0x1D4D2B, 0xF7DC6F),
    "jailbars_top": ("The castle dungeon", "dungeon", 0x17202A, 0x424949, 0x7F8C8D),
    "vaultdoor_blue": ("The blue vault door", "door_blue", 0x1B2631, 0x283747, 0x2E86C1),
    "vaultdoor_purple": ("The purple vault door", "door_purple", 0x1B1026, 0x2E1A40, 0x8E44AD),
    "vaultdoor_palace": ("The palace vault door", "door_palace", 0x2B2111, 0x4A3B1A, 0xF1C40F),
}


def _sky_and_ground(sym, sky, ground, horizon=420):
    sym.add(Rect(0, 0, STAGE_W, horizon, fill=sky))
    sym.add(Rect(0, horizon, STAGE_W, SCENE_H - horizon, fill=ground))


def _cave_frame(sym, colour):
    """Rock overhead and at both sides: the place is underground."""
    sym.add(Path([("M", 0, 0), ("L", STAGE_W, 0), ("L", STAGE_W, 140), ("Q", 860, 60, 700, 90),
                  ("Q", 512, 40, 320, 90), ("Q", 160, 60, 0, 150), ("Z",)], fill=colour))
    sym.add(Poly([(0, 0), (90, 0), (60, SCENE_H), (0, SCENE_H)], fill=colour))
    sym.add(Poly([(STAGE_W, 0), (STAGE_W - 90, 0), (STAGE_W - 60, SCENE_H), (STAGE_W, SCENE_H)], fill=colour))
    for x in range(140, STAGE_W - 100, 130):
        sym.add(Poly([(x, 60), (x + 30, 60), (x + 15, 140)], fill=colour))


def _stars(sym, seed):
    for i in range(24):
        x = (seed * 37 + i * 97) % STAGE_W
        y = (seed * 13 + i * 53) % 260
        sym.add(Circle(x, y, 2, fill=0xFFFFFF, fill_alpha=0.8))


def _castle(sym, x, y, colour, lit):
    sym.add(Rect(x, y, 260, 160, fill=colour))
    for tx in (x - 30, x + 230):
        sym.add(Rect(tx, y - 80, 60, 240, fill=colour))
        sym.add(Poly([(tx - 8, y - 80), (tx + 30, y - 140), (tx + 68, y - 80)], fill=0x641E16))
    for wx in range(x + 30, x + 240, 50):
        sym.add(Rect(wx, y + 40, 20, 30, round=8, fill=lit))
    sym.add(Rect(x + 105, y + 100, 50, 60, round=20, fill=0x1B1B1B))


def _door(sym, colour, accent, style):
    # A round vault door set into the wall, with its wheel and bolts.
    cx, cy, r = 512, 300, 220
    sym.add(Circle(cx, cy, r + 24, fill=0x1B1B1B))
    sym.add(Circle(cx, cy, r, fill=colour, stroke=accent, stroke_width=10))
    sym.add(Circle(cx, cy, r - 50, stroke=accent, stroke_width=4))
    for k in range(12):
        import math
        a = 2 * math.pi * k / 12
        sym.add(Circle(cx + (r - 24) * math.cos(a), cy + (r - 24) * math.sin(a), 9, fill=accent))
    for k in range(3):
        import math
        a = math.pi * k / 3
        dx, dy = 110 * math.cos(a), 110 * math.sin(a)
        sym.add(Path([("M", cx - dx, cy - dy), ("L", cx + dx, cy + dy)], stroke=0xD0D3D4, stroke_width=14))
    sym.add(Circle(cx, cy, 34, fill=0xD0D3D4, stroke=0x1B1B1B, stroke_width=4))
    if style == "door_palace":
        sym.add(Poly([(cx - 90, cy - r - 10), (cx, cy - r - 80), (cx + 90, cy - r - 10)], fill=accent))
        for sx in (160, 800):
            sym.add(Rect(sx, 60, 64, 480, fill=0x7D6608, stroke=accent, stroke_width=4))
    elif style == "door_purple":
        for sx in (150, 810):
            sym.add(Rect(sx, 80, 60, 440, round=26, fill=0x4A235A, stroke=accent, stroke_width=4))
    else:
        for y in range(40, SCENE_H, 80):
            sym.add(Rect(0, y, 200, 6, fill=accent, fill_alpha=0.5))
            sym.add(Rect(STAGE_W - 200, y, 200, 6, fill=accent, fill_alpha=0.5))


def _features(sym, kind, sky, ground, accent, seed):
    """What sets one place apart from the others."""
    underground = kind in ("tunnel", "roost", "crystals", "lake", "mushrooms", "mine", "bridge", "waterfall",
                           "lava", "lava_river", "stairs", "fossils", "domes", "glowworms", "roots", "cave_jail")
    if kind.startswith("door_"):
        sym.add(Rect(0, 0, STAGE_W, SCENE_H, fill=sky))
        _door(sym, ground, accent, kind)
        return
    _sky_and_ground(sym, sky, ground)
    if kind in ("garden", "garden_night"):
        if kind == "garden_night":
            _stars(sym, seed)
            sym.add(Circle(860, 90, 40, fill=0xF7F9F9))
        else:
            sym.add(Circle(880, 90, 50, fill=0xF7DC6F))
        for x in range(60, STAGE_W, 140):
            sym.add(Rect(x + 20, 330, 14, 90, fill=0x6E2C00))
            sym.add(Circle(x + 27, 310, 46, fill=0x1E8449 if kind == "garden" else 0x0E3B22))
        for x in range(40, STAGE_W, 70):
            sym.add(Circle(x, 450 + (x % 3) * 20, 8, fill=accent))
        sym.add(Rect(380, 250, 260, 170, fill=0xF0E6D2 if kind == "garden" else 0x5D5346))
        sym.add(Poly([(360, 250), (510, 160), (660, 250)], fill=0xA93226))
        sym.add(Rect(485, 330, 50, 90, fill=0x6E2C00))
    elif kind == "cave_mouth" or kind == "cave_exit_night":
        if kind == "cave_exit_night":
            _stars(sym, seed)
            sym.add(Circle(780, 100, 36, fill=accent))
        else:
            sym.add(Circle(820, 90, 50, fill=0xF7DC6F))
        sym.add(Path([("M", 0, 0), ("L", 420, 0), ("Q", 300, 200, 380, 420), ("L", 0, 420), ("Z",)], fill=0x4D4D4D))
        sym.add(Path([("M", 60, 420), ("Q", 80, 160, 260, 140), ("Q", 340, 240, 320, 420), ("Z",)], fill=0x111111))
        for x in range(480, STAGE_W, 120):
            sym.add(Poly([(x, 420), (x + 60, 300 - (x % 5) * 10), (x + 120, 420)], fill=0x1E8449
                         if kind == "cave_mouth" else 0x0E3B22))
    elif kind in ("castle_night", "courtyard"):
        if kind == "castle_night":
            _stars(sym, seed)
            sym.add(Circle(150, 90, 40, fill=0xF7F9F9))
            sym.add(Path([("M", 0, 420), ("Q", 512, 250, STAGE_W, 420), ("Z",)], fill=0x0E3B22))
            _castle(sym, 400, 220, 0x2C2C3C, accent)
        else:
            sym.add(Rect(0, 300, STAGE_W, 120, fill=0x7F8C8D))
            for x in range(0, STAGE_W, 80):
                sym.add(Rect(x, 270, 50, 30, fill=0x7F8C8D))
            sym.add(Circle(512, 400, 60, fill=0x5D6D7E))
            sym.add(Rect(500, 330, 24, 70, fill=0x85C1E9))
    elif kind in ("cellar", "barrels", "armoury", "hall", "library", "throne", "portraits", "bell", "dungeon",
                  "map_room", "workshop"):
        # a room: stone walls, a floor, and what the room is for
        for y in range(0, 420, 60):
            off = 0 if (y // 60) % 2 == 0 else 60
            for x in range(-off, STAGE_W, 120):
                sym.add(Rect(x, y, 118, 58, fill=sky, stroke=0x000000, stroke_width=1, stroke_alpha=0.3))
        if kind == "barrels":
            for x in range(80, STAGE_W, 180):
                sym.add(Ellipse(x, 300, 120, 130, fill=0x7E5109, stroke=0x3E2723, stroke_width=4))
                sym.add(Rect(x + 55, 300, 10, 130, fill=0x3E2723))
        elif kind == "armoury":
            for x in range(100, STAGE_W, 160):
                sym.add(Path([("M", x, 100), ("L", x, 360)], stroke=accent, stroke_width=8))
                sym.add(Poly([(x - 16, 100), (x, 60), (x + 16, 100)], fill=accent))
                sym.add(Ellipse(x + 30, 180, 70, 100, fill=0x7F8C8D, stroke=accent, stroke_width=4))
        elif kind == "hall":
            sym.add(Rect(200, 330, 624, 40, fill=0x6E2C00))
            for x in range(260, 800, 120):
                sym.add(Rect(x, 60, 30, 260, fill=accent))
                sym.add(Ellipse(x - 10, 40, 50, 30, fill=0xF39C12))
        elif kind == "library":
            for x in range(40, STAGE_W, 200):
                sym.add(Rect(x, 60, 180, 360, fill=0x4E342E))
                for y in range(80, 400, 50):
                    for bx in range(x + 8, x + 170, 22):
                        sym.add(Rect(bx, y, 18, 40, fill=[0xC0392B, 0x2E86C1, 0xF4D03F, 0x27AE60][(bx + y) % 4]))
        elif kind == "throne":
            sym.add(Rect(452, 150, 120, 270, round=20, fill=accent))
            sym.add(Rect(472, 250, 80, 100, fill=0x922B21))
            sym.add(Rect(0, 420, STAGE_W, 30, fill=0x922B21))
        elif kind == "portraits":
            for x in range(80, STAGE_W, 240):
                sym.add(Rect(x, 100, 150, 190, fill=accent, stroke=0xD4AC0D, stroke_width=8))
                sym.add(Circle(x + 75, 170, 36, fill=0xDDE3E8))
                sym.add(Circle(x + 62, 162, 5, fill=0xC0392B))
                sym.add(Circle(x + 88, 162, 5, fill=0xC0392B))
        elif kind == "bell":
            sym.add(Path([("M", 412, 300), ("Q", 430, 120, 512, 110), ("Q", 594, 120, 612, 300), ("Z",)],
                         fill=accent, stroke=0x7D6608, stroke_width=4))
            sym.add(Circle(512, 310, 18, fill=0x7D6608))
            sym.add(Rect(300, 80, 424, 20, fill=0x5D4037))
        elif kind == "dungeon":
            for x in range(100, STAGE_W, 250):
                sym.add(Rect(x, 160, 160, 260, fill=0x111111))
                for bx in range(x + 10, x + 160, 30):
                    sym.add(Rect(bx, 160, 8, 260, fill=accent))
            sym.add(Path([("M", 60, 80), ("L", 60, 140)], stroke=0x424949, stroke_width=4))
            sym.add(Circle(60, 150, 14, stroke=0x424949, stroke_width=4))
        elif kind == "map_room":
            sym.add(Rect(220, 60, 584, 300, fill=0xF5CBA7, stroke=0x6E2C00, stroke_width=8))
            sym.add(Path([("M", 260, 320), ("L", 360, 200), ("L", 460, 280), ("L", 560, 120), ("L", 660, 240),
                          ("L", 760, 100)], stroke=0xC0392B, stroke_width=5))
            for x, y in ((360, 200), (560, 120), (760, 100)):
                sym.add(Circle(x, y, 10, fill=accent, stroke=0x6E2C00))
            sym.add(Rect(300, 380, 424, 40, fill=0x6E2C00))
        elif kind == "workshop":
            sym.add(Rect(100, 300, 824, 40, fill=0x6E2C00))
            for x in range(160, 900, 150):
                sym.add(Circle(x, 200, 40, stroke=accent, stroke_width=10))
                for k in range(6):
                    sym.add(Rect(x - 6, 150, 12, 20, fill=accent))
            sym.add(Rect(420, 220, 180, 80, fill=0x85929E, stroke=0x2C3E50, stroke_width=3))
        else:  # cellar
            for x in range(120, STAGE_W, 260):
                sym.add(Rect(x, 250, 120, 170, fill=0x3E2723))
                sym.add(Ellipse(x - 10, 230, 140, 40, fill=0x5D4037))
            sym.add(Circle(512, 120, 20, fill=accent))
    if underground:
        _cave_frame(sym, 0x111111 if kind != "lava" else 0x2C0A0A)
        if kind == "tunnel":
            sym.add(Path([("M", 300, 420), ("Q", 512, 120, 724, 420), ("Z",)], fill=0x0B0B0B))
            for x in range(120, STAGE_W, 110):
                sym.add(Ellipse(x, 400, 80, 30, fill=accent))
        elif kind == "roost":
            for x in range(150, 900, 90):
                sym.add(Poly([(x, 120), (x + 20, 150), (x + 40, 120), (x + 20, 140)], fill=accent))
        elif kind == "crystals":
            for x in range(120, STAGE_W - 100, 120):
                sym.add(Poly([(x, 420), (x + 30, 260 - (x % 4) * 30), (x + 60, 420)], fill=accent, fill_alpha=0.8,
                             stroke=0xFFFFFF))
        elif kind == "lake":
            sym.add(Ellipse(150, 380, 720, 120, fill=accent, fill_alpha=0.8))
            sym.add(Ellipse(300, 410, 200, 20, fill=0xFFFFFF, fill_alpha=0.4))
        elif kind == "mushrooms":
            for x in range(140, STAGE_W - 100, 150):
                sym.add(Rect(x + 30, 330, 24, 90, fill=0xF5EEF8))
                sym.add(Ellipse(x, 290, 84, 60, fill=accent))
        elif kind == "mine":
            for x in (220, 620):
                sym.add(Rect(x, 160, 20, 260, fill=accent))
                sym.add(Rect(x + 180, 160, 20, 260, fill=accent))
                sym.add(Rect(x, 150, 200, 20, fill=accent))
            sym.add(Path([("M", 0, 500), ("L", STAGE_W, 500)], stroke=0x7B7D7D, stroke_width=8))
            sym.add(Rect(440, 440, 140, 50, fill=0x5D6D7E))
        elif kind == "bridge":
            sym.add(Rect(90, 420, 844, 180, fill=0x000000))
            sym.add(Path([("M", 90, 380), ("Q", 512, 460, 934, 380)], stroke=accent, stroke_width=8))
            sym.add(Path([("M", 90, 330), ("Q", 512, 410, 934, 330)], stroke=accent, stroke_width=4))
        elif kind == "waterfall":
            sym.add(Rect(440, 80, 140, 360, fill=accent, fill_alpha=0.9))
            sym.add(Ellipse(360, 400, 300, 60, fill=0x5DADE2))
        elif kind in ("lava", "lava_river"):
            sym.add(Path([("M", 90, 470), ("Q", 400, 420, 600, 480), ("Q", 800, 530, 934, 460), ("L", 934, 600),
                          ("L", 90, 600), ("Z",)], fill=accent))
            for x in range(160, 900, 140):
                sym.add(Circle(x, 440, 10, fill=0xF7DC6F))
        elif kind == "stairs":
            for k in range(6):
                sym.add(Rect(250 + 60 * k, 420 - 50 * k, 520 - 120 * k if 520 - 120 * k > 60 else 60, 50,
                             fill=accent, stroke=0x000000))
        elif kind == "fossils":
            for x in (260, 640):
                sym.add(Path([("M", x, 250), ("Q", x + 80, 200, x + 160, 260)], stroke=accent, stroke_width=8))
                for k in range(5):
                    sym.add(Path([("M", x + 20 + 30 * k, 240), ("L", x + 20 + 30 * k, 300)], stroke=accent,
                                 stroke_width=5))
        elif kind == "domes":
            for x in range(150, 900, 250):
                sym.add(Path([("M", x, 420), ("Q", x + 100, 160, x + 200, 420), ("Z",)], fill=accent, fill_alpha=0.5))
        elif kind == "glowworms":
            for i in range(40):
                sym.add(Circle((i * 83) % 900 + 60, 90 + (i * 37) % 200, 3, fill=accent))
        elif kind == "roots":
            for x in range(140, 900, 100):
                sym.add(Path([("M", x, 100), ("Q", x + 30, 220, x - 10, 360)], stroke=accent, stroke_width=8))
        elif kind == "cave_jail":
            for x in range(180, 860, 50):
                sym.add(Rect(x, 120, 12, 300, fill=accent))
            sym.add(Rect(160, 110, 720, 16, fill=accent))


def background(key):
    place, kind, sky, ground, accent = PLACES[key]
    pkg = Package(BG_FOLDER + key + ".art", main=key + "_Main")
    sym = pkg.symbol(key + "_Main")
    _features(sym, kind, sky, ground, accent, seed=sum(ord(c) for c in key))
    # The place's name, small, in the top right corner, inset from the stage's
    # border, which the cutscene draws over the scene's edges.
    sym.add(Rect(CAPTION_X, CAPTION_Y, CAPTION_W, 24, round=6, fill=0x000000, fill_alpha=0.75))
    sym.add(_label(place, CAPTION_X + 8, CAPTION_Y + 3, CAPTION_W - 16, h=20, size=12, align="right"))
    sym.add(name_tag(key, CAPTION_X + 8, CAPTION_Y + 26, CAPTION_W - 16, h=16, size=10, align="right"))
    return pkg


def literacy_tutorial():
    """The vault tutorial's clip: one stopped frame per step, a small card that
    shows what to do. It stands over the live lock, its origin on the lock's
    (350, 250), in the strip between the hint's caption and the lever, so it
    covers neither a wheel nor the lever."""
    import math
    pkg = Package(TUTORIAL_URL, main="LiteracyTutorial_Main")
    labels = ["tutorial01", "tutorial02", "tutorial03"]
    sym = pkg.symbol("LiteracyTutorial_Main", frames=3, labels={i + 1: l for i, l in enumerate(labels)})
    sym.stop(1, 2, 3)
    gold, ink = 0xFFD24A, 0x1B2631
    sym.add(Rect(-110, -74, 220, 52, round=12, fill=ink, fill_alpha=0.9, stroke=gold, stroke_width=3))
    # 1: a wheel with a turning arrow
    sym.add(Circle(-84, -48, 17, fill=0x8A6A42, stroke=0x3B2A16, stroke_width=2), frames=1)
    for k in range(4):
        a = math.radians(22.5 + 90 * k)
        sym.add(Path([("M", -84, -48), ("L", -84 + 15 * math.cos(a), -48 + 15 * math.sin(a))], stroke=0x3B2A16,
                     stroke_width=3), frames=1)
    sym.add(Path([("M", -106, -48), ("Q", -106, -72, -84, -72)], stroke=gold, stroke_width=3), frames=1)
    sym.add(Poly([(-86, -78), (-76, -72), (-86, -66)], fill=gold), frames=1)
    sym.add(_label("1/3  Turn a wheel", -60, -58, 166, h=22, size=15, color=gold, align="left", bold=True),
            frames=1)
    # 2: the two reading slots side by side, read as one word
    for x in (-102, -70):
        sym.add(Rect(x, -58, 28, 18, round=4, fill=0xF3E9D2, stroke=gold, stroke_width=2), frames=2)
    sym.add(_label("ab", -102, -57, 28, h=16, size=10, color=ink), frames=2)
    sym.add(_label("cd", -70, -57, 28, h=16, size=10, color=ink), frames=2)
    sym.add(_label("2/3  Read the slots", -36, -58, 144, h=22, size=15, color=gold, align="left", bold=True),
            frames=2)
    # 3: the lever with an arrow pulling it down
    sym.add(Rect(-92, -68, 12, 40, round=4, fill=0x7F8C8D, stroke=0x333333), frames=3)
    sym.add(Circle(-86, -68, 7, fill=0xC0392B), frames=3)
    sym.add(Path([("M", -68, -66), ("L", -68, -34)], stroke=gold, stroke_width=3), frames=3)
    sym.add(Poly([(-74, -38), (-68, -28), (-62, -38)], fill=gold), frames=3)
    sym.add(_label("3/3  Pull the lever", -52, -58, 160, h=22, size=15, color=gold, align="left", bold=True),
            frames=3)
    return pkg


def write(out_dir):
    for key in PLACES:
        background(key).write(out_dir)
    literacy_tutorial().write(out_dir)
