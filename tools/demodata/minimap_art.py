"""The minimap's art in the application library: a plate, the level number,
a 5 x 5 grid of cover cells over the place where the code lays the level's
picture (256 x 207 at (26, 29)), and the location marker.

Each cover is placed at its cell's centre and drawn round it, so the marker,
which the code moves onto a cover's position, lands in the middle of the
cell; the marker's tag points right and down and the code mirrors it at the
right and bottom edges, where it then points back into the map.
"""
from demodata.art import Circle, Poly, Rect, Text, Use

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
    art.add(Text("Minimap_Res  level", x=8, y=5, w=150, h=18, size=11, color=0xC8D4E3, selectable=False))
    art.add(Text("0", name="td_levelNum", x=160, y=2, w=60, h=24, size=16, color=0xFFD700, bold=True,
                 selectable=False))
    for row in range(CELLS):
        for column in range(CELLS):
            art.add(Use(cover, name="mc_%d%d" % (row, column), x=MAP_X + (column + 0.5) * CELL_W,
                        y=MAP_Y + (row + 0.5) * CELL_H))
    art.add(Use(marker, name="mc_location", x=MAP_X + CELL_W / 2, y=MAP_Y + CELL_H / 2))
