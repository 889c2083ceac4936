"""Builds art packages: symbols with frames, labels, stops and placed elements,
written in the game's art format (see docs/art-format.md), plus a small PNG
writer for the pictures that packages show.

A package is made in Python and written in one go:

    pkg = Package("data/m1a/levels/objects/Thing.art", main="Thing_Main")
    sym = pkg.symbol("Thing_Res", frames=20, labels={1: "Idle", 11: "Run"})
    sym.placeholder(80, 60, fill=0x3366AA)        # a box naming the symbol
    pkg.action_clip("Bat_Res", [("Fly", 6), ("Death", 4)], 40, 30)  # label -> playing inner clip
    sym.add(Use("Wheel_Res", name="wheel", x=10, y=40), frames=(11, 20))
    sym.stop(10)
    pkg.write(out_dir)

Placeholders stand in for drawings still to come: a plain box of the size the
code reads. With the labelling switch on (`set_label_names(True)`, the
generator's --label-names) they also print the symbol's name and, over each
labelled run of frames, the label, and every `name_tag` prints its text, so
that a screenshot tells which part is which and in which state; by default
the art shows only what a player reads.

Every package written records the texts it draws; `write_text_list` puts the
list beside the art. Output is deterministic: same calls, same bytes.
"""
import os
import struct
import zlib
from xml.sax.saxutils import escape, quoteattr

FORMAT_VERSION = 1
EXTENSION = ".art"
TEXT_LIST = "art-texts.txt"

_label_names = False
_drawn_texts = {}  # package url -> the texts its art draws, in drawing order


def set_label_names(on):
    """Whether the art prints symbol, instance and frame-label names."""
    global _label_names
    _label_names = bool(on)


def label_names():
    return _label_names


def name_tag(text, x=0, y=0, w=100, h=14, size=9, color=0xFFFFFF, align="left", **more):
    """A text naming a part for whoever checks the art contract: a text field
    with the labelling switch on, None (nothing to add) without it. It is drawn
    unmirrored, so that it reads forwards on a figure the code turns round."""
    if not _label_names:
        return None
    return Text(text, x=x, y=y, w=w, h=h, size=size, color=color, align=align, selectable=False,
                unmirrored=True, **more)


def _num(v):
    if isinstance(v, bool):
        raise TypeError("a number is wanted, not a flag")
    if isinstance(v, int):
        return str(v)
    if float(v).is_integer():
        return str(int(v))
    return format(float(v), ".10g")


def _color(rgb):
    return "#%06X" % (int(rgb) & 0xFFFFFF)


def _flag(b):
    return "1" if b else "0"


class _Attrs:
    """Attributes in the order they are added, skipping defaults."""

    def __init__(self):
        self.items = []

    def add(self, name, value, default=None, fmt=str):
        if value is None or value == default:
            return self
        self.items.append((name, fmt(value)))
        return self

    def text(self):
        return "".join(" %s=%s" % (k, quoteattr(v)) for k, v in self.items)


class Placement:
    """Instance name and transform shared by every placed element."""

    def __init__(self, name="", x=0, y=0, scale_x=1, scale_y=1, rotation=0, alpha=1, visible=True,
                 tint=None, tint_amount=1):
        self.name = name
        self.x, self.y = x, y
        self.scale_x, self.scale_y = scale_x, scale_y
        self.rotation = rotation
        self.alpha = alpha
        self.visible = visible
        self.tint = tint
        self.tint_amount = tint_amount

    def attrs(self, a):
        a.add("name", self.name, "")
        a.add("x", self.x, 0, _num).add("y", self.y, 0, _num)
        a.add("scaleX", self.scale_x, 1, _num).add("scaleY", self.scale_y, 1, _num)
        a.add("rotation", self.rotation, 0, _num).add("alpha", self.alpha, 1, _num)
        a.add("visible", self.visible, True, _flag)
        if self.tint is not None:
            a.add("tint", self.tint, None, _color).add("tintAmount", self.tint_amount, 1, _num)
        return a


def _paint(a, fill, fill_alpha, stroke, stroke_width, stroke_alpha):
    a.add("fill", fill, None, _color).add("fillAlpha", fill_alpha, 1, _num)
    a.add("stroke", stroke, None, _color).add("strokeWidth", stroke_width, 1, _num)
    a.add("strokeAlpha", stroke_alpha, 1, _num)


