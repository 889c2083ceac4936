"""Art of the labyrinth objects and the level-select map, added to the
application library: for each symbol a flat figure of the object (a bat, a
coin, a clamp trap ...) that fills exactly the object's box, placed where the
object's box lies, and, on each labelled frame, a clip that plays what the
state looks like (jaws snapping shut, a bridge falling apart). With the
labelling switch on, each also shows the object's name and the state that
frame stands for."""
import math

from demodata import flat
from demodata.art import Circle, Ellipse, Path, Poly, Rect, Text, Use, label_names, name_tag

from . import footprints as fp
from . import maze as mz

ROBOT_ACTIONS = ("", "Idle", "Boost", "Death")
FACINGS = ("Up", "Down", "Side")

# symbol: (fill, text colour, fill alpha, frame labels)
LOOKS = {
    # The robot's two arts come from the robot's own step (robot_art).
    "Bat_Res": (0x7A2E8C, 0xFFFFFF, 1, []),
    "BatBig_Res": (0x4E1660, 0xFFFFFF, 1, []),
    "Vampire_Res": (0xA01818, 0xFFFFFF, 1, ["Idle", "Cry"]),
    "Gold_Res": (0xE0B020, 0x302000, 1, []),
    "GoldPile_Res": (0xF0C030, 0x302000, 1, []),
    "VaultV_Res": (0x6E6E78, 0xFFFFFF, 1, ["Idle", "Open"]),
    "VaultH_Res": (0x6E6E78, 0xFFFFFF, 1, ["Idle", "Open"]),
    "VaultVLava_Res": (0x8A2A10, 0xFFFFFF, 1, ["Idle", "Open"]),
    "VaultHLava_Res": (0x8A2A10, 0xFFFFFF, 1, ["Idle", "Open"]),
    "VaultVCastle_Res": (0x4A5A8A, 0xFFFFFF, 1, ["Idle", "Open"]),
    "VaultHCastle_Res": (0x4A5A8A, 0xFFFFFF, 1, ["Idle", "Open"]),
    "LightShaftHorz_Res": (0xFFF3A0, 0x403000, 0.55, []),
    "LightShaftVert_Res": (0xFFF3A0, 0x403000, 0.55, []),
    "LightShaftVert2_Res": (0xFFF3A0, 0x403000, 0.55, []),
    "Switch_Res": (0x30A0A0, 0xFFFFFF, 1, ["Idle", "Activate"]),
    "Bridge_Res": (0x8B5A2B, 0xFFFFFF, 1, ["Idle", "Collapse"]),
    "BridgeH_Res": (0x8B5A2B, 0xFFFFFF, 1, ["Idle", "Collapse"]),
    "VertFlimsyWall_Res": (0xB08850, 0x201000, 1, ["Idle", "Crumble"]),
    "HorzFlimsyWall_Res": (0xB08850, 0x201000, 1, ["Idle", "Crumble"]),
    "VertFlimsyWallLava_Res": (0xC05020, 0xFFFFFF, 1, ["Idle", "Crumble"]),
    "HorzFlimsyWallLava_Res": (0xC05020, 0xFFFFFF, 1, ["Idle", "Crumble"]),
    "Trap_Res": (0x585868, 0xFFFFFF, 1, ["Idle", "Shake", "Activate", "Reset"]),
    "DeadlyGas_Res": (0x50C040, 0x0A2A0A, 0.6, []),
    "Treasure_Res": (0xC89030, 0x201000, 1, ["Idle"]),
    "VentVertical_Res": (0x505A60, 0xFFFFFF, 1, []),
    "VentHorizontal_Res": (0x505A60, 0xFFFFFF, 1, []),
    "Guano_Res": (0xD8D8C8, 0x303030, 1, []),
    "Torch_Res": (0xFF7020, 0x301000, 1, []),
}

# Shorter names where the symbol's own does not fit its box.
TITLES = {
    "Vehicle_Res": "Zov", "ZovCape_Res": "Zov", "GoldPile_Res": "Gold3",
    "VertFlimsyWall_Res": "Flimsy", "VertFlimsyWallLava_Res": "Flimsy",
    "HorzFlimsyWall_Res": "Flimsy wall", "HorzFlimsyWallLava_Res": "Flimsy wall",
    "VentVertical_Res": "Vent", "VentHorizontal_Res": "Vent",
}

