"""Placeholder art of the labyrinth objects and the level-select map, added
to the application library: for each symbol a box of the object's size,
placed where the object's box lies, showing the object's name and, on each
labelled frame, the state that frame stands for. A screenshot then tells
what stands where and what it is doing."""
from demodata.art import Rect, Text, Use

from . import footprints as fp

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
        sym.add(Text(text, x=x + 1, y=y + (h - across - 4) / 2.0, w=w - 2, h=across + 4, size=across,
                     color=colour, align="center", selectable=False), frames=frames)
    elif upright is not None:
        # Turned a quarter left: the field's box then spans its height to the right of
        # its position and its width upwards.
        sym.add(Text(text, x=x + (w - upright - 4) / 2.0, y=y + h - 1, w=h - 2, h=upright + 4, size=upright,
                     color=colour, align="center", selectable=False, rotation=-90), frames=frames)


# Frames of each action's own clip: the objects go to a label and let the
# clip there play (and watch it reach its end when the action plays once).
ACTION_FRAMES = 6


def _action_face(sym, name, label, x, y, w, h, fill, alpha, ink, frames=None):
    sym.add(Rect(x, y, w, h, fill=fill, fill_alpha=alpha, stroke=0x101010, stroke_width=1), frames=frames)
    if label is None:
        _caption(sym, _short(name), x, y, w, h, ink, frames=frames)
    elif h >= 30 and w >= 24:
        _caption(sym, _short(name), x, y, w, h / 2.0, ink, frames=frames)
        _caption(sym, label or "Drive", x, y + h / 2.0, w, h / 2.0, ink, frames=frames)
    else:
        _caption(sym, "%s %s" % (_short(name), label), x, y, w, h, ink, frames=frames)


def _object_symbol(pkg, name):
    fill, ink, alpha, labels = LOOKS[name]
    w, h = fp.ROBOT_DRAWING.get(name, fp.SYMBOLS[name])[:2]
    x, y = fp.drawing_origin(name)
    if not labels:
        _action_face(pkg.symbol(name), name, None, x, y, w, h, fill, alpha, ink)
        return
    sym = pkg.symbol(name, frames=len(labels), labels={i + 1: label for i, label in enumerate(labels)})
    sym.stop(*range(1, len(labels) + 1))
    for i, label in enumerate(labels):
        # The action's clip: the box with a bar along its foot that fills up
        # frame by frame, so a screenshot shows which action runs and how far.
        inner = pkg.symbol("%s__%s" % (name, label or "Drive"), frames=ACTION_FRAMES)
        _action_face(inner, name, label, x, y, w, h, fill, alpha, ink)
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
            colour = 0x707070 if state == "None" else fill
            sym.add(Rect(x, y, ICON_W, ICON_H, round=6, fill=colour, stroke=0x2A1C10, stroke_width=2), frames=frame)
            if state == "Down":
                sym.add(Rect(x + 4, y + 4, ICON_W - 8, ICON_H - 8, round=4, stroke=0x40E040, stroke_width=2),
                        frames=frame)
            sym.add(Text("Level", x=x, y=y + 4, w=ICON_W, h=14, size=10, color=0xFFFFFF, align="center",
                         selectable=False), frames=frame)
            sym.add(Text(str(level), x=x, y=y + 18, w=ICON_W, h=30, size=22, color=0xFFFFFF, align="center",
                         bold=True, selectable=False), frames=frame)
            sym.add(Text(word, x=x, y=y + 50, w=ICON_W, h=14, size=10, color=0xFFFFFF, align="center",
                         selectable=False), frames=frame)
    box = pkg.symbol("LevelSelectBox_Res")
    box.add(Rect(-SELECT_BOX_W / 2.0, -SELECT_BOX_H / 2.0, SELECT_BOX_W, SELECT_BOX_H, round=5,
                 stroke=0xFFE040, stroke_width=3))


def add_to(pkg):
    """Adds every labyrinth object's and map icon's symbol to the package."""
    for name in sorted(LOOKS):
        _object_symbol(pkg, name)
    _level_icons(pkg)
