"""Measures art packages as the runtime does: the bounds of a symbol's
drawing on a frame are the union of its shapes (strokes grown by half their
width, at least half a pixel), its text fields' boxes and its instances'
bounds, transformed by their placement; hidden and transparent parts count.
An instance is measured on the frame it starts on."""
import math
import xml.etree.ElementTree as ET

PRIMITIVES = ("rect", "ellipse", "circle", "poly", "path")


def _f(e, name, default=0.0):
    v = e.get(name)
    return float(v) if v is not None else default


def _frames(e, total):
    spec = e.get("frames")
    if spec is None:
        return 1, total
    if "-" in spec:
        a, b = spec.split("-")
        return int(a), int(b)
    return int(spec), int(spec)


def _unite(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _primitive(p):
    tag = p.tag
    if tag in ("rect", "ellipse"):
        x, y, w, h = _f(p, "x"), _f(p, "y"), _f(p, "w"), _f(p, "h")
        box = (x, y, x + w, y + h)
    elif tag == "circle":
        cx, cy, r = _f(p, "cx"), _f(p, "cy"), _f(p, "r")
        box = (cx - r, cy - r, cx + r, cy + r)
    elif tag == "poly":
        pts = [tuple(map(float, pair.split(","))) for pair in p.get("points").split()]
        box = (min(x for x, _ in pts), min(y for _, y in pts), max(x for x, _ in pts), max(y for _, y in pts))
    else:
        words = p.get("d").split()
        nums = [float(w) for w in words if w not in ("M", "L", "Q", "Z")]
        xs, ys = nums[0::2], nums[1::2]
        box = (min(xs), min(ys), max(xs), max(ys))
    stroked = p.get("stroke") is not None
    filled = p.get("fill") is not None
    if not stroked and not filled:
        return None
    if stroked:
        g = max(_f(p, "strokeWidth", 1.0), 1.0) / 2.0
        grown = (box[0] - g, box[1] - g, box[2] + g, box[3] + g)
        return grown if not filled else _unite(box, grown)
    return box


def _transform(box, e):
    if box is None:
        return None
    x, y = _f(e, "x"), _f(e, "y")
    sx, sy = _f(e, "scaleX", 1.0), _f(e, "scaleY", 1.0)
    a = math.radians(_f(e, "rotation"))
    c, s = math.cos(a), math.sin(a)
    pts = []
    for px, py in ((box[0], box[1]), (box[2], box[1]), (box[0], box[3]), (box[2], box[3])):
        px, py = px * sx, py * sy
        pts.append((x + px * c - py * s, y + px * s + py * c))
    return (min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts))


class Art:
    def __init__(self, path):
        self.root = ET.parse(path).getroot()
        self.symbols = {s.get("name"): s for s in self.root.findall("symbol")}

    def frames(self, name):
        return int(self.symbols[name].get("frames", "1"))

    def frame_of(self, name, frame):
        if frame is None:
            return 1
        try:
            return int(frame)
        except ValueError:
            for label in self.symbols[name].findall("label"):
                if label.get("name") == frame:
                    return int(label.get("frame"))
        raise KeyError(frame)

    def labels(self, name):
        return [(int(l.get("frame")), l.get("name")) for l in self.symbols[name].findall("label")]

    def bounds(self, name, frame=1):
        """(left, top, right, bottom) of the symbol's drawing on the frame, or None."""
        sym = self.symbols[name]
        total = self.frames(name)
        acc = None
        for e in sym:
            if e.tag in ("label", "stop"):
                continue
            first, last = _frames(e, total)
            if not first <= frame <= last:
                continue
            acc = _unite(acc, self._element(e))
        return acc

    def _element(self, e):
        if e.tag in PRIMITIVES:
            return _primitive(e)
        if e.tag == "shape":
            inner = None
            for p in e:
                inner = _unite(inner, _primitive(p))
            return _transform(inner, e)
        if e.tag == "text":
            return _transform((0, 0, _f(e, "w"), _f(e, "h")), e)
        if e.tag == "use":
            sym = e.get("symbol")
            return _transform(self.bounds(sym, self.frame_of(sym, e.get("frame"))), e)
        return None  # buttons and bitmaps do not occur in the measured art