# The level icons and the selection frame of the map.
ICON_W, ICON_H = 60, 70
ICON_OFFSET = (-30, -45)
ICON_STATES = (("Up", "open"), ("None", "locked"), ("Down", "done"))
STYLE_FILLS = {fp.ROCK: 0x8C7458, fp.LAVA: 0xB0401E, fp.CASTLE: 0x5A6890}
SELECT_BOX_W, SELECT_BOX_H = 52, 60


def _short(name):
    if name in TITLES:
        return TITLES[name]
    return name[:-4] if name.endswith("_Res") else name


def _fitting_size(text, room_w, room_h):
    """The largest font size up to 12 at which the text fits the room, or None."""
    for size in range(12, 5, -1):
        if len(text) * size * 0.62 <= room_w and size + 4 <= room_h:
            return size
    return None


def _caption(sym, text, x, y, w, h, colour, frames=None):
    """The text inside the box (x, y, w, h), turned upright in tall thin boxes
    when it does not fit across; dropped when it fits neither way, so that the
    drawing never grows past the object's box."""
    across = _fitting_size(text, w - 2, h - 2)
    upright = _fitting_size(text, h - 2, w - 2) if h > w else None
    if across is not None and (upright is None or across >= upright):
        sym.add(name_tag(text, x=x + 1, y=y + (h - across - 4) / 2.0, w=w - 2, h=across + 4, size=across,
                         color=colour, align="center"), frames=frames)
    elif upright is not None:
        # Turned a quarter left: the field's box then spans its height to the right of
        # its position and its width upwards.
        sym.add(name_tag(text, x=x + (w - upright - 4) / 2.0, y=y + h - 1, w=h - 2, h=upright + 4, size=upright,
                         color=colour, align="center", rotation=-90), frames=frames)


# Frames of each action's own clip: the objects go to a label and let the
# clip there play (and watch it reach its end when the action plays once).
ACTION_FRAMES = 6


def _names(sym, name, label, x, y, w, h, ink, frames=None):
    """The object's name and state for checking the art (labelling switch only)."""
    if not label_names():
        return
    if label is None:
        _caption(sym, _short(name), x, y, w, h, ink, frames=frames)
    elif h >= 30 and w >= 24:
        _caption(sym, _short(name), x, y, w, h / 2.0, ink, frames=frames)
        _caption(sym, label or "Drive", x, y + h / 2.0, w, h / 2.0, ink, frames=frames)
    else:
        _caption(sym, "%s %s" % (_short(name), label), x, y, w, h, ink, frames=frames)


# ------------------------------------------------------------------ figures
# Each takes the state's label (None for objects without states), the frame
# of the state's clip (1..n), n, and the box; it returns the items of that
# frame, all inside the box.

def _bat(label, f, n, x, y, w, h):
    return flat.bat(x, y, w, h, wings_up=True)


def _big_bat(label, f, n, x, y, w, h):
    return flat.bat(x, y, w, h, wings_up=True, body=0x4A1F5C, wing=0x26102F, fangs=True)