class _Primitive:
    tag = ""

    def __init__(self, fill=None, fill_alpha=1, stroke=None, stroke_width=1, stroke_alpha=1, name=""):
        self.paint = (fill, fill_alpha, stroke, stroke_width, stroke_alpha)
        self.name = name

    def geometry(self, a):
        raise NotImplementedError

    def xml(self, frames_attr=""):
        a = _Attrs()
        a.add("name", self.name, "")
        self.geometry(a)
        _paint(a, *self.paint)
        return "<%s%s%s/>" % (self.tag, a.text(), frames_attr)


class Rect(_Primitive):
    tag = "rect"

    def __init__(self, x, y, w, h, round=0, **paint):
        super().__init__(**paint)
        self.x, self.y, self.w, self.h, self.round = x, y, w, h, round

    def geometry(self, a):
        a.add("x", self.x, 0, _num).add("y", self.y, 0, _num).add("w", self.w, None, _num)
        a.add("h", self.h, None, _num).add("round", self.round, 0, _num)


class Ellipse(_Primitive):
    tag = "ellipse"

    def __init__(self, x, y, w, h, **paint):
        super().__init__(**paint)
        self.x, self.y, self.w, self.h = x, y, w, h

    def geometry(self, a):
        a.add("x", self.x, 0, _num).add("y", self.y, 0, _num).add("w", self.w, None, _num)
        a.add("h", self.h, None, _num)


class Circle(_Primitive):
    tag = "circle"

    def __init__(self, cx, cy, r, **paint):
        super().__init__(**paint)
        self.cx, self.cy, self.r = cx, cy, r

    def geometry(self, a):
        a.add("cx", self.cx, 0, _num).add("cy", self.cy, 0, _num).add("r", self.r, None, _num)


class Poly(_Primitive):
    tag = "poly"

    def __init__(self, points, open=False, **paint):
        super().__init__(**paint)
        self.points, self.open = list(points), open

    def geometry(self, a):
        a.add("points", " ".join("%s,%s" % (_num(x), _num(y)) for x, y in self.points))
        a.add("open", self.open, False, _flag)


class Path(_Primitive):
    """Absolute commands: ("M", x, y), ("L", x, y), ("Q", cx, cy, x, y), ("Z",).
    Subpaths of one path fill together with the even-odd rule (holes)."""

    tag = "path"

    def __init__(self, commands, **paint):
        super().__init__(**paint)
        self.commands = [tuple(c) for c in commands]

    def geometry(self, a):
        a.add("d", " ".join(" ".join([c[0]] + [_num(v) for v in c[1:]]) for c in self.commands))


class Shape:
    """Several primitives drawn as one node."""

    def __init__(self, primitives, **placement):
        self.primitives = list(primitives)
        self.where = Placement(**placement)

    def xml(self, frames_attr=""):
        inner = "".join(p.xml() for p in self.primitives)
        return "<shape%s%s>%s</shape>" % (self.where.attrs(_Attrs()).text(), frames_attr, inner)


class Text:
    """A text field: box, font, size, colour, alignment, wrap, input, limits."""

    def __init__(self, text="", name="", x=0, y=0, w=100, h=20, font=None, size=None, color=None,
                 bold=False, italic=False, align="left", multiline=False, wrap=False, input=False,
                 selectable=True, password=False, max_chars=0, auto_size="none", leading=0,
                 letter_spacing=0, unmirrored=False, **placement):
        self.text = text
        self.where = Placement(name=name, x=x, y=y, **placement)
        self.box = (w, h)
        self.font, self.size, self.color = font, size, color
        self.flags = (bold, italic, multiline, wrap, input, selectable, password)
        self.align, self.auto_size = align, auto_size
        self.max_chars, self.leading, self.letter_spacing = max_chars, leading, letter_spacing
        self.unmirrored = unmirrored

    def xml(self, frames_attr=""):
        a = self.where.attrs(_Attrs())
        a.add("w", self.box[0], None, _num).add("h", self.box[1], None, _num)
        a.add("font", self.font).add("size", self.size, None, _num).add("color", self.color, None, _color)
        bold, italic, multiline, wrap, input_, selectable, password = self.flags
        a.add("bold", bold, False, _flag).add("italic", italic, False, _flag)
        a.add("align", self.align, "left").add("multiline", multiline, False, _flag)
        a.add("wrap", wrap, False, _flag).add("input", input_, False, _flag)
        a.add("selectable", selectable, True, _flag).add("password", password, False, _flag)
        a.add("maxChars", self.max_chars, 0, _num).add("autoSize", self.auto_size, "none")
        a.add("leading", self.leading, 0, _num).add("letterSpacing", self.letter_spacing, 0, _num)
        a.add("unmirrored", self.unmirrored, False, _flag)
        return "<text%s%s>%s</text>" % (a.text(), frames_attr, escape(self.text))


