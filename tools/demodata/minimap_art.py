"""The minimap's art in the application library: a plate, the level number,
a 5 x 5 grid of cover cells over the place where the code lays the level's
picture (256 x 207 at (26, 29)), and the location marker.

Each cover is placed at its cell's centre and drawn round it, so the marker,
which the code moves onto a cover's position, lands in the middle of the
cell; the marker's tag points right and down and the code mirrors it at the
right and bottom edges, where it then points back into the map. The plate is
a framed panel in the HUD's style, all of it one shape, the art's bottom
child: the code lays the picture right above that, so nothing of the plate
lies over it. The marker is Zov's red dot, with no words: the HUD shows the
minimap at half size, and the code mirrors the marker.
"""
from demodata import flat
from demodata.art import Circle, Poly, Rect, Shape, Text, Use, label_names

CELLS = 5
MAP_X, MAP_Y = 26, 29
MAP_W, MAP_H = 256, 207
PLATE_W, PLATE_H = MAP_X * 2 + MAP_W, MAP_Y + MAP_H + 12
CELL_W, CELL_H = MAP_W / CELLS, MAP_H / CELLS


def add_to_library(pkg):
    cover = pkg.symbol("MinimapCell_Art")
    cover.add(Rect(-CELL_W / 2, -CELL_H / 2, CELL_W, CELL_H, fill=0x1A1E26, stroke=0x3A4250, stroke_width=1))

    marker = pkg.symbol("MinimapLocation_Art")
    marker.add(Poly([(0, 0), (16, 7), (7, 16)], fill=0xFFD700, stroke=0x202020, stroke_width=1.5))
    marker.add(Circle(0, 0, 7, fill=0xFF4020, stroke=0xFFFFFF, stroke_width=2))

    art = pkg.symbol("Minimap_Res")
    # The plate, its bevel, the frame round the map's picture and a rivet at
    # each of the frame's corners, as the one bottom child.
    plate = [Rect(0, 0, PLATE_W, PLATE_H, fill=0x2B3440, stroke=0x10161F, stroke_width=2, round=8),
             Rect(4, 4, PLATE_W - 8, PLATE_H - 8, round=6, stroke=flat.PANEL_LIGHT, stroke_width=1),
             Rect(MAP_X - 4, MAP_Y - 4, MAP_W + 8, MAP_H + 8, round=3, fill=0x161B22, stroke=flat.STEEL,
                  stroke_width=2)]
    for cx in (MAP_X - 12, MAP_X + MAP_W + 12):
        for cy in (MAP_Y + 6, MAP_Y + MAP_H - 6):
            plate.append(Circle(cx, cy, 3, fill=flat.STEEL_LIGHT, stroke=flat.INK, stroke_width=1))
    art.add(Shape(plate))
    art.add(Text("Minimap_Res  level" if label_names() else "Level", x=8, y=5, w=150, h=18, size=11,
                 color=0xC8D4E3, selectable=False, align="right" if not label_names() else "left"))
    art.add(Text("0", name="td_levelNum", x=160, y=2, w=60, h=24, size=16, color=0xFFD700, bold=True,
                 selectable=False))
    for row in range(CELLS):
        for column in range(CELLS):
            art.add(Use(cover, name="mc_%d%d" % (row, column), x=MAP_X + (column + 0.5) * CELL_W,
                        y=MAP_Y + (row + 0.5) * CELL_H))
    art.add(Use(marker, name="mc_location", x=MAP_X + CELL_W / 2, y=MAP_Y + CELL_H / 2))