def _vampire(label, f, n, x, y, w, h):
    cx = x + w / 2.0
    crying = label == "Cry"
    sway = (-1.5, 0, 1.5, 0, -1.5, 0)[(f - 1) % 6]
    lift = 6 if crying else 0
    out = [  # the cape, red outside and dark inside, flaring to the floor
        Poly([(cx - 10, y + 18 - lift), (x + 1 + max(0, sway), y + h - 1), (x + w - 1 + min(0, sway), y + h - 1),
              (cx + 10, y + 18 - lift)], fill=flat.CAPE, stroke=flat.INK, stroke_width=1.5),
        Poly([(cx - 8, y + 20), (x + 8, y + h - 2), (x + w - 8, y + h - 2), (cx + 8, y + 20)], fill=0x2A0E16),
        Rect(cx - 7, y + 20, 14, h - 24, round=3, fill=0x22222A, stroke=flat.INK, stroke_width=1),
        Poly([(cx - 3, y + 21), (cx + 3, y + 21), (cx, y + 30)], fill=flat.WHITE),
        Poly([(cx - 12, y + 8), (cx - 5, y + 19), (cx - 11, y + 20)], fill=flat.CAPE),
        Poly([(cx + 12, y + 8), (cx + 5, y + 19), (cx + 11, y + 20)], fill=flat.CAPE),
        Circle(cx, y + 11, 8, fill=flat.SKIN_PALE, stroke=flat.INK, stroke_width=1.5),
        Path([("M", cx - 8, y + 9), ("Q", cx - 8, y + 2, cx, y + 2.5), ("Q", cx + 8, y + 2, cx + 8, y + 9),
              ("L", cx + 3, y + 6.5), ("L", cx, y + 9), ("L", cx - 3, y + 6.5), ("Z",)], fill=0x1A1A22),
        Circle(cx - 3, y + 11, 1.4, fill=flat.LAMP_RED), Circle(cx + 3, y + 11, 1.4, fill=flat.LAMP_RED)]
    if crying:
        out.append(Ellipse(cx - 2.5, y + 14.5, 5, 3, fill=0x401010))
        for side in (-1, 1):
            drop = ((f - 1) % 3) * 2.5
            out.append(Ellipse(cx + side * 4 - 1, y + 13 + drop, 2, 3, fill=0x7FC8FF))
            # hands thrown up at the cape's raised corners
            out.append(Circle(cx + side * 12, y + 10, 2.2, fill=flat.SKIN_PALE, stroke=flat.INK, stroke_width=1))
    else:
        out.append(Rect(cx - 2.5, y + 15, 5, 1.2, fill=0x401010))
        out.append(Poly([(cx - 2, y + 16), (cx - 1, y + 16), (cx - 1.5, y + 17.8)], fill=flat.WHITE))
        out.append(Poly([(cx + 1, y + 16), (cx + 2, y + 16), (cx + 1.5, y + 17.8)], fill=flat.WHITE))
    return out


def _gold(label, f, n, x, y, w, h):
    return flat.coin(x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0)


def _gold_pile(label, f, n, x, y, w, h):
    cx = x + w / 2.0
    out = [Poly([(x + 1, y + h - 1), (x + 5, y + h - 10), (x + w - 5, y + h - 10), (x + w - 1, y + h - 1)],
                fill=flat.GOLD, stroke=flat.GOLD_DARK, stroke_width=1.5),
           Rect(x + 6, y + h - 9, w - 12, 2, fill=flat.GOLD_LIGHT)]
    out += flat.coin(cx - 6, y + h - 14, 7, 5)
    out += flat.coin(cx + 6, y + h - 15, 7, 5)
    out += flat.coin(cx, y + 9, 8, 7.5)
    out.append(flat.sparkle(x + w - 5, y + 5, 4))
    return out


VAULT_ACCENTS = {"Lava": 0xFF8A2A, "Castle": flat.GOLD, "": flat.STEEL_LIGHT}


def _vault_style(name):
    return "Lava" if "Lava" in name else "Castle" if "Castle" in name else ""


# A vault stands 8 pixels in front of the far wall of its cell, centred
# across the corridor, and its box is longer than the corridor is wide (a
# vertical one is 140 high over a 64-pixel corridor). The door is painted over
# the corridor only, and no thicker than this band round its middle line, so
# that it reaches at most into the wall behind it, never through the wall
# into the next cell nor past the level's edge.
VAULT_BAND = 32


def _door_area(x, y, w, h, vertical):
    """The part of the vault's box (x, y, w, h) that the door is painted on."""
    if vertical:
        dw, dh = min(w, VAULT_BAND), min(h, mz.FREE)
    else:
        dw, dh = min(w, mz.FREE), min(h, VAULT_BAND)
    return x + (w - dw) / 2.0, y + (h - dh) / 2.0, dw, dh


