"""Atoms and small molecules drawn as a chemistry set draws them: each atom a
disc in its element's colour (hydrogen white, carbon dark grey, oxygen red)
with its letter on it. The minigames of both the molecule recipes and the
respiration game use these symbols; the helpers here draw atoms into any
symbol.

The discs and letters stand directly in the symbol, so a press on an atom
lands on a shape whose parent is the atom's art.
"""
from demodata.art import Circle, Rect, Text

ELEMENTS = {
    # letter: (fill, outline, letter colour)
    "H": (0xF4F4F4, 0x8A8A8A, 0x202020),
    "C": (0x3C3C3C, 0x111111, 0xFFFFFF),
    "O": (0xD8312B, 0x7A1010, 0xFFFFFF),
}


def atom(sym, element, cx, cy, r=14, frames=None, alpha=1, size=None):
    """One atom; `size` sets the letter for art that the code shows scaled up."""
    fill, outline, letter = ELEMENTS[element]
    sym.add(Circle(cx, cy, r, fill=fill, fill_alpha=alpha, stroke=outline, stroke_width=2 if r > 6 else 1),
            frames=frames)
    size = size or max(8, int(r * 1.3))
    sym.add(Text(element, x=cx - r, y=cy - size * 0.75, w=2 * r, h=size * 1.5, size=size, color=letter,
                 bold=True, align="center", selectable=False), frames=frames)


def bond(sym, x1, y1, x2, y2, width=5, frames=None, double=False):
    """A bond as a thin grey bar between two atom centres (axis-aligned or diagonal)."""
    from demodata.art import Poly
    import math
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length, dx / length
    offsets = (-width, width) if double else (0,)
    for o in offsets:
        ox, oy = nx * o * 0.8, ny * o * 0.8
        h = width / 2.0
        pts = [(x1 + ox + nx * h, y1 + oy + ny * h), (x2 + ox + nx * h, y2 + oy + ny * h),
               (x2 + ox - nx * h, y2 + oy - ny * h), (x1 + ox - nx * h, y1 + oy - ny * h)]
        sym.add(Poly(pts, fill=0x9A9A9A, stroke=0x555555, stroke_width=1), frames=frames)


def glow(sym, cx, cy, r, color, frames=None):
    for k, a in ((1.9, 0.15), (1.5, 0.25)):
        sym.add(Circle(cx, cy, r * k, fill=color, fill_alpha=a), frames=frames)


def add_to_library(pkg):
    # A free oxygen atom, centred on its origin, with a soft glow round it.
    o = pkg.symbol("OGlow_Res")
    glow(o, 0, 0, 14, 0xFF6A50)
    atom(o, "O", 0, 0, 14)

    # An oxygen molecule O=O, centred on its origin: the respiration game's
    # shot and the by-product of a carbon dioxide broken apart.
    o2 = pkg.symbol("O2Gas_Res")
    glow(o2, 0, 0, 16, 0xFF9080)
    bond(o2, -12, 0, 12, 0, width=4, double=True)
    atom(o2, "O", -12, 0, 12)
    atom(o2, "O", 12, 0, 12)
