"""The minimap's art in the application library: a plate, the level number,
a 5 x 5 grid of cover cells over the place where the code lays the level's
picture (256 x 207 at (26, 29)), and the location marker.

Each cover is placed at its cell's centre and drawn round it, so the marker,
which the code moves onto a cover's position, lands in the middle of the
cell; the marker's tag points right and down and the code mirrors it at the
right and bottom edges, where it then points back into the map. The plate is
a framed panel in the HUD's style; the marker is Zov's red dot.
"""
from demodata import flat
from demodata.art import Circle, Poly, Rect, Text, Use, label_names, name_tag

CELLS = 5
MAP_X, MAP_Y = 26, 29
MAP_W, MAP_H = 256, 207
PLATE_W, PLATE_H = MAP_X * 2 + MAP_W, MAP_Y + MAP_H + 12
CELL_W, CELL_H = MAP_W / CELLS, MAP_H / CELLS


def add_to_library(pkg):
    cover = pkg.symbol("MinimapCell_Art")
    cover.add(Rect(-CELL_W / 2, -CELL_H / 2, CELL_W, CELL_H, fill=0x1A1E26, stroke=0x3A4250, stroke_width=1))

    marker = pkg.symbol("MinimapLocation_Art")
    marker.add(Poly([(0, 0), (14, 6), (6, 14)], fill=0xFFD700, stroke=0x202020))
    marker.add(Circle(0, 0, 5, fill=0xFF4020, stroke=0xFFFFFF))
    marker.add(Text("Zov", x=12, y=10, w=30, h=14, size=9, color=0xFFFFFF, selectable=False))

    art = pkg.symbol("Minimap_Res")
    # The bottom child: the picture goes right above it, under the covers.
    art.add(Rect(0, 0, PLATE_W, PLATE_H, fill=0x2B3440, stroke=0x10161F, stroke_width=2, round=8))
    art.add(Rect(4, 4, PLATE_W - 8, PLATE_H - 8, round=6, stroke=flat.PANEL_LIGHT, stroke_width=1))
    # The frame round the map's picture, and a rivet at each of its corners.
    art.add(Rect(MAP_X - 4, MAP_Y - 4, MAP_W + 8, MAP_H + 8, round=3, fill=0x161B22, stroke=flat.STEEL,
                 stroke_width=2))
    for cx in (MAP_X - 12, MAP_X + MAP_W + 12):
        for cy in (MAP_Y + 6, MAP_Y + MAP_H - 6):
            art.add(Circle(cx, cy, 3, fill=flat.STEEL_LIGHT, stroke=flat.INK, stroke_width=1))
    art.add(Text("Minimap_Res  level" if label_names() else "Level", x=8, y=5, w=150, h=18, size=11,
                 color=0xC8D4E3, selectable=False, align="right" if not label_names() else "left"))
    art.add(Text("0", name="td_levelNum", x=160, y=2, w=60, h=24, size=16, color=0xFFD700, bold=True,
                 selectable=False))
    for row in range(CELLS):
        for column in range(CELLS):
            art.add(Use(cover, name="mc_%d%d" % (row, column), x=MAP_X + (column + 0.5) * CELL_W,
                        y=MAP_Y + (row + 0.5) * CELL_H))
    art.add(Use(marker, name="mc_location", x=MAP_X + CELL_W / 2, y=MAP_Y + CELL_H / 2))
