"""Pictures of a level, drawn from its 8-pixel block grid: the collision
bitmap, the background art, the parallax art and the minimap picture.

Everything is painted a row slice at a time from small repeated textures, so
the pictures come out quickly in plain Python.
"""
import math

from . import footprints as fp
from . import maze as mz
from .rng import Rng

TILE = 64


def _clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v)


def _tile(pixel):
    """A 64 x 64 RGB tile from pixel(x, y) -> (r, g, b)."""
    out = bytearray()
    for y in range(TILE):
        for x in range(TILE):
            r, g, b = pixel(x, y)
            out += bytes((_clamp(r), _clamp(g), _clamp(b)))
    return bytes(out)


def _noise(seed):
    rng = Rng(seed)
    return [rng.unit() * 2 - 1 for _ in range(TILE * TILE)]


def _blocks_pattern(x, y, bw, bh, stagger, mortar):
    """Which block of a wall pattern a pixel lies in, and whether it is mortar."""
    row = y // bh
    xs = x + (bw // 2 if stagger and row % 2 else 0)
    col = (xs // bw) % (TILE // bw)
    is_mortar = (y % bh) < mortar or (xs % bw) < mortar
    return row, col, is_mortar


def _textures(style):
    n1, n2 = _noise(11), _noise(23)
    per_block = _noise(37)

    def jitter(x, y, amount, field=n1):
        return field[(y % TILE) * TILE + (x % TILE)] * amount

    if style == fp.LAVA:
        def floor(x, y):
            j = jitter(x, y, 9)
            return 50 + j, 40 + j, 38 + j

        def wall(x, y):
            vein = math.sin(x * 0.19 + 3 * math.sin(y * 0.11)) + 0.35 * n2[y * TILE + x]
            if vein > 0.93:
                return 245, 120 + jitter(x, y, 40), 30
            j = jitter(x, y, 10)
            return 58 + j, 30 + j, 26 + j

        def deep(x, y):
            w = math.sin(x * 0.2 + math.sin(y * 0.3) * 2) * 0.5 + 0.5
            return 200 + 55 * w, 70 + 80 * w + jitter(x, y, 15, n2), 10
        chasm = (250, 130, 20)
    elif style == fp.CASTLE:
        def floor(x, y):
            row, col, groove = _blocks_pattern(x, y, 32, 32, False, 2)
            if groove:
                return 62, 64, 72
            k = per_block[(row % 2) * 2 + col] * 12
            j = jitter(x, y, 6) + k
            return 108 + j, 112 + j, 122 + j

        def wall(x, y):
            row, col, mortar = _blocks_pattern(x, y, 16, 8, True, 1)
            if mortar:
                return 96, 88, 80
            k = per_block[(row * 7 + col) % len(per_block)] * 16
            j = jitter(x, y, 6) + k
            return 146 + j, 64 + j * 0.5, 50 + j * 0.4

        def deep(x, y):
            star = n2[y * TILE + x] > 0.985
            if star:
                return 240, 240, 255
            return 10, 12, 34 + y * 0.3
        chasm = (10, 10, 26)
    else:
        def floor(x, y):
            j = jitter(x, y, 10)
            pebble = n2[y * TILE + x] > 0.9
            d = -22 if pebble else 0
            return 124 + j + d, 102 + j + d, 76 + j + d

        def wall(x, y):
            row, col, mortar = _blocks_pattern(x, y, 32, 16, True, 2)
            if mortar:
                return 58, 54, 50
            k = per_block[(row * 5 + col) % len(per_block)] * 14
            j = jitter(x, y, 7) + k
            return 118 + j, 114 + j, 108 + j

        def deep(x, y):
            j = jitter(x, y, 6, n2)
            return 18 + j, 16 + j, 22 + j
        chasm = (14, 12, 16)
    return {"floor": _tile(floor), "wall": _tile(wall), "deep": _tile(deep), "chasm": chasm}


_TEXTURE_CACHE = {}


def textures(style):
    if style not in _TEXTURE_CACHE:
        _TEXTURE_CACHE[style] = _textures(style)
    return _TEXTURE_CACHE[style]


def _wide_rows(tile, width):
    """The tile's rows repeated across the whole picture width."""
    reps = width // TILE + 1
    stride = TILE * 3
    return [(tile[r * stride:(r + 1) * stride] * reps)[: width * 3] for r in range(TILE)]


def _runs(row):
    """[(start, end, free)] runs of equal blocks in a block row."""
    runs = []
    start = 0
    for i in range(1, len(row) + 1):
        if i == len(row) or row[i] != row[start]:
            runs.append((start, i, row[start]))
            start = i
    return runs


def collision_pixels(grid):
    """RGB rows of the collision bitmap: black where the robot may drive, white walls."""
    w = mz.LEVEL_W
    out = bytearray()
    white, black = b"\xff\xff\xff", b"\x00\x00\x00"
    for row in grid:
        line = b"".join((black if free else white) * mz.BLOCK for free in row)
        out += line * mz.BLOCK
    assert len(out) == w * mz.LEVEL_H * 3
    return bytes(out)


def _shade(img, width, rect, table):
    x0, y0, x1, y1 = rect
    x0, x1 = max(0, x0), min(width, x1)
    if x0 >= x1:
        return
    for y in range(max(0, y0), y1):
        a = (y * width + x0) * 3
        b = (y * width + x1) * 3
        img[a:b] = bytes(img[a:b]).translate(table)


def _fill(img, width, rect, colour):
    x0, y0, x1, y1 = rect
    x0, x1 = max(0, x0), min(width, x1)
    if x0 >= x1:
        return
    run = bytes(colour) * (x1 - x0)
    for y in range(max(0, y0), y1):
        a = (y * width + x0) * 3
        img[a:a + len(run)] = run


DARKER = bytes(int(v * 0.55) for v in range(256))
LIGHTER = bytes(min(255, int(v * 1.25 + 12)) for v in range(256))


def background_pixels(grid, style, segments, gaps):
    """RGB rows of a level's main art: textured floor and walls with lit top
    edges and cast shadows, and the chasms that the bridges span."""
    w, h = mz.LEVEL_W, mz.LEVEL_H
    tex = textures(style)
    floor_rows = _wide_rows(tex["floor"], w)
    wall_rows = _wide_rows(tex["wall"], w)
    img = bytearray(w * h * 3)
    for by, row in enumerate(grid):
        runs = _runs(row)
        for y in range(by * mz.BLOCK, (by + 1) * mz.BLOCK):
            fr, wr = floor_rows[y % TILE], wall_rows[y % TILE]
            parts = [(fr if free else wr)[s * mz.BLOCK * 3:e * mz.BLOCK * 3] for s, e, free in runs]
            img[y * w * 3:(y + 1) * w * 3] = b"".join(parts)
    for direction, (x1, y1), (x2, y2) in segments:
        if direction == "Ceiling":  # wall above the floor: shadow on the floor, dark lip
            _shade(img, w, (x1, y1, x2, y1 + 5), DARKER)
        elif direction == "Floor":  # floor above the wall: lit top of the wall
            _shade(img, w, (x1, y1, x2, y1 + 3), LIGHTER)
        elif direction == "LeftWall":  # wall to the left of the floor
            _shade(img, w, (x1, y1, x1 + 3, y2), DARKER)
        else:
            _shade(img, w, (x1 - 3, y1, x1, y2), DARKER)
    for rect in gaps:
        _fill(img, w, rect, tex["chasm"])
        x0, y0, x1, y1 = rect
        _fill(img, w, (x0, y0, x1, y0 + 2), (0, 0, 0))
    return bytes(img)


def with_alpha(rgb, width, height, holes=()):
    """RGBA rows from RGB rows, see-through inside the hole rectangles."""
    rgba = bytearray(width * height * 4)
    rgba[0::4] = rgb[0::3]
    rgba[1::4] = rgb[1::3]
    rgba[2::4] = rgb[2::3]
    rgba[3::4] = b"\xff" * (width * height)
    for x0, y0, x1, y1 in holes:
        for y in range(y0, y1):
            a = (y * width + x0) * 4 + 3
            rgba[a:a + (x1 - x0) * 4:4] = bytes(x1 - x0)
    return bytes(rgba)


def parallax_pixels(style, width=mz.LEVEL_W, height=mz.LEVEL_H):
    """RGB rows of the far layer seen through the chasms: molten rock, a starry
    night or the dark depths."""
    rows = _wide_rows(textures(style)["deep"], width)
    return b"".join(rows[y % TILE] for y in range(height))


MINIMAP_W, MINIMAP_H = 256, 192
SCALE = mz.LEVEL_W // MINIMAP_W


def minimap_pixels(grid, start, vault):
    """RGB rows of the minimap picture: pale corridors on dark rock, a green
    mark at the robot's start and a gold one at the vault."""
    floor, wall = b"\xd8\xcc\xa8", b"\x3a\x32\x2c"
    out = bytearray()
    for my in range(MINIMAP_H):
        row = grid[(my * SCALE + SCALE // 2) // mz.BLOCK]
        out += b"".join(floor if row[(mx * SCALE + SCALE // 2) // mz.BLOCK] else wall for mx in range(MINIMAP_W))

    def mark(point, colour):
        px, py = point[0] // SCALE, point[1] // SCALE
        for y in range(max(0, py - 3), min(MINIMAP_H, py + 4)):
            for x in range(max(0, px - 3), min(MINIMAP_W, px + 4)):
                out[(y * MINIMAP_W + x) * 3:(y * MINIMAP_W + x) * 3 + 3] = colour
    mark(start, b"\x30\xc0\x40")
    mark(vault, b"\xf0\xc0\x20")
    return bytes(out)
