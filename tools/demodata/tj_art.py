"""TJ as he looks everywhere: the cutscenes' cast clip and the HUD's portrait
draw him from these colours and this head, so the boy in the corner of the
map is the boy in the cutscenes: a light blue cap with a dark brim, black
hair under it, a blue shirt with a light stripe.

Sizes are given for the cast clip's head (radius 34) and scale with the
radius, so the portrait's small head is the same drawing.
"""
from demodata.art import Circle, Path, Rect

SHIRT = 0x2E86C1
STRIPE = 0xAED6F1
SKIN = 0xE0AC69
HAIR = 0x222222
CAP = STRIPE
BRIM = 0x1B4F72
EYES = 0x1B1B1B
OUTLINE = 0x000000

_R = 34.0  # the cast clip's head radius, the unit of the sizes below


def _line(r, width):
    return max(1.0, width * r / _R)


def head(cx, cy, r):
    """His head without the face: skin, the hair under the cap, the cap with
    its brim to the front (+x, the way the cast clip's art faces)."""
    k = r / _R
    return [
        Circle(cx, cy, r, fill=SKIN, stroke=OUTLINE, stroke_width=_line(r, 2)),
        Path([("M", cx - r, cy - 2 * k), ("Q", cx, cy - r * 1.9, cx + r, cy - 2 * k),
              ("Q", cx, cy - r * 0.9, cx - r, cy - 2 * k), ("Z",)], fill=HAIR),
        # The cap sits above the eyes, so the hair shows at his temples.
        Path([("M", cx - r, cy - 12 * k), ("Q", cx, cy - r * 2.1, cx + r, cy - 12 * k), ("Z",)], fill=CAP,
             stroke=BRIM, stroke_width=_line(r, 2)),
        Rect(cx, cy - 19 * k, r + 22 * k, 8 * k, round=4 * k, fill=BRIM),
    ]


def face(cx, cy, r):
    """His everyday face, as the cast clip's idle pose draws it: two dark eyes
    and a smile."""
    k = r / _R
    mouth = cy + 14 * k
    return [
        Circle(cx - 13 * k, cy - 6 * k, 4 * k, fill=EYES),
        Circle(cx + 13 * k, cy - 6 * k, 4 * k, fill=EYES),
        Path([("M", cx - 14 * k, mouth - 2 * k), ("Q", cx, mouth + 12 * k, cx + 14 * k, mouth - 2 * k)], stroke=OUTLINE,
             stroke_width=_line(r, 3)),
    ]


def portrait(x, y, w, h):
    """Head and shoulders filling the box (x, y, w, h)."""
    cx = x + w / 2.0
    r = min(w * 0.29, h * 0.32)
    cy = y + r * 1.12 + 1
    shoulders = cy + r * 0.92
    bottom = y + h - 0.75
    half = w * 0.42
    return [
        Path([("M", cx - half, bottom), ("L", cx - half, shoulders + r * 0.5),
              ("Q", cx - half, shoulders, cx - r * 0.5, shoulders), ("L", cx + r * 0.5, shoulders),
              ("Q", cx + half, shoulders, cx + half, shoulders + r * 0.5), ("L", cx + half, bottom), ("Z",)],
             fill=SHIRT, stroke=OUTLINE, stroke_width=1.5),
        Rect(cx - half + 2, shoulders + r * 0.55, 2 * half - 4, max(2.0, r * 0.2), fill=STRIPE),
        Rect(cx - r * 0.26, cy + r * 0.8, r * 0.52, shoulders - cy - r * 0.8 + 1, fill=SKIN),
    ] + head(cx, cy, r) + face(cx, cy, r)
