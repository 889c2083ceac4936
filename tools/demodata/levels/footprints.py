"""What each level object looks like to the level layout.

The art symbols of the labyrinth objects are placeholders drawn by the art
step; the layout puts objects so that their boxes sit well in the 64-pixel
corridors, which needs the size of each placeholder. This table is the one
place both sides read: (width, height) of the symbol's drawing and the box
offset the game applies to it (the drawing's top-left relative to the
object's position, as the object classes set it).
"""

# symbol: (width, height, offset x, offset y)
SYMBOLS = {
    "Vehicle_Res": (29, 26, -15, -32),
    "ZovCape_Res": (29, 26, -15, -32),
    "Bat_Res": (28, 28, -14, -14),
    "BatBig_Res": (56, 40, -14, -20),
    "Vampire_Res": (48, 64, -12, -16),
    "Gold_Res": (28, 22, -14, -11),
    "GoldPile_Res": (30, 30, -15, -30),
    "VaultV_Res": (30, 140, -15, -70),
    "VaultVLava_Res": (30, 140, -15, -70),
    "VaultVCastle_Res": (16, 186, -8, -93),
    "VaultH_Res": (82, 62, -41, -31),
    "VaultHLava_Res": (82, 62, -41, -31),
    "VaultHCastle_Res": (48, 100, -24, -50),
    "LightShaftHorz_Res": (62, 106, -31, -53),
    "LightShaftVert_Res": (64, 106, -32, -53),
    "LightShaftVert2_Res": (38, 72, -19, -36),
    "Switch_Res": (44, 38, -22, -19),
    "Bridge_Res": (30, 100, -15, -50),
    "BridgeH_Res": (50, 60, -25, -30),
    "VertFlimsyWall_Res": (24, 80, -12, -68),
    "VertFlimsyWallLava_Res": (24, 80, -12, -68),
    "HorzFlimsyWall_Res": (64, 36, -32, -26),
    "HorzFlimsyWallLava_Res": (64, 36, -32, -26),
    "Trap_Res": (56, 30, -28, -30),
    "DeadlyGas_Res": (56, 56, -28, -56),
    "Treasure_Res": (48, 44, -24, -38),
    "VentVertical_Res": (16, 64, 0, 0),
    "VentHorizontal_Res": (64, 16, 0, 0),
    "Guano_Res": (40, 16, 0, 0),
    "Torch_Res": (14, 30, -7, -30),
}

# The two invisible trigger zones have fixed boxes at their position.
HELP_TRIGGER_SIZE = 50
RESPIRATION_TRIGGER_SIZE = 100

ROCK, LAVA, CASTLE = "rock", "lava", "castle"


def style_of_level(level):
    """Art style of a level: the bands the vaults and flimsy walls follow."""
    if 8 <= level <= 10:
        return LAVA
    if 16 <= level <= 19:
        return CASTLE
    return ROCK


def vault_symbol(level, vertical):
    style = style_of_level(level)
    suffix = {ROCK: "", LAVA: "Lava", CASTLE: "Castle"}[style]
    return ("VaultV" if vertical else "VaultH") + suffix + "_Res"


def flimsy_symbol(level, vertical):
    style = style_of_level(level)
    if vertical:
        return "VertFlimsyWallLava_Res" if style == LAVA else "VertFlimsyWall_Res"
    return "HorzFlimsyWall_Res" if style == ROCK else "HorzFlimsyWallLava_Res"


def box(symbol, x, y):
    """(left, top, right, bottom) of the object's box at position (x, y)."""
    w, h, ox, oy = SYMBOLS[symbol]
    return x + ox, y + oy, x + ox + w, y + oy + h


def drawing_origin(symbol):
    """Top-left of the symbol's drawing relative to the object's position.

    The drawing covers the object's box, except for the two objects whose box
    the game shrinks after the art is in: the vampire (the lower middle of its
    drawing) and the big bat (28 pixels narrower than its drawing)."""
    w, h, ox, oy = SYMBOLS[symbol]
    if symbol == "Vampire_Res":
        return -w // 2, -h // 2
    if symbol == "BatBig_Res":
        return ox - 14, oy
    if symbol in ROBOT_DRAWING:
        return ROBOT_DRAWING[symbol][2:]
    return ox, oy


# The robot's box is fixed in code, so its drawing may be larger: large enough
# to carry a readable name and state. (width, height, left, top)
ROBOT_DRAWING = {
    "Vehicle_Res": (44, 36, -22, -37),
    "ZovCape_Res": (44, 36, -22, -37),
}