class Bitmap:
    """A picture beside the package; `src` is relative to the package's folder."""

    def __init__(self, src, smoothing=False, **placement):
        self.src, self.smoothing = src, smoothing
        self.where = Placement(**placement)

    def xml(self, frames_attr=""):
        a = self.where.attrs(_Attrs())
        a.add("src", self.src).add("smoothing", self.smoothing, False, _flag)
        return "<bitmap%s%s/>" % (a.text(), frames_attr)


class Use:
    """An instance of another symbol of the same package."""

    def __init__(self, symbol, frame=None, stopped=False, **placement):
        self.symbol = symbol.name if isinstance(symbol, Symbol) else symbol
        self.frame, self.stopped = frame, stopped
        self.where = Placement(**placement)

    def xml(self, frames_attr=""):
        a = self.where.attrs(_Attrs())
        a.add("symbol", self.symbol).add("frame", self.frame, None, str).add("stopped", self.stopped, False, _flag)
        return "<use%s%s/>" % (a.text(), frames_attr)


class Look:
    """One look of a plain button: a symbol, or elements drawn together."""

    def __init__(self, symbol=None, elements=()):
        self.symbol = symbol.name if isinstance(symbol, Symbol) else symbol
        self.elements = list(elements)
        if self.symbol and self.elements:
            raise ValueError("a look is a symbol or elements, not both")

    def xml(self, tag):
        if self.symbol:
            return "<%s symbol=%s/>" % (tag, quoteattr(self.symbol))
        return "<%s>%s</%s>" % (tag, "".join(e.xml() for e in self.elements), tag)


class Button:
    """A plain button with up, over, down and hit looks (any may be missing)."""

    def __init__(self, up=None, over=None, down=None, hit=None, **placement):
        self.looks = (("up", up), ("over", over), ("down", down), ("hit", hit))
        self.where = Placement(**placement)

    def xml(self, frames_attr=""):
        inner = "".join(look.xml(tag) for tag, look in self.looks if look is not None)
        return "<button%s%s>%s</button>" % (self.where.attrs(_Attrs()).text(), frames_attr, inner)


class Symbol:
    def __init__(self, name, frames=1, labels=None):
        if frames < 1:
            raise ValueError("a symbol has at least one frame")
        self.name = name
        self.frames = frames
        self.labels = sorted((labels or {}).items())
        self.stops = []
        self.spans = []  # (element, first, last)

    def label(self, frame, name):
        self.labels.append((frame, name))
        self.labels.sort(key=lambda fl: fl[0])
        return self

    def stop(self, *frames):
        self.stops.extend(frames)
        return self

    def add(self, element, frames=None):
        """Places an element over `frames`: None for all, N, or (first, last).
        A None element (an absent name tag) adds nothing."""
        if element is None:
            return None
        if frames is None:
            first, last = 1, self.frames
        elif isinstance(frames, int):
            first = last = frames
        else:
            first, last = frames
        if not 1 <= first <= last <= self.frames:
            raise ValueError("%s: frames %r outside 1..%d" % (self.name, frames, self.frames))
        self.spans.append((element, first, last))
        return element

    def label_runs(self):
        """(label, first, last) for each labelled run of frames."""
        runs = []
        for i, (frame, name) in enumerate(self.labels):
            end = self.labels[i + 1][0] - 1 if i + 1 < len(self.labels) else self.frames
            if end >= frame:
                runs.append((name, frame, end))
        return runs

    def placeholder(self, w, h, fill=0x7788AA, text_color=0xFFFFFF, outline=0x222222, size=12, x=0, y=0,
                    title=None, caption=None, count_frames=False):
        """A box; with the labelling switch on it shows the symbol's name (or
        `title`) and, over each labelled run, the label (or a fixed `caption`);
        with count_frames, "n/total"."""
        line = size + 6

        def words(text, row, frames=None):
            self.add(name_tag(text, x=x + 2, y=y + 2 + row * line, w=max(w - 4, 1), h=line, size=size,
                              color=text_color), frames=frames)

        self.add(Rect(x, y, w, h, fill=fill, stroke=outline, stroke_width=1))
        words(title or self.name, 0)
        if caption is not None:
            words(caption, 1)
        else:
            for name, first, last in self.label_runs():
                words(name, 1, (first, last))
        if count_frames and self.frames > 1:
            for f in range(1, self.frames + 1):
                words("%d/%d" % (f, self.frames), 2, f)
        return self

    def texts(self):
        """Every text this symbol's own elements draw, buttons' looks included."""
        found = []
        for element, _first, _last in self.spans:
            found.extend(_texts_of(element))
        return found

    def xml(self):
        a = _Attrs().add("name", self.name).add("frames", self.frames, 1, _num)
        out = ["  <symbol%s>\n" % a.text()]
        for frame, name in self.labels:
            out.append("    <label frame=\"%d\" name=%s/>\n" % (frame, quoteattr(name)))
        for frame in sorted(set(self.stops)):
            out.append("    <stop frame=\"%d\"/>\n" % frame)
        for element, first, last in self.spans:
            frames = ""
            if (first, last) != (1, self.frames):
                frames = ' frames="%d"' % first if first == last else ' frames="%d-%d"' % (first, last)
            out.append("    %s\n" % element.xml(frames))
        out.append("  </symbol>\n")
        return "".join(out)


