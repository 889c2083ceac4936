"""The level-select map: twenty level icons along a winding road over a
landscape that changes with the art style of the levels it passes."""
from . import footprints as fp
from .layout import LevelObject, OBJ

MAP_W, MAP_H = 700, 600
# The map scales icon positions by this factor and then lowers them by 10.
LEVEL_ICON_SCALAR = 1.367
COLUMNS_X = (90, 220, 350, 480, 610)
ROWS_Y = (105, 245, 385, 525)

STYLE_COLOURS = {
    fp.ROCK: (148, 124, 92),
    fp.LAVA: (170, 62, 34),
    fp.CASTLE: (92, 100, 132),
}


def icon_places():
    """Display position of each level's icon, levels 1 to 20, a snake from
    the top left: left to right, then back, row after row."""
    places = []
    for row, y in enumerate(ROWS_Y):
        xs = COLUMNS_X if row % 2 == 0 else tuple(reversed(COLUMNS_X))
        places.extend((x, y) for x in xs)
    return places


def icon_objects():
    objects = []
    for level, (dx, dy) in enumerate(icon_places(), start=1):
        # File positions are in the map's own units: the icon scales them up.
        fx = round(dx / LEVEL_ICON_SCALAR, 3)
        fy = round((dy - 10) / LEVEL_ICON_SCALAR, 3)
        objects.append(LevelObject("LevelIcon", OBJ + "LevelIcon", fx, fy, [("levelId", str(level))]))
    return objects


def _rect(img, rect, colour):
    x0, y0, x1, y1 = (max(0, rect[0]), max(0, rect[1]), min(MAP_W, rect[2]), min(MAP_H, rect[3]))
    if x0 >= x1:
        return
    run = bytes(colour) * (x1 - x0)
    for y in range(y0, y1):
        a = (y * MAP_W + x0) * 3
        img[a:a + len(run)] = run


def _disc(img, cx, cy, radius, colour):
    for y in range(cy - radius, cy + radius + 1):
        dy = y - cy
        half = int((radius * radius - dy * dy) ** 0.5)
        _rect(img, (cx - half, y, cx + half + 1, y + 1), colour)


def map_pixels():
    """RGB rows of the map's art: parchment ground, the road and a plate
    under every icon in the colour of its level's style."""
    img = bytearray(bytes((214, 196, 152)) * (MAP_W * MAP_H))
    # A faint grid, like an old survey.
    for x in range(0, MAP_W, 50):
        _rect(img, (x, 0, x + 1, MAP_H), (196, 176, 132))
    for y in range(0, MAP_H, 50):
        _rect(img, (0, y, MAP_W, y + 1), (196, 176, 132))
    places = [(x, y - 10) for x, y in icon_places()]  # the icons are drawn centred 10 pixels above their position
    for (ax, ay), (bx, by) in zip(places, places[1:]):
        x0, x1 = min(ax, bx), max(ax, bx)
        y0, y1 = min(ay, by), max(ay, by)
        _rect(img, (x0 - 7, y0 - 7, x1 + 8, y1 + 8), (120, 92, 60))
        _rect(img, (x0 - 3, y0 - 3, x1 + 4, y1 + 4), (236, 220, 170))
    for level, (x, y) in enumerate(places, start=1):
        colour = STYLE_COLOURS[fp.style_of_level(level)]
        _disc(img, x, y, 50, (90, 70, 50))
        _disc(img, x, y, 46, colour)
    return bytes(img)