def _vault(name):
    fill = LOOKS[name][0]
    accent = VAULT_ACCENTS[_vault_style(name)]
    vertical = name.startswith("VaultV")

    def draw(label, f, n, bx, by, bw, bh):
        # The door slides into the wall while it opens; the vault's gold glows behind it.
        x, y, w, h = _door_area(bx, by, bw, bh, vertical)
        shut = 1.0 if label != "Open" else max(0.12, 1.0 - f / float(n - 1))
        out = [Rect(x + 0.5, y + 0.5, w - 1, h - 1, fill=0x151015, stroke=flat.INK, stroke_width=1)]
        if shut < 1.0:
            out.append(Rect(x + 2, y + 2, w - 4, h - 4, fill=flat.GOLD, fill_alpha=0.35 + 0.4 * (1 - shut)))
        if vertical:
            dh = (h - 2) * shut
            door = (x + 1, y + 1, w - 2, dh)
        else:
            dw = (w - 2) * shut
            door = (x + 1, y + 1, dw, h - 2)
        dx, dy, dw, dh = door
        out.append(Rect(dx, dy, dw, dh, fill=fill, stroke=flat.INK, stroke_width=1))
        inset = 3 if min(w, h) >= 20 else 2
        if dw > 2 * inset + 2 and dh > 2 * inset + 2:
            out.append(Rect(dx + inset, dy + inset, dw - 2 * inset, dh - 2 * inset, stroke=flat.lighter(fill, 0.3),
                            stroke_width=1))
        # rivets along the door's long edges
        long_side = dh if vertical else dw
        for i in range(int(long_side // 14)):
            t = 7 + i * 14
            for edge in (inset + 2.5, (dw if vertical else dh) - inset - 2.5):
                px, py = (dx + edge, dy + t) if vertical else (dx + t, dy + edge)
                if dx + 1.5 < px < dx + dw - 1.5 and dy + 1.5 < py < dy + dh - 1.5:
                    out.append(Circle(px, py, 1.2, fill=accent))
        if shut == 1.0:
            cx, cy = x + w / 2.0, y + h / 2.0
            r = min(w, h) * 0.32
            out.append(Circle(cx, cy, r, fill=flat.darker(fill, 0.25), stroke=accent, stroke_width=2))
            for a in range(3):
                ang = a * math.pi / 3
                out.append(Path([("M", cx - r * 0.8 * math.cos(ang), cy - r * 0.8 * math.sin(ang)),
                                 ("L", cx + r * 0.8 * math.cos(ang), cy + r * 0.8 * math.sin(ang))],
                                stroke=accent, stroke_width=1.5))
            out.append(Circle(cx, cy, max(1.5, r * 0.25), fill=accent))
        return out

    return draw


def _beam(label, f, n, x, y, w, h):
    cx = x + w / 2.0
    top = y + 7
    out = [Poly([(cx - w * 0.12, top), (cx + w * 0.12, top), (x + w, y + h), (x, y + h)], fill=flat.BEAM,
                fill_alpha=0.38),
           Poly([(cx - w * 0.07, top), (cx + w * 0.07, top), (cx + w * 0.3, y + h), (cx - w * 0.3, y + h)],
                fill=0xFFFBD8, fill_alpha=0.45),
           Ellipse(x + 2, y + h - 10, w - 4, 9, fill=flat.BEAM, fill_alpha=0.5),
           Rect(cx - 8, y + 0.5, 16, 7, round=3, fill=flat.STEEL_DARK, stroke=flat.INK, stroke_width=1),
           Ellipse(cx - 5, y + 5, 10, 4, fill=0xFFFBD8)]
    for i in range(4):
        px = x + w * (0.3 + 0.13 * i)
        py = y + h * (0.35 + 0.14 * ((i * 3) % 4))
        out.append(Circle(px, py, 1, fill=flat.WHITE, fill_alpha=0.8))
    return out


def _switch(label, f, n, x, y, w, h):
    # Off: the lever leans left under a red lamp; on: right, the lamp green.
    if label == "Activate":
        t = min(1.0, f / float(max(1, n - 2)))
    else:
        t = 0.0
    on = t >= 1.0
    out = [Rect(x + 0.75, y + 0.75, w - 1.5, h - 1.5, round=5, fill=flat.STEEL, stroke=flat.INK, stroke_width=1.5),
           Rect(x + 3, y + 3, w - 6, 4, round=2, fill=flat.STEEL_LIGHT)]
    for sx in (x + 4, x + w - 4):
        out.append(Circle(sx, y + h - 4, 1.5, fill=flat.STEEL_DARK))
    out.append(Circle(x + 8, y + 10, 4, fill=flat.LAMP_RED if not on else 0x5A2020, stroke=flat.INK, stroke_width=1))
    out.append(Circle(x + w - 8, y + 10, 4, fill=flat.LAMP_GREEN if on else 0x1F4A2A, stroke=flat.INK, stroke_width=1))
    px, py = x + w / 2.0, y + h - 9
    out.append(Rect(px - 9, py - 2, 18, 6, round=3, fill=flat.STEEL_DARK))
    ang = math.radians(-40 + 80 * t)
    tx, ty = px + 15 * math.sin(ang), py - 15 * math.cos(ang)
    out.append(Path([("M", px, py), ("L", tx, ty)], stroke=flat.INK, stroke_width=3))
    out.append(Circle(tx, ty, 3.5, fill=flat.LAMP_GREEN if on else flat.LAMP_RED, stroke=flat.INK, stroke_width=1))
    out.append(Circle(px, py, 2.5, fill=flat.STEEL_LIGHT, stroke=flat.INK, stroke_width=1))
    return out


def _planks(horizontal_run):
    """A rope bridge: planks across the way, ropes along it. Collapse drops
    the planks one after another into the chasm."""

    def draw(label, f, n, x, y, w, h):
        out = []
        long_side = w if horizontal_run else h
        count = max(3, int((long_side - 4) // 9))
        gone = 0 if label != "Collapse" else f / float(n)
        for i in range(count):
            order = (i * 5) % count / float(count)
            falling = gone > order
            p = 2 + i * (long_side - 4) / float(count)
            size = (long_side - 4) / float(count) - 2
            if falling:
                k = min(1.0, (gone - order) * 3)
                if k >= 1.0:
                    continue
                shrink = 1 - 0.5 * k
            else:
                k, shrink = 0.0, 1.0
            if horizontal_run:
                ph = (h - 8) * shrink
                out.append(Rect(x + p + (size * (1 - shrink)) / 2.0, y + (h - ph) / 2.0, size * shrink, ph, round=1.5,
                                fill=flat.mix(flat.WOOD, flat.INK, k * 0.6), stroke=flat.WOOD_DARK, stroke_width=1))
            else:
                pw = (w - 8) * shrink
                out.append(Rect(x + (w - pw) / 2.0, y + p + (size * (1 - shrink)) / 2.0, pw, size * shrink, round=1.5,
                                fill=flat.mix(flat.WOOD, flat.INK, k * 0.6), stroke=flat.WOOD_DARK, stroke_width=1))
        for side in (0, 1):
            if horizontal_run:
                ry = y + 2 if side == 0 else y + h - 2
                run = w if gone < 0.5 else w * 0.2
                out.append(Path([("M", x + 1, ry), ("L", x + run - 1, ry)], stroke=0xD8C088, stroke_width=2))
                if gone >= 0.5:
                    out.append(Path([("M", x + w - run + 1, ry), ("L", x + w - 1, ry)], stroke=0xD8C088, stroke_width=2))
            else:
                rx = x + 2 if side == 0 else x + w - 2
                run = h if gone < 0.5 else h * 0.2
                out.append(Path([("M", rx, y + 1), ("L", rx, y + run - 1)], stroke=0xD8C088, stroke_width=2))
                if gone >= 0.5:
                    out.append(Path([("M", rx, y + h - run + 1), ("L", rx, y + h - 1)], stroke=0xD8C088, stroke_width=2))
        return out

    return draw


def _flimsy(name):
    lava = "Lava" in name
    brick = LOOKS[name][0]
    mortar = 0x6A3010 if lava else 0x6A5030
    crack = 0xFFB040 if lava else 0x3A2A18

    def draw(label, f, n, x, y, w, h):
        out = []
        rows = max(2, int(h // 9))
        bh = h / float(rows)
        across = max(1, int(round(w / 16.0)))
        bw = w / float(across)
        gone = 0.0 if label != "Crumble" else f / float(n)
        for r in range(rows):
            offset = (bw / 2.0) if r % 2 else 0.0
            for c in range(-1, across + 1):
                left = max(x, x + c * bw + offset)
                right = min(x + w, x + (c + 1) * bw + offset)
                if right - left < 2:
                    continue
                order = ((r * 7 + c * 3) % 10) / 10.0
                fall = 0.0
                if gone > order:
                    fall = min(1.0, (gone - order) * 2.5)
                    if fall >= 1.0:
                        continue
                top = y + r * bh + fall * (h - (r + 1) * bh)
                out.append(Rect(left + 0.5, top + 0.5, right - left - 1, bh - 1, round=1.5,
                                fill=flat.mix(brick, flat.INK, fall * 0.4), stroke=mortar, stroke_width=1))
        if gone == 0.0:
            cx = x + w / 2.0
            out.append(Poly([(cx - 2, y + 2), (cx + 2, y + h * 0.3), (cx - 3, y + h * 0.5), (cx + 1, y + h * 0.75),
                             (cx - 1, y + h - 2)], open=True, stroke=crack, stroke_width=1.5))
        else:
            # rubble piling up along the foot
            for i in range(int(gone * 6)):
                px = x + 3 + (i * 7.3) % max(1.0, w - 6)
                out.append(Ellipse(px - 2.5, y + h - 5, 5, 4, fill=flat.darker(brick, 0.3)))
        return out

    return draw


def _trap(label, f, n, x, y, w, h):
    # Open, the jaws lie half raised, teeth up; shut, they stand and meet.
    t = {"Idle": 0.22, "Shake": 0.18 + 0.1 * (f % 2),
         "Activate": min(1.0, 0.22 + f / 3.0), "Reset": max(0.22, 1.0 - f / 4.0)}[label]
    jitter = (1 if f % 2 else -1) if label == "Shake" else 0
    cx, base = x + w / 2.0 + jitter, y + h - 5
    out = [Ellipse(x + 3, y + h - 10, w - 6, 9, fill=flat.STEEL_DARK, stroke=flat.INK, stroke_width=1),
           Ellipse(cx - 8, y + h - 9, 16, 6, fill=flat.LAMP_RED if label != "Idle" else 0xB04A3A,
                   stroke=flat.INK, stroke_width=0.8)]
    length = 21
    ang = t * math.pi / 2
    for side in (-1, 1):
        hx = cx + side * 2
        dx, dy = side * math.cos(ang), -math.sin(ang)
        ex, ey = hx + dx * length, base + dy * length
        px, py = (-dy, dx) if side < 0 else (dy, -dx)
        teeth = []
        for i in range(4):
            s0 = 0.25 + i * 0.2
            bx, by = hx + dx * length * s0, base + dy * length * s0
            teeth.append(Poly([(bx - dx * 2, by - dy * 2), (bx + dx * 2, by + dy * 2), (bx + px * 4, by + py * 4)],
                              fill=flat.STEEL_LIGHT, stroke=flat.INK, stroke_width=0.5))
        out.extend(teeth)
        out.append(Path([("M", hx, base), ("L", ex, ey)], stroke=flat.STEEL, stroke_width=3))
    out.append(Circle(cx, base, 2.5, fill=flat.STEEL_LIGHT, stroke=flat.INK, stroke_width=1))
    return out


def _gas(label, f, n, x, y, w, h):
    out = flat.cloud(x, y + 4, w, h - 4, flat.GAS, alpha=0.72, puffs=4)
    out += flat.cloud(x + 6, y + 14, w - 12, h - 20, flat.GAS_DARK, alpha=0.5, puffs=3)
    cx, cy = x + w / 2.0, y + h * 0.55
    out += [Circle(cx, cy - 2, 8, fill=0xF0F0E0, stroke=flat.INK, stroke_width=1),
            Rect(cx - 4.5, cy + 3, 9, 6, round=2, fill=0xF0F0E0, stroke=flat.INK, stroke_width=1),
            Circle(cx - 3, cy - 2, 2.2, fill=flat.INK), Circle(cx + 3, cy - 2, 2.2, fill=flat.INK),
            Rect(cx - 2, cy + 5, 1, 3, fill=flat.INK), Rect(cx + 1, cy + 5, 1, 3, fill=flat.INK)]
    return out


def _treasure(label, f, n, x, y, w, h):
    out = [Rect(x + 2, y + 20, w - 4, h - 21, round=3, fill=flat.WOOD, stroke=flat.INK, stroke_width=1.5)]
    out += flat.coin(x + 14, y + 19, 6, 4) + flat.coin(x + 25, y + 18, 6, 4) + flat.coin(x + 35, y + 19, 6, 4)
    out.append(Path([("M", x + 2, y + 22), ("L", x + 2, y + 12), ("Q", x + w / 2.0, y + 2, x + w - 2, y + 12),
                     ("L", x + w - 2, y + 22), ("Z",)], fill=flat.WOOD_LIGHT, stroke=flat.INK, stroke_width=1.5))
    for bx in (x + 9, x + w - 13):
        out.append(Rect(bx, y + 8, 4, h - 10, fill=flat.GOLD, stroke=flat.GOLD_DARK, stroke_width=1))
    out.append(Rect(x + w / 2.0 - 4, y + 22, 8, 9, round=2, fill=flat.GOLD, stroke=flat.GOLD_DARK, stroke_width=1))
    out.append(Circle(x + w / 2.0, y + 26, 1.4, fill=flat.INK))
    spots = ((x + 8, y + 5), (x + w - 7, y + 9), (x + w / 2.0, y + 4))
    sx, sy = spots[(f - 1) % 3]
    out.append(flat.sparkle(sx, sy, 4))
    return out


def _vent(label, f, n, x, y, w, h):
    vertical = h > w
    out = [Rect(x + 0.75, y + 0.75, w - 1.5, h - 1.5, round=3, fill=flat.STEEL_DARK, stroke=flat.INK, stroke_width=1.5)]
    long_side = h if vertical else w
    for i in range(int((long_side - 8) // 6)):
        t = 5 + i * 6
        out.append(Rect(x + 3, y + t, w - 6, 2.5, round=1, fill=0x22262C) if vertical
                   else Rect(x + t, y + 3, 2.5, h - 6, round=1, fill=0x22262C))
    for sx, sy in ((x + 3, y + 3), (x + w - 3, y + h - 3)):
        out.append(Circle(sx, sy, 1.2, fill=flat.STEEL_LIGHT))
    return out


def _guano(label, f, n, x, y, w, h):
    out = []
    for i, (px, pw, ph) in enumerate(((2, 12, 7), (11, 16, 10), (24, 13, 8), (31, 8, 5))):
        out.append(Ellipse(x + px, y + h - ph - 1, pw, ph, fill=0xE8E8DC, stroke=0x8A8A7A, stroke_width=1))
    out.append(Ellipse(x + 15, y + h - 9, 5, 3, fill=flat.WHITE))
    return out


def _torch(label, f, n, x, y, w, h):
    cx = x + w / 2.0
    return [Rect(cx - 2, y + 13, 4, h - 14, round=1.5, fill=flat.WOOD, stroke=flat.WOOD_DARK, stroke_width=1),
            Rect(x + 1, y + h - 10, w - 2, 3, round=1, fill=flat.STEEL_DARK),
            Rect(cx - 4, y + 11, 8, 4, round=1.5, fill=flat.STEEL, stroke=flat.INK, stroke_width=0.8),
            Circle(cx, y + 7, 6.5, fill=flat.FLAME, fill_alpha=0.3)] + flat.flame(cx, y + 13, 10, 12.5)


DRAWERS = {
    "Bat_Res": _bat, "BatBig_Res": _big_bat, "Vampire_Res": _vampire,
    "Gold_Res": _gold, "GoldPile_Res": _gold_pile,
    "LightShaftHorz_Res": _beam, "LightShaftVert_Res": _beam, "LightShaftVert2_Res": _beam,
    "Switch_Res": _switch, "Bridge_Res": _planks(False), "BridgeH_Res": _planks(True),
    "Trap_Res": _trap, "DeadlyGas_Res": _gas, "Treasure_Res": _treasure,
    "VentVertical_Res": _vent, "VentHorizontal_Res": _vent, "Guano_Res": _guano, "Torch_Res": _torch,
}
for _name in LOOKS:
    if _name.startswith("Vault"):
        DRAWERS[_name] = _vault(_name)
    elif "Flimsy" in _name:
        DRAWERS[_name] = _flimsy(_name)


def _object_symbol(pkg, name):
    fill, ink, alpha, labels = LOOKS[name]
    w, h = fp.ROBOT_DRAWING.get(name, fp.SYMBOLS[name])[:2]
    x, y = fp.drawing_origin(name)
    draw = DRAWERS[name]
    # The code sizes each object's box by its art; the art has always measured
    # its box plus the half pixel of an outline round it, and still does.
    if not labels:
        sym = pkg.symbol(name)
        flat.put(sym, flat.guard(x, y, w, h, outline=True))
        flat.put(sym, draw(None, 1, 1, x, y, w, h))
        _names(sym, name, None, x, y, w, h, ink)
        return
    sym = pkg.symbol(name, frames=len(labels), labels={i + 1: label for i, label in enumerate(labels)})
    sym.stop(*range(1, len(labels) + 1))
    for i, label in enumerate(labels):
        # The action's clip: the state drawn frame by frame; with the labelling
        # switch, a bar along its foot fills up, so a screenshot shows how far it ran.
        inner = pkg.symbol("%s__%s" % (name, label or "Drive"), frames=ACTION_FRAMES)
        flat.put(inner, flat.guard(x, y, w, h, outline=True))
        flat.put_held(inner, [draw(label, f, ACTION_FRAMES, x, y, w, h) for f in range(1, ACTION_FRAMES + 1)])
        _names(inner, name, label, x, y, w, h, ink)
        if label_names():
            for f in range(1, ACTION_FRAMES + 1):
                inner.add(Rect(x + 1, y + h - 3, (w - 2) * f / float(ACTION_FRAMES), 2, fill=ink), frames=f)
        sym.add(Use(inner, name="anim"), frames=i + 1)


def _level_icons(pkg):
    x, y = ICON_OFFSET
    for level in range(1, 21):
        sym = pkg.symbol("Level%02d_Res" % level, frames=3,
                         labels={i + 1: state for i, (state, _) in enumerate(ICON_STATES)})
        sym.stop(1, 2, 3)
        fill = STYLE_FILLS[fp.style_of_level(level)]
        for frame, (state, word) in enumerate(ICON_STATES, start=1):
            locked = state == "None"
            colour = 0x707070 if locked else fill
            sym.add(Rect(x, y, ICON_W, ICON_H, round=6, fill=colour, stroke=0x2A1C10, stroke_width=2), frames=frame)
            sym.add(Rect(x + 6, y + 3, ICON_W - 12, 5, round=2, fill=flat.lighter(colour, 0.3)), frames=frame)
            ink = 0xC8C8C8 if locked else 0xFFFFFF
            sym.add(Text("Level", x=x, y=y + 6, w=ICON_W, h=14, size=10, color=ink, align="center",
                         selectable=False), frames=frame)
            sym.add(Text(str(level), x=x, y=y + 18, w=ICON_W, h=30, size=22, color=ink, align="center",
                         bold=True, selectable=False), frames=frame)
            if locked:
                flat.put(sym, flat.padlock(x + ICON_W / 2.0, y + 56, 16), frames=frame)
            elif state == "Down":
                sym.add(Rect(x + 4, y + 4, ICON_W - 8, ICON_H - 8, round=4, stroke=0x40E040, stroke_width=2),
                        frames=frame)
                sym.add(flat.star(x + ICON_W / 2.0, y + 57, 8, fill=flat.GOLD, stroke=flat.GOLD_DARK), frames=frame)
            else:
                sym.add(Poly([(x + 25, y + 51), (x + 25, y + 63), (x + 36, y + 57)], fill=flat.WHITE), frames=frame)
            sym.add(name_tag(word, x=x, y=y + 50, w=ICON_W, h=14, size=9, align="center"), frames=frame)
    box = pkg.symbol("LevelSelectBox_Res")
    box.add(Rect(-SELECT_BOX_W / 2.0, -SELECT_BOX_H / 2.0, SELECT_BOX_W, SELECT_BOX_H, round=5,
                 stroke=0xFFE040, stroke_width=3))
    box.add(Rect(-SELECT_BOX_W / 2.0 + 4, -SELECT_BOX_H / 2.0 + 4, SELECT_BOX_W - 8, SELECT_BOX_H - 8, round=4,
                 stroke=0xFFF6B0, stroke_width=1, stroke_alpha=0.8))


def add_to(pkg):
    """Adds every labyrinth object's and map icon's symbol to the package."""
    for name in sorted(LOOKS):
        _object_symbol(pkg, name)
    _level_icons(pkg)