class Package:
    def __init__(self, url, main=None):
        if not url.endswith(EXTENSION):
            raise ValueError("an art package's url ends in " + EXTENSION)
        self.url = url
        self.main = main
        self.symbols = {}
        self.pictures = {}  # path relative to the package folder -> PNG bytes

    def symbol(self, name, frames=1, labels=None):
        if name in self.symbols:
            raise ValueError("symbol %s is defined twice" % name)
        sym = Symbol(name, frames, labels)
        self.symbols[name] = sym
        return sym

    def action_clip(self, name, actions, w, h, fill=0x7788AA, size=12):
        """Art for an object animated by frame labels: one frame per action,
        stopped there, whose first child is a clip that plays the action.
        `actions` lists (label, frame count). Code goes to the label and
        watches that first child run to its last frame."""
        outer = self.symbol(name, frames=len(actions),
                            labels={i + 1: label for i, (label, _) in enumerate(actions)})
        outer.stop(*range(1, len(actions) + 1))
        for i, (label, count) in enumerate(actions):
            inner = self.symbol("%s__%s" % (name, label), frames=count)
            inner.placeholder(w, h, fill=fill, size=size, title=name, caption=label, count_frames=True)
            outer.add(Use(inner, name="anim"), frames=i + 1)
        return outer

    def picture(self, src, width, height, pixel):
        """A PNG beside the package; pixel(x, y) gives (r, g, b, a)."""
        self.pictures[src] = png_bytes(width, height, pixel)
        return src

    def text(self):
        a = _Attrs().add("version", FORMAT_VERSION, None, _num).add("main", self.main)
        body = "".join(self.symbols[n].xml() for n in sorted(self.symbols))
        return '<?xml version="1.0" encoding="UTF-8"?>\n<art%s>\n%s</art>\n' % (a.text(), body)

    def texts(self):
        return [t for n in sorted(self.symbols) for t in self.symbols[n].texts()]

    def write(self, out_dir):
        _drawn_texts[self.url] = self.texts()
        path = os.path.join(out_dir, self.url)
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        _write_if_changed(path, self.text().encode("utf-8"))
        folder = os.path.dirname(path)
        for src, data in sorted(self.pictures.items()):
            pic = os.path.join(folder, src)
            os.makedirs(os.path.dirname(pic), exist_ok=True)
            _write_if_changed(pic, data)
        return path


def _texts_of(element):
    if isinstance(element, Text):
        return [element.text] if element.text else []
    if isinstance(element, Button):
        return [t for _tag, look in element.looks if look is not None for e in look.elements for t in _texts_of(e)]
    return []


def write_text_list(out_dir):
    """Writes the texts of every package written so far, one a line, each
    after its package's url and a tab; a line end inside a text reads \\n."""
    lines = []
    for url in sorted(_drawn_texts):
        for text in _drawn_texts[url]:
            lines.append("%s\t%s\n" % (url, text.replace("\\", "\\\\").replace("\n", "\\n")))
    path = os.path.join(out_dir, TEXT_LIST)
    _write_if_changed(path, "".join(lines).encode("utf-8"))
    return path


def _write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def png_bytes(width, height, pixel):
    """An 8-bit RGBA PNG; pixel(x, y) gives (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter
        for x in range(width):
            raw.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
