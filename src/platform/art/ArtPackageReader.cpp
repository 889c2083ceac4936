/*
 * Parses the XML of an art package and turns each symbol into a timeline of makers, closures that
 * create fresh display nodes whenever a clip needs them. Reading first registers all symbols, then
 * builds them depth first, so a symbol may place one defined further down. Values are checked
 * while parsing and the first failure abandons the whole package, which lets the makers run later
 * without the XML. Shapes made from one definition share a drawing, which is drawn on first use,
 * listed under a global lock and cleared once no shape shows it.
 */
#include "platform/art/ArtPackageReader.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "platform/art/ArtPackage.hpp"
#include "platform/art/AuthoredObjects.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/PictureLoads.hpp"
#include "platform/render/Png.hpp"

namespace platform {

namespace {

// Art never comes near these; anything beyond is a broken or hostile file.
constexpr double MAX_COORDINATE = 1e6;
// Scales may be negative down to the same bound, which mirrors the element.
constexpr double MAX_SCALE = 1e4;
// Also bounds leading and letter spacing, in both directions.
constexpr double MAX_FONT_SIZE = 1000;
constexpr int MAX_CHARS_LIMIT = 1000000;

using Maker = std::function<NodePtr()>;

// A way to make one element, the most nodes it can bring, and how many
// symbols deep it reaches.
struct Made {
    // An empty maker is a valid value: it stands for a button look with nothing in it, and must be
    // tested before it is called.
    Maker make;
    std::uint64_t nodes = 1;
    int height = 0;
};

// Expects a to be an earlier result or a small count. With a limit of L, b is cut to L + 1 and the
// sum again to L + 1, so the exact count is lost but the test for more than L still holds.
std::uint64_t addNodes(std::uint64_t a, std::uint64_t b) {
    // Saturates just past the limit, so sums of huge counts cannot wrap.
    return std::min(a + std::min(b, ART_MAX_NODES + 1), ART_MAX_NODES + 1);
}

// The defaults leave a node where and as it is. The tint is optional so that an element without
// one keeps the colour transform its node was made with.
struct Placement {
    std::string name;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    std::optional<ColorTransform> tint;

    void apply(Node& n) const {
        n.setPosition(x, y);
        applyLook(n);
    }
    // All but the position, for nodes that place themselves (a text field that
    // sizes itself to its text moves its free edge).
    void applyLook(Node& n) const {
        n.setName(name);
        n.setScaleX(scaleX);
        n.setScaleY(scaleY);
        n.setRotation(rotation);
        n.setAlpha(alpha);
        n.setVisible(visible);
        if (tint) n.setColorTransform(*tint);
    }
};

struct Fill {
    std::uint32_t rgb = 0;
    double alpha = 1;
};

struct Stroke {
    double width = 0;
    std::uint32_t rgb = 0;
    double alpha = 1;
};

// M and L use v[0] and v[1] as their point. Q has its control point in v[0] and v[1] and its end
// point in v[2] and v[3]. Z uses none of them.
struct PathCommand {
    char op;  // 'M', 'L', 'Q' or 'Z'
    double v[4];
};

// What v holds depends on the kind: x, y, width and height for rectangles and ellipses, with the
// corner size of a round one in v[4], and centre x, centre y and radius for a circle. A path
// leaves v alone and uses the command list. Without a fill or a stroke, that part is not painted.
struct Primitive {
    enum class Kind { Rect, RoundRect, Ellipse, Circle, Path } kind = Kind::Rect;
    double v[6] = {0, 0, 0, 0, 0, 0};
    std::vector<PathCommand> path;
    std::optional<Fill> fill;
    std::optional<Stroke> stroke;
};

// Sets the line style in both cases and clears it again at the end, so a stroke does not carry
// over to the next primitive drawn into the same Graphics.
void drawPrimitive(Graphics& g, const Primitive& p) {
    if (p.stroke)
        g.lineStyle(p.stroke->width, p.stroke->rgb, p.stroke->alpha);
    else
        g.lineStyle(std::nullopt);
    if (p.fill) g.beginFill(p.fill->rgb, p.fill->alpha);
    switch (p.kind) {
        case Primitive::Kind::Rect:
            g.drawRect(p.v[0], p.v[1], p.v[2], p.v[3]);
            break;
        case Primitive::Kind::RoundRect:
            // The one corner value is passed for both directions, so corners are equally wide and
            // high.
            g.drawRoundRect(p.v[0], p.v[1], p.v[2], p.v[3], p.v[4], p.v[4]);
            break;
        case Primitive::Kind::Ellipse:
            g.drawEllipse(p.v[0], p.v[1], p.v[2], p.v[3]);
            break;
        case Primitive::Kind::Circle:
            g.drawCircle(p.v[0], p.v[1], p.v[2]);
            break;
        case Primitive::Kind::Path: {
            // Remembers where the current subpath began, because closing is drawn as a plain line
            // back to that point. Each M moves it, so a path with several subpaths closes each to
            // its own start.
            double startX = 0, startY = 0;
            for (const PathCommand& c : p.path) {
                switch (c.op) {
                    case 'M':
                        g.moveTo(c.v[0], c.v[1]);
                        startX = c.v[0];
                        startY = c.v[1];
                        break;
                    case 'L':
                        g.lineTo(c.v[0], c.v[1]);
                        break;
                    case 'Q':
                        g.curveTo(c.v[0], c.v[1], c.v[2], c.v[3]);
                        break;
                    case 'Z':
                        g.lineTo(startX, startY);
                        break;
                }
            }
            break;
        }
    }
    if (p.fill) g.endFill();
    g.lineStyle(std::nullopt);
}

// One shape of a package. It is drawn the first time a shape is made, and
// every shape made while that drawing is kept shares it (and its revision, so
// the renderer keeps one picture for all of them). A drawing no shape shows
// any more is let go when a scene is taken down: the art of all the levels
// played would otherwise pile up, drawn, between the blocks of the levels
// that drew it. It is drawn again from its primitives when next needed.
// Packages hold tens of thousands of these: nothing more goes in each.
struct ShapeDefinition {
    // Kept after drawing, since a cleared drawing has to be made again from them.
    std::vector<Primitive> prims;
    Graphics drawing;
    // True exactly while the definition is listed among the drawn shapes; both change together
    // under the lock.
    bool drawn = false;
};

// The shapes drawn and not yet let go, and the one lock every shape's drawing
// is made, shown and let go under.
struct DrawnShapes {
    std::mutex lock;
    // Weak, so being listed does not keep a shape's definition alive once its package and makers
    // are gone.
    std::vector<std::weak_ptr<ShapeDefinition>> shapes;
};

DrawnShapes& drawnShapes() {
    static DrawnShapes drawn;
    return drawn;
}

// Gives the target the definition's drawing, making it first if needed. Three shapes made in a row
// from one definition run its primitives once and list it once; the later two just take the
// existing drawing.
void showShape(const std::shared_ptr<ShapeDefinition>& def, Graphics& on) {
    DrawnShapes& all = drawnShapes();
    const std::lock_guard guard(all.lock);
    if (!def->drawn) {
        for (const Primitive& p : def->prims) drawPrimitive(def->drawing, p);
        def->drawn = true;
        all.shapes.push_back(def);
    }
    on = def->drawing;
}

// The comma counts as white space, so "1,2" and "1 2" split the same way, and repeated separators
// are no error.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
}

// Trims separators from both ends and then requires all the rest to be one number: " 3.5, " gives
// 3.5, while "12px" and "" give nothing.
std::optional<double> toNumber(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also accepts texts such as "inf" and "nan", so finiteness is tested separately. A
    // NaN would otherwise slip through the range checks, where every comparison with it is false.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Stricter than toNumber: spaces are not trimmed, so " 3" is refused, and so are "3.0" and a value
// too big for an int.
std::optional<int> toInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Takes exactly # and six hex digits in either case: "#FF8000" gives 0xFF8000. A bad digit ends
// the parse early, and the pointer test then refuses the text.
std::optional<std::uint32_t> toColor(std::string_view s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    std::uint32_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<bool> toBool(std::string_view s) {
    if (s == "1" || s == "true") return true;
    if (s == "0" || s == "false") return false;
    return std::nullopt;
}

// The folder of a package url, with its trailing separator ("" for the top).
std::string folderOf(const std::string& url) {
    // Accepts both kinds of slash: "levels/one.art" gives "levels/", and "one.art" gives an empty
    // folder.
    const auto cut = url.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : url.substr(0, cut + 1);
}

}  // namespace

// Everything one read needs, made anew for each call. The symbol entries hold node handles into
// the XML document, which is a local of read, so they must not be used after it returns.
struct ArtPackageReader::Impl {
    std::string url;
    std::string error;
    // The same list goes to every symbol and to the finished package, which is how the package can
    // later stop clips that its symbols made.
    std::shared_ptr<ArtInstanceList> instances = std::make_shared<ArtInstanceList>();

    // Building marks a symbol whose contents are being read; meeting one again in that state means
    // it places itself, directly or through others.
    enum class State { Unseen, Building, Built };
    struct SymbolEntry {
        pugi::xml_node node;
        State state = State::Unseen;
        ArtSymbolPtr symbol;
        int height = 0;  // 1 for a symbol that places no other symbol
    };
    // Looks the height up by name, so it is meaningful once the symbol has been built; before that
    // the entry still says 0.
    int heightOf(const ArtSymbolPtr& sym) const {
        const auto it = symbols.find(sym->name());
        return it == symbols.end() ? 0 : it->second.height;
    }
    std::map<std::string, SymbolEntry, std::less<>> symbols;
    std::map<std::string, BitmapDataPtr> pictures;

    // --- failing ---
    bool fail(const pugi::xml_node& at, const std::string& why) {
        // The first reason is kept and later ones are ignored, since they are often mere
        // consequences of it. The result is false in each case, so a check can return this call
        // directly; an empty node just leaves out the position.
        if (error.empty()) {
            error = why;
            if (at)
                error +=
                    " (<" + std::string(at.name()) + "> at byte " + std::to_string(at.offset_debug()) + ")";
        }
        return false;
    }

    // Every attribute must be one of `allowed`; every child must be an element.
    // An element that is only placed: the placement attributes, and its frame span inside a symbol.
    bool checkPlacementAttributes(const pugi::xml_node& n, bool inSymbol) {
        return inSymbol ? checkAttributes(n, {"name", "x", "y", "scaleX", "scaleY", "rotation", "alpha",
                                              "visible", "tint", "tintAmount", "frames"})
                        : checkAttributes(n, {"name", "x", "y", "scaleX", "scaleY", "rotation", "alpha",
                                              "visible", "tint", "tintAmount"});
    }

    bool checkAttributes(const pugi::xml_node& n, std::initializer_list<std::string_view> allowed) {
        for (const pugi::xml_attribute& a : n.attributes()) {
            if (std::find(allowed.begin(), allowed.end(), std::string_view(a.name())) == allowed.end())
                return fail(n, "unknown attribute \"" + std::string(a.name()) + "\"");
        }
        return true;
    }
    // The default parse options drop text made up of white space alone, so indentation between
    // elements does not count as text here.
    bool checkNoText(const pugi::xml_node& n) {
        for (const pugi::xml_node& c : n.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
                return fail(n, "stray text inside the element");
        }
        return true;
    }
    // Elements are looked for first, so a nested element is reported by its own position rather
    // than as stray text.
    bool checkEmpty(const pugi::xml_node& n) {
        for (const pugi::xml_node& c : n.children()) {
            if (c.type() == pugi::node_element)
                return fail(c, "unexpected element inside <" + std::string(n.name()) + ">");
        }
        return checkNoText(n);
    }

    // --- attribute values ---
    // An attribute read by `parse` and kept within [lo, hi]; absent, the fallback.
    template <class T, class Parse>
    std::optional<T> ranged(const pugi::xml_node& n, const char* attr, T fallback, T lo, T hi, Parse parse,
                            const char* what) {
        // An absent attribute yields the fallback without a range check, so a caller can pass one
        // outside the range to mark absence. A bad value records the failure and yields nothing;
        // both bounds are allowed values.
        const pugi::xml_attribute a = n.attribute(attr);
        if (!a) return fallback;
        const auto v = parse(a.value());
        if (!v || *v < lo || *v > hi) {
            fail(n, std::string("bad ") + what + " in \"" + attr + "\": \"" + a.value() + "\"");
            return std::nullopt;
        }
        return *v;
    }
    std::optional<double> number(const pugi::xml_node& n, const char* attr, double fallback, double lo,
                                 double hi) {
        return ranged<double>(
            n, attr, fallback, lo, hi, [](const char* t) { return toNumber(t); }, "number");
    }
    // Presence is tested first, so the fallback of 0 passed on below does not come into play.
    std::optional<double> required(const pugi::xml_node& n, const char* attr, double lo, double hi) {
        if (!n.attribute(attr)) {
            fail(n, std::string("missing attribute \"") + attr + "\"");
            return std::nullopt;
        }
        return number(n, attr, 0, lo, hi);
    }
    std::optional<int> integer(const pugi::xml_node& n, const char* attr, int fallback, int lo, int hi) {
        return ranged<int>(
            n, attr, fallback, lo, hi, [](const char* t) { return toInt(t); }, "whole number");
    }
    // The result has two layers: an empty optional means a bad value, while the bool inside is the
    // setting. Callers must test the optional for failure and dereference it for the value.
    std::optional<bool> flag(const pugi::xml_node& n, const char* attr, bool fallback) {
        const pugi::xml_attribute a = n.attribute(attr);
        if (!a) return fallback;
        const auto v = toBool(a.value());
        if (!v) fail(n, std::string("bad flag in \"") + attr + "\": \"" + a.value() + "\"");
        return v;
    }
    // An optional colour attribute: present (with its value), absent, or bad.
    struct ColorAttr {
        bool ok = true;
        bool present = false;
        std::uint32_t rgb = 0;
        // True for an absent colour as well, because it separates good from bad; present has to be
        // asked before rgb is used.
        explicit operator bool() const { return ok; }
    };
    ColorAttr color(const pugi::xml_node& n, const char* attr) {
        ColorAttr c;
        const pugi::xml_attribute a = n.attribute(attr);
        if (!a) return c;
        const auto v = toColor(a.value());
        if (!v) {
            fail(n, std::string("bad colour in \"") + attr + "\": \"" + a.value() + "\" (want #RRGGBB)");
            c.ok = false;
            return c;
        }
        c.present = true;
        c.rgb = *v;
        return c;
    }
    // An optional name may be absent or empty and both come back as an empty string, while a
    // required one must have text. The length limit counts bytes, not characters.
    std::optional<std::string> name(const pugi::xml_node& n, const char* attr, bool mustHave) {
        const pugi::xml_attribute a = n.attribute(attr);
        if (!a) {
            if (mustHave) {
                fail(n, std::string("missing attribute \"") + attr + "\"");
                return std::nullopt;
            }
            return std::string();
        }
        const std::string v = a.value();
        if ((mustHave && v.empty()) || v.size() > ART_MAX_NAME_LENGTH) {
            fail(n, std::string("bad name in \"") + attr + "\"");
            return std::nullopt;
        }
        return v;
    }

    // --- the parts of an element ---
    std::optional<Placement> placement(const pugi::xml_node& n) {
        Placement p;
        // All the values are read before any is tested. As the first failure is the one kept, the
        // message names the first bad attribute in this order, whatever order the file has.
        const auto nm = name(n, "name", false);
        const auto x = number(n, "x", 0, -MAX_COORDINATE, MAX_COORDINATE);
        const auto y = number(n, "y", 0, -MAX_COORDINATE, MAX_COORDINATE);
        const auto sx = number(n, "scaleX", 1, -MAX_SCALE, MAX_SCALE);
        const auto sy = number(n, "scaleY", 1, -MAX_SCALE, MAX_SCALE);
        const auto rot = number(n, "rotation", 0, -MAX_COORDINATE, MAX_COORDINATE);
        const auto alpha = number(n, "alpha", 1, 0, 1);
        const auto visible = flag(n, "visible", true);
        const auto tint = color(n, "tint");
        const auto amount = number(n, "tintAmount", 1, 0, 1);
        if (!nm || !x || !y || !sx || !sy || !rot || !alpha || !visible || !tint || !amount)
            return std::nullopt;
        // The amount has a default of 1, so the attribute itself is looked up to tell a given
        // amount from the default.
        if (n.attribute("tintAmount") && !tint.present) {
            fail(n, "\"tintAmount\" without \"tint\"");
            return std::nullopt;
        }
        p.name = *nm;
        p.x = *x;
        p.y = *y;
        p.scaleX = *sx;
        p.scaleY = *sy;
        p.rotation = *rot;
        p.alpha = *alpha;
        p.visible = *visible;
        if (tint.present) {
            // Blends towards the tint by the amount. With #FF8000 and 0.25 the multipliers become
            // 0.75 and the offsets 64, 32 and 0, as 63.75 is rounded up. With the default amount
            // of 1 the multipliers are 0 and the tint replaces the colour. Alpha is not touched
            // here.
            const std::uint32_t rgb = tint.rgb;
            const double a = *amount;
            ColorTransform ct;
            ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - a;
            ct.redOffset = std::round(a * ((rgb >> 16) & 0xFF));
            ct.greenOffset = std::round(a * ((rgb >> 8) & 0xFF));
            ct.blueOffset = std::round(a * (rgb & 0xFF));
            p.tint = ct;
        }
        return p;
    }

    // Alpha and width are checked even when their colour is absent, so a bad value is refused
    // although nothing would be painted with it. A stroke without a width is 1 wide.
    bool paint(const pugi::xml_node& n, Primitive& p) {
        const auto fill = color(n, "fill");
        const auto fillAlpha = number(n, "fillAlpha", 1, 0, 1);
        const auto stroke = color(n, "stroke");
        const auto strokeWidth = number(n, "strokeWidth", 1, 0, 1000);
        const auto strokeAlpha = number(n, "strokeAlpha", 1, 0, 1);
        if (!fill || !fillAlpha || !stroke || !strokeWidth || !strokeAlpha) return false;
        if (fill.present) p.fill = Fill{fill.rgb, *fillAlpha};
        if (stroke.present) p.stroke = Stroke{*strokeWidth, stroke.rgb, *strokeAlpha};
        return true;
    }

    // Must name the same tags as the branches of primitive, since callers use it to decide what to
    // send there.
    static bool isPrimitive(std::string_view tag) {
        return tag == "rect" || tag == "ellipse" || tag == "circle" || tag == "poly" || tag == "path";
    }

    // Attributes that a standalone primitive (a shape of its own) may carry too.
    std::optional<Primitive> primitive(const pugi::xml_node& n, bool standalone) {
        const std::string_view tag = n.name();
        const std::initializer_list<std::string_view> paintAttrs = {
            "fill", "fillAlpha", "stroke", "strokeWidth", "strokeAlpha", "name", "frames"};
        // The list ends with "name" and "frames" so that the last two entries can be cut off for a
        // primitive inside a shape, which has neither a name nor a frame span of its own. New
        // paint attributes must go before them.
        std::vector<std::string_view> allowed(paintAttrs.begin(), paintAttrs.end() - (standalone ? 0 : 2));
        // Accepts the shared attributes plus those of the tag at hand, and refuses content inside
        // the element.
        auto checkWith = [&](std::initializer_list<std::string_view> own) {
            for (const pugi::xml_attribute& a : n.attributes()) {
                const std::string_view an = a.name();
                if (std::find(allowed.begin(), allowed.end(), an) == allowed.end() &&
                    std::find(own.begin(), own.end(), an) == own.end())
                    return fail(n, "unknown attribute \"" + std::string(an) + "\"");
            }
            return checkEmpty(n);
        };
        Primitive p;
        constexpr double M = MAX_COORDINATE;
        if (tag == "rect") {
            if (!checkWith({"x", "y", "w", "h", "round"})) return std::nullopt;
            const auto x = number(n, "x", 0, -M, M), y = number(n, "y", 0, -M, M);
            const auto w = required(n, "w", 0, M), h = required(n, "h", 0, M);
            const auto r = number(n, "round", 0, 0, M);
            if (!x || !y || !w || !h || !r) return std::nullopt;
            // A corner of 0, which is also the default, makes it a plain rectangle.
            p.kind = *r > 0 ? Primitive::Kind::RoundRect : Primitive::Kind::Rect;
            p.v[0] = *x, p.v[1] = *y, p.v[2] = *w, p.v[3] = *h, p.v[4] = *r;
        } else if (tag == "ellipse") {
            if (!checkWith({"x", "y", "w", "h"})) return std::nullopt;
            const auto x = number(n, "x", 0, -M, M), y = number(n, "y", 0, -M, M);
            const auto w = required(n, "w", 0, M), h = required(n, "h", 0, M);
            if (!x || !y || !w || !h) return std::nullopt;
            p.kind = Primitive::Kind::Ellipse;
            p.v[0] = *x, p.v[1] = *y, p.v[2] = *w, p.v[3] = *h;
        } else if (tag == "circle") {
            if (!checkWith({"cx", "cy", "r"})) return std::nullopt;
            const auto x = number(n, "cx", 0, -M, M), y = number(n, "cy", 0, -M, M);
            const auto r = required(n, "r", 0, M);
            if (!x || !y || !r) return std::nullopt;
            p.kind = Primitive::Kind::Circle;
            p.v[0] = *x, p.v[1] = *y, p.v[2] = *r;
        } else if (tag == "poly") {
            if (!checkWith({"points", "open"})) return std::nullopt;
            const auto open = flag(n, "open", false);
            if (!open) return std::nullopt;
            if (!pointList(n, p.path)) return std::nullopt;
            // Closed unless "open" is set: "0,0 10,0 10,10" becomes M, L, L and Z, and the Z draws
            // the line back to 0,0.
            if (!*open) p.path.push_back({'Z', {0, 0, 0, 0}});
            p.kind = Primitive::Kind::Path;
        } else if (tag == "path") {
            if (!checkWith({"d"})) return std::nullopt;
            if (!pathData(n, p.path)) return std::nullopt;
            p.kind = Primitive::Kind::Path;
        } else {
            fail(n, "unknown element");
            return std::nullopt;
        }
        if (!paint(n, p)) return std::nullopt;
        return p;
    }

    // "x,y x,y ..." with at least two points.
    bool pointList(const pugi::xml_node& n, std::vector<PathCommand>& out) {
        // A missing attribute reads as an empty text, gives no numbers and is refused by the size
        // test below. Five numbers are refused too, since they do not pair up.
        std::vector<double> v;
        if (!numbers(n, n.attribute("points").value(), v)) return false;
        if (v.size() < 4 || v.size() % 2 != 0) return fail(n, "\"points\" needs at least two x,y pairs");
        for (std::size_t i = 0; i < v.size(); i += 2)
            out.push_back({i == 0 ? 'M' : 'L', {v[i], v[i + 1], 0, 0}});
        return true;
    }

    bool numbers(const pugi::xml_node& n, std::string_view text, std::vector<double>& out) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && isSpace(text[i])) ++i;
            // After trailing separators the piece is empty and is skipped, so "1,2 " gives two
            // numbers and no error.
            std::size_t j = i;
            while (j < text.size() && !isSpace(text[j])) ++j;
            if (j > i) {
                const auto v = toNumber(text.substr(i, j - i));
                if (!v || std::abs(*v) > MAX_COORDINATE) return fail(n, "bad number in a point list");
                out.push_back(*v);
            }
            i = j;
        }
        return true;
    }

    // Absolute commands: M x y, L x y, Q cx cy x y, Z. More pairs after a
    // command repeat it (after M, as lines). The path must start with M.
    bool pathData(const pugi::xml_node& n, std::vector<PathCommand>& out) {
        // Works in two passes: the text is cut into command letters and numbers, and then the
        // numbers are handed out to the commands. Letters end a number, so "M0,0L10,0Z" needs no
        // spaces.
        const std::string_view d = n.attribute("d").value();
        std::vector<std::string_view> tokens;
        std::size_t i = 0;
        while (i < d.size()) {
            const char c = d[i];
            if (isSpace(c)) {
                ++i;
            } else if (c == 'M' || c == 'L' || c == 'Q' || c == 'Z') {
                tokens.push_back(d.substr(i, 1));
                ++i;
            } else {
                std::size_t j = i;
                // Everything up to a separator or command letter is one token. "10-5" thus stays
                // whole and is refused as a number, while an exponent as in "1e3" works.
                while (j < d.size() && !isSpace(d[j]) && d[j] != 'M' && d[j] != 'L' && d[j] != 'Q' &&
                       d[j] != 'Z')
                    ++j;
                tokens.push_back(d.substr(i, j - i));
                i = j;
            }
        }
        // The command that further numbers belong to; 0 means there is none, as at the start and
        // after a Z.
        char op = 0;
        std::size_t t = 0;
        while (t < tokens.size()) {
            const std::string_view tok = tokens[t];
            if (tok == "M" || tok == "L" || tok == "Q" || tok == "Z") {
                op = tok[0];
                ++t;
                if (op == 'Z') {
                    // Nothing can be closed before a first point exists.
                    if (out.empty()) return fail(n, "\"d\" must start with M");
                    out.push_back({'Z', {0, 0, 0, 0}});
                    // Z takes no numbers, so any that follow must have a new command letter before
                    // them.
                    op = 0;
                }
                continue;
            }
            if (op == 0) return fail(n, "\"d\" has numbers without a command");
            if (out.empty() && op != 'M') return fail(n, "\"d\" must start with M");
            // A curve takes two points, the others one. If a command letter turns up among the
            // needed tokens, it fails below as a bad number.
            const std::size_t count = op == 'Q' ? 4 : 2;
            if (t + count > tokens.size()) return fail(n, "\"d\" ends inside a command");
            PathCommand c{op, {0, 0, 0, 0}};
            for (std::size_t k = 0; k < count; ++k) {
                const auto v = toNumber(tokens[t + k]);
                if (!v || std::abs(*v) > MAX_COORDINATE) return fail(n, "bad number in \"d\"");
                c.v[k] = *v;
            }
            t += count;
            out.push_back(c);
            // Further pairs after a move are lines: "M 0 0 10 0 10 10" gives M, L and L.
            if (op == 'M') op = 'L';
        }
        // Catches an empty text and also letters without numbers, such as a lone "M".
        if (out.empty()) return fail(n, "\"d\" draws nothing");
        return true;
    }

    // The definition is held by the closure, so all copies of this maker, and all shapes they
    // make, lead to the same drawing. Each call still makes a new node with its own placement.
    static Made shapeMaker(Placement where, std::vector<Primitive> prims) {
        auto def = std::make_shared<ShapeDefinition>();
        def->prims = std::move(prims);
        return {[where = std::move(where), def]() -> NodePtr {
                    auto s = make<Shape>();
                    showShape(def, s->graphics());
                    where.apply(*s);
                    return s;
                },
                1};
    }

    // A shape without primitives is accepted and shows nothing. All its primitives go into one
    // drawing in file order, so later ones are painted over earlier ones.
    std::optional<Made> shape(const pugi::xml_node& n, bool inSymbol) {
        if (!checkPlacementAttributes(n, inSymbol)) return std::nullopt;
        if (!checkNoText(n)) return std::nullopt;
        const auto where = placement(n);
        if (!where) return std::nullopt;
        std::vector<Primitive> prims;
        for (const pugi::xml_node& c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            if (!isPrimitive(c.name())) {
                fail(c, "unknown element inside <shape>");
                return std::nullopt;
            }
            auto p = primitive(c, false);
            if (!p) return std::nullopt;
            prims.push_back(std::move(*p));
        }
        return shapeMaker(*where, std::move(prims));
    }

    std::optional<Made> standalonePrimitive(const pugi::xml_node& n) {
        auto p = primitive(n, true);
        if (!p) return std::nullopt;
        // Just the name goes to the node. The x and y of the primitive are part of its drawing, so
        // a rect at x 10 is drawn at 10 inside a node that itself stays at 0.
        Placement where;
        where.name = n.attribute("name").value();
        if (where.name.size() > ART_MAX_NAME_LENGTH) {
            fail(n, "bad name in \"name\"");
            return std::nullopt;
        }
        std::vector<Primitive> prims;
        prims.push_back(std::move(*p));
        return shapeMaker(std::move(where), std::move(prims));
    }

    std::optional<Made> text(const pugi::xml_node& n, bool inSymbol) {
        std::vector<std::string_view> allowed = {
            "name",       "x",        "y",        "w",        "h",         "font",          "size",
            "color",      "bold",     "italic",   "align",    "multiline", "wrap",          "input",
            "selectable", "password", "maxChars", "autoSize", "leading",   "letterSpacing", "scaleX",
            "scaleY",     "rotation", "alpha",    "visible",  "tint",      "tintAmount",    "unmirrored"};
        if (inSymbol) allowed.push_back("frames");
        for (const pugi::xml_attribute& a : n.attributes()) {
            if (std::find(allowed.begin(), allowed.end(), std::string_view(a.name())) == allowed.end()) {
                fail(n, "unknown attribute \"" + std::string(a.name()) + "\"");
                return std::nullopt;
            }
        }
        // Elements alone are refused here, unlike in the other tags, because the text inside is
        // the content of the field.
        for (const pugi::xml_node& c : n.children()) {
            if (c.type() == pugi::node_element) {
                fail(c, "unexpected element inside <text>");
                return std::nullopt;
            }
        }
        const auto where = placement(n);
        if (!where) return std::nullopt;
        TextFieldSpec spec;
        constexpr double M = MAX_COORDINATE;
        const auto w = number(n, "w", 100, 0, M), h = number(n, "h", 20, 0, M);
        // When absent, the size the format starts with is kept, so that default lives in one
        // place.
        const auto size = number(n, "size", spec.format.size, 0.5, MAX_FONT_SIZE);
        const auto col = color(n, "color");
        const auto font = name(n, "font", false);
        const auto bold = flag(n, "bold", false), italic = flag(n, "italic", false);
        const auto multiline = flag(n, "multiline", false), wrap = flag(n, "wrap", false);
        const auto input = flag(n, "input", false), selectable = flag(n, "selectable", true);
        const auto password = flag(n, "password", false), unmirrored = flag(n, "unmirrored", false);
        const auto maxChars = integer(n, "maxChars", 0, 0, MAX_CHARS_LIMIT);
        const auto leading = number(n, "leading", 0, -MAX_FONT_SIZE, MAX_FONT_SIZE);
        const auto spacing = number(n, "letterSpacing", 0, -MAX_FONT_SIZE, MAX_FONT_SIZE);
        if (!w || !h || !size || !col || !font || !bold || !italic || !multiline || !wrap || !input ||
            !selectable || !password || !unmirrored || !maxChars || !leading || !spacing)
            return std::nullopt;
        const std::string_view align = n.attribute("align") ? n.attribute("align").value() : "left";
        if (align == "left")
            spec.format.align = TextAlign::Left;
        else if (align == "center")
            spec.format.align = TextAlign::Center;
        else if (align == "right")
            spec.format.align = TextAlign::Right;
        else if (align == "justify")
            spec.format.align = TextAlign::Justify;
        else {
            fail(n, "bad \"align\": \"" + std::string(align) + "\"");
            return std::nullopt;
        }
        const std::string_view autoSize = n.attribute("autoSize") ? n.attribute("autoSize").value() : "none";
        if (autoSize == "none")
            spec.autoSize = AutoSize::None;
        else if (autoSize == "left")
            spec.autoSize = AutoSize::Left;
        else if (autoSize == "center")
            spec.autoSize = AutoSize::Center;
        else if (autoSize == "right")
            spec.autoSize = AutoSize::Right;
        else {
            fail(n, "bad \"autoSize\": \"" + std::string(autoSize) + "\"");
            return std::nullopt;
        }
        spec.name = where->name;
        // The position travels in the box, which is why the maker below applies the rest of the
        // placement but not x and y.
        spec.box = {where->x, where->y, *w, *h};
        // An empty font name, like an absent colour, leaves the default of the format in place.
        if (!font->empty()) spec.format.font = *font;
        spec.format.size = *size;
        if (col.present) spec.format.color = col.rgb;
        spec.format.bold = *bold;
        spec.format.italic = *italic;
        spec.format.leading = *leading;
        spec.format.letterSpacing = *spacing;
        spec.multiline = *multiline;
        spec.wordWrap = *wrap;
        spec.input = *input;
        spec.selectable = *selectable;
        spec.password = *password;
        spec.unmirrored = *unmirrored;
        spec.maxChars = *maxChars;
        // Takes the first piece of text in the element, or an empty text when it has none.
        spec.text = n.text().get();
        return Made{[makeField = textFieldMaker(spec), where = *where]() -> NodePtr {
                        NodePtr field = makeField();
                        // Setting the position again here would undo the shift of a field that has
                        // sized itself to its text.
                        if (field) where.applyLook(*field);
                        return field;
                    },
                    1};
    }

    std::optional<Made> bitmap(const pugi::xml_node& n, bool inSymbol) {
        if (inSymbol ? !checkAttributes(n, {"name", "x", "y", "scaleX", "scaleY", "rotation", "alpha",
                                            "visible", "tint", "tintAmount", "src", "smoothing", "frames"})
                     : !checkAttributes(n, {"name", "x", "y", "scaleX", "scaleY", "rotation", "alpha",
                                            "visible", "tint", "tintAmount", "src", "smoothing"}))
            return std::nullopt;
        if (!checkEmpty(n)) return std::nullopt;
        const auto where = placement(n);
        const auto smoothing = flag(n, "smoothing", false);
        if (!where || !smoothing) return std::nullopt;
        const std::string src = n.attribute("src").value();
        if (src.empty()) {
            fail(n, "missing attribute \"src\"");
            return std::nullopt;
        }
        // The picture is fetched while the package is read, not when the bitmap is made, so a
        // missing picture refuses the package instead of leaving a gap on screen. All bitmaps of
        // this maker share the pixels.
        BitmapDataPtr data = picture(n, src);
        if (!data) return std::nullopt;
        return Made{[data, where = *where, smooth = *smoothing]() -> NodePtr {
                        auto b = make<Bitmap>(data, smooth);
                        where.apply(*b);
                        return b;
                    },
                    1};
    }

    // Pictures live beside the package (or below it) and are decoded once.
    BitmapDataPtr picture(const pugi::xml_node& n, const std::string& src) {
        const std::string path = folderOf(url) + src;
        // Pictures are remembered by their full path for the length of one read. A path gets in
        // here after passing the checks below, so a hit needs none of them again.
        if (auto it = pictures.find(path); it != pictures.end()) return it->second;
        if (!Files::resolve(Folder::App, path)) {
            fail(n, "picture \"" + src + "\" lies outside the application folder");
            return nullptr;
        }
        // Decoded on a worker when the package's load asked for it ahead.
        const PictureFile file = takePicture(path);
        // A file that could not be read and one that does not decode are told apart, so that the
        // message points to the right cause.
        if (!file.read) {
            fail(n, "picture \"" + path + "\" is missing");
            return nullptr;
        }
        BitmapDataPtr data = file.picture;
        if (!data) {
            fail(n, "picture \"" + path + "\" does not decode: " + file.error);
            return nullptr;
        }
        // Failures are not remembered; the first one ends the read anyway.
        pictures.emplace(path, data);
        return data;
    }

    std::optional<Made> use(const pugi::xml_node& n, bool inSymbol, int depth) {
        if (inSymbol
                ? !checkAttributes(n, {"name", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible",
                                       "tint", "tintAmount", "symbol", "frame", "stopped", "frames"})
                : !checkAttributes(n, {"name", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible",
                                       "tint", "tintAmount", "symbol", "frame", "stopped"}))
            return std::nullopt;
        if (!checkEmpty(n)) return std::nullopt;
        const auto where = placement(n);
        const auto stopped = flag(n, "stopped", false);
        const auto symbolName = name(n, "symbol", true);
        if (!where || !stopped || !symbolName) return std::nullopt;
        // Building the placed symbol first makes its frame count, labels, node count and height
        // available to the lines below.
        ArtSymbolPtr sym = build(*symbolName, n, depth + 1);
        if (!sym) return std::nullopt;
        std::optional<int> start;
        if (const pugi::xml_attribute f = n.attribute("frame")) {
            const std::string_view fv = f.value();
            const auto asNumber = toInt(fv);
            // A number within the symbol's frames wins over a label. In a symbol of 10 frames, "3"
            // is frame 3, while "12" can match just a label of that name.
            if (asNumber && *asNumber >= 1 && *asNumber <= sym->totalFrames()) {
                start = *asNumber;
            } else {
                // The symbol is finished, so its labels are sorted by frame and the earliest of
                // several equal names is taken.
                for (const FrameLabel& l : sym->timeline()->labels) {
                    if (l.name == fv) {
                        start = l.frame;
                        break;
                    }
                }
            }
            if (!start) {
                fail(n, "symbol \"" + *symbolName + "\" has no frame \"" + std::string(fv) + "\"");
                return std::nullopt;
            }
        }
        return Made{[sym, where = *where, start, stop = *stopped]() -> NodePtr {
                        auto clip = sym->make();
                        where.apply(*clip);
                        // With neither a start frame nor "stopped", the clip is left just as the
                        // symbol made it.
                        if (start) {
                            if (stop)
                                clip->gotoAndStop(*start);
                            else
                                clip->gotoAndPlay(*start);
                        } else if (stop) {
                            clip->stop();
                        }
                        return clip;
                    },
                    sym->nodeCount(), heightOf(sym)};
    }

    // A look of a plain button: a symbol, or elements drawn together.
    std::optional<Made> look(const pugi::xml_node& n, int depth) {
        if (!checkAttributes(n, {"symbol"}) || !checkNoText(n)) return std::nullopt;
        // White space and comments are not kept by the parser, so a look holding nothing else
        // counts as empty.
        const bool hasChildren = static_cast<bool>(n.first_child());
        if (n.attribute("symbol")) {
            if (hasChildren) {
                fail(n, "a look is either a symbol or elements, not both");
                return std::nullopt;
            }
            const auto symbolName = name(n, "symbol", true);
            if (!symbolName) return std::nullopt;
            ArtSymbolPtr sym = build(*symbolName, n, depth + 1);
            if (!sym) return std::nullopt;
            return Made{[sym]() -> NodePtr { return sym->make(); }, sym->nodeCount(), heightOf(sym)};
        }
        // The result has no maker, which gives the button a null node for this look, the same as
        // when the look is left out.
        if (!hasChildren) return Made{};
        std::vector<Made> parts;
        // Starts at 1 for the container that holds the parts.
        std::uint64_t nodes = 1;
        int height = 0;
        for (const pugi::xml_node& c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            // Read as being outside a symbol, so a part may have no "frames" and no button can sit
            // inside a look.
            auto part = element(c, false, depth);
            if (!part) return std::nullopt;
            nodes = addNodes(nodes, part->nodes);
            height = std::max(height, part->height);
            parts.push_back(std::move(*part));
        }
        // Held through a shared pointer, so that copying the maker does not copy all its parts.
        auto shared = std::make_shared<const std::vector<Made>>(std::move(parts));
        return Made{[shared]() -> NodePtr {
                        auto box = make<Container>();
                        for (const Made& part : *shared)
                            if (NodePtr child = part.make()) box->addChild(child);
                        return box;
                    },
                    nodes, height};
    }

    std::optional<Made> button(const pugi::xml_node& n, bool inSymbol, int depth) {
        if (!checkPlacementAttributes(n, inSymbol)) return std::nullopt;
        if (!checkNoText(n)) return std::nullopt;
        const auto where = placement(n);
        if (!where) return std::nullopt;
        // The order is that of the arguments of createSimpleButton below; changing one without the
        // other would swap the looks.
        static constexpr std::string_view LOOKS[4] = {"up", "over", "down", "hit"};
        Made looks[4];
        bool seen[4] = {false, false, false, false};
        // Starts at 1 for the button itself. All looks are added up, although they need not show
        // together, which makes the count an upper bound.
        std::uint64_t nodes = 1;
        int height = 0;
        for (const pugi::xml_node& c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            const auto it = std::find(std::begin(LOOKS), std::end(LOOKS), std::string_view(c.name()));
            if (it == std::end(LOOKS)) {
                fail(c, "unknown element inside <button>");
                return std::nullopt;
            }
            const auto k = static_cast<std::size_t>(it - std::begin(LOOKS));
            // Repeated looks are refused rather than letting the last one win.
            if (seen[k]) {
                fail(c, "a button has one <" + std::string(*it) + "> look");
                return std::nullopt;
            }
            seen[k] = true;
            auto l = look(c, depth);
            if (!l) return std::nullopt;
            // An empty look brings no node, though its count says 1 by default.
            if (l->make) nodes = addNodes(nodes, l->nodes);
            height = std::max(height, l->height);
            looks[k] = std::move(*l);
        }
        auto shared = std::make_shared<const std::array<Made, 4>>(std::array<Made, 4>{
            std::move(looks[0]), std::move(looks[1]), std::move(looks[2]), std::move(looks[3])});
        return Made{[shared, where = *where]() -> NodePtr {
                        // Turns an absent or empty look into a null node, because calling an empty
                        // std::function would throw.
                        auto mk = [](const Made& m) { return m.make ? m.make() : nullptr; };
                        const auto& l = *shared;
                        NodePtr b = createSimpleButton(mk(l[0]), mk(l[1]), mk(l[2]), mk(l[3]));
                        if (b) where.apply(*b);
                        return b;
                    },
                    nodes, height};
    }

    // One element of a symbol's frames (inSymbol) or of a button's look.
    std::optional<Made> element(const pugi::xml_node& n, bool inSymbol, int depth) {
        const std::string_view tag = n.name();
        if (tag == "shape") return shape(n, inSymbol);
        if (isPrimitive(tag)) {
            if (!inSymbol) {
                // Inside a look, a primitive stands for a shape of its own too.
                for (const pugi::xml_attribute& a : n.attributes()) {
                    // The attribute has to be caught here, as the check for a standalone primitive
                    // would let it through.
                    if (std::string_view(a.name()) == "frames") {
                        fail(n, "\"frames\" belongs to a symbol's elements only");
                        return std::nullopt;
                    }
                }
            }
            return standalonePrimitive(n);
        }
        if (tag == "text") return text(n, inSymbol);
        if (tag == "bitmap") return bitmap(n, inSymbol);
        if (tag == "use") return use(n, inSymbol, depth);
        // Within a look this falls through to the unknown element failure, which keeps buttons
        // from nesting.
        if (tag == "button" && inSymbol) return button(n, inSymbol, depth);
        fail(n, "unknown element");
        return std::nullopt;
    }

    // "N" or "A-B"; every frame of the symbol when absent.
    bool frameRange(const pugi::xml_node& n, int total, int& first, int& last) {
        const pugi::xml_attribute a = n.attribute("frames");
        if (!a) {
            first = 1;
            last = total;
            return true;
        }
        const std::string_view v = a.value();
        const auto dash = v.find('-');
        // Without a dash this takes the whole text, and the last frame becomes the first one. With
        // 8 frames, "3" gives 3 to 3 and "2-5" gives 2 to 5, while "-3", "5-2" and "6-9" are
        // refused.
        const auto f = toInt(v.substr(0, dash));
        const auto l = dash == std::string_view::npos ? f : toInt(v.substr(dash + 1));
        if (!f || !l || *f < 1 || *l < *f || *l > total)
            return fail(n, "bad \"frames\": \"" + std::string(v) + "\" (the symbol has " +
                               std::to_string(total) + " frames)");
        first = *f;
        last = *l;
        return true;
    }

    // Builds a symbol, and first every symbol it places.
    ArtSymbolPtr build(std::string_view symbolName, const pugi::xml_node& from, int depth) {
        // Each symbol is built once and then reused, so placing it in many spots costs no further
        // parsing. No entries are added during building, so the map can be walked by the caller
        // meanwhile.
        auto it = symbols.find(symbolName);
        if (it == symbols.end()) {
            fail(from, "no symbol \"" + std::string(symbolName) + "\" in the package");
            return nullptr;
        }
        SymbolEntry& entry = it->second;
        if (entry.state == State::Built) return entry.symbol;
        if (entry.state == State::Building) {
            fail(from, "symbol \"" + std::string(symbolName) + "\" contains itself");
            return nullptr;
        }
        // Bounds the recursion itself on the way down. It does not see how deep an already built
        // symbol reaches, which is what the height test further below is for.
        if (depth > ART_MAX_NESTING) {
            fail(from, "symbols nest more than " + std::to_string(ART_MAX_NESTING) + " deep");
            return nullptr;
        }
        // A failure below leaves the entry in this state, which does no harm since the whole read
        // is then given up.
        entry.state = State::Building;
        const pugi::xml_node n = entry.node;
        auto timeline = std::make_shared<Timeline>();
        const auto frames = integer(n, "frames", 1, 1, ART_MAX_FRAMES);
        if (!frames) return nullptr;
        timeline->totalFrames = *frames;
        // Starts at 1 for the clip itself. A symbol with three shapes counts 4, and one that
        // places it twice counts 1 + 4 + 4 = 9. Elements on different frames are all counted, so
        // the sum is an upper bound.
        std::uint64_t nodes = 1;
        int height = 1;
        for (const pugi::xml_node& c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            const std::string_view tag = c.name();
            if (tag == "label") {
                if (!checkAttributes(c, {"frame", "name"}) || !checkEmpty(c)) return nullptr;
                // The fallback of 0 lies outside the allowed range, so an absent attribute gets
                // through this call and is reported by the explicit test below.
                const auto frame = integer(c, "frame", 0, 1, *frames);
                const auto label = name(c, "name", true);
                if (!frame || !label) return nullptr;
                if (!c.attribute("frame")) {
                    fail(c, "missing attribute \"frame\"");
                    return nullptr;
                }
                timeline->labels.push_back({*frame, *label});
            } else if (tag == "stop") {
                if (!checkAttributes(c, {"frame"}) || !checkEmpty(c)) return nullptr;
                const auto frame = integer(c, "frame", 0, 1, *frames);
                if (!frame) return nullptr;
                if (!c.attribute("frame")) {
                    fail(c, "missing attribute \"frame\"");
                    return nullptr;
                }
                timeline->stops.push_back(*frame);
            } else {
                int first = 1, last = 1;
                if (!frameRange(c, *frames, first, last)) return nullptr;
                auto made = element(c, true, depth);
                if (!made) return nullptr;
                nodes = addNodes(nodes, made->nodes);
                // Needed beside the depth test because built symbols return early. If b places a
                // and c places b, building in name order never goes deeper than one step, yet c
                // has height 3.
                height = std::max(height, made->height + 1);
                if (height > ART_MAX_NESTING) {
                    fail(c, "symbols nest more than " + std::to_string(ART_MAX_NESTING) + " deep");
                    return nullptr;
                }
                // Tested after each element, so the parse stops as soon as the limit is passed,
                // and the saturated sum is still above it.
                if (nodes > ART_MAX_NODES) {
                    fail(c, "symbol \"" + std::string(symbolName) + "\" would hold more than " +
                                std::to_string(ART_MAX_NODES) + " nodes");
                    return nullptr;
                }
                timeline->spans.push_back({first, last, std::move(made->make)});
            }
        }
        // The sort is stable so that labels on the same frame keep their order in the file.
        std::stable_sort(timeline->labels.begin(), timeline->labels.end(),
                         [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
        // Stops are sorted first because unique removes just neighbouring duplicates: 5, 2, 5
        // becomes 2, 5.
        std::sort(timeline->stops.begin(), timeline->stops.end());
        timeline->stops.erase(std::unique(timeline->stops.begin(), timeline->stops.end()),
                              timeline->stops.end());
        entry.symbol =
            std::make_shared<const ArtSymbol>(std::string(symbolName), std::move(timeline), nodes, instances);
        entry.height = height;
        // Set last, when the symbol and its height are both in place, since a later visit returns
        // the entry without further checks.
        entry.state = State::Built;
        return entry.symbol;
    }

    std::shared_ptr<ArtPackage> read(std::string_view bytes) {
        // Repeats the size test of the file loader for bytes that are handed in directly.
        if (bytes.size() > ART_MAX_FILE_BYTES) {
            fail({}, "the file is larger than " + std::to_string(ART_MAX_FILE_BYTES) + " bytes");
            return nullptr;
        }
        // Lives until the end of this function, as the symbol entries point into it. Makers must
        // therefore copy what they need and hold no XML nodes.
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed =
            doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            fail({}, std::string("not well-formed XML: ") + parsed.description() + " at byte " +
                         std::to_string(parsed.offset));
            return nullptr;
        }
        pugi::xml_node root;
        for (const pugi::xml_node& c : doc.children()) {
            if (c.type() == pugi::node_element) {
                if (root) {
                    fail(c, "more than one root element");
                    return nullptr;
                }
                root = c;
            } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                fail({}, "stray text outside the root element");
                return nullptr;
            }
        }
        if (!root) {
            fail({}, "no root element");
            return nullptr;
        }
        if (std::string_view(root.name()) != "art") {
            fail(root, "the root element is <" + std::string(root.name()) + ">, not <art>");
            return nullptr;
        }
        if (!checkAttributes(root, {"version", "main"}) || !checkNoText(root)) return nullptr;
        // A missing version reads as 0 and then has to pass the same exact comparison as a given
        // one.
        const auto version = integer(root, "version", 0, 0, 1 << 30);
        if (!version) return nullptr;
        if (*version != ART_FORMAT_VERSION) {
            fail(root, "format version " + std::to_string(*version) + " is not " +
                           std::to_string(ART_FORMAT_VERSION));
            return nullptr;
        }
        // Registers the symbols without building them, so that references work in either direction
        // and a name used twice is found before any contents are read.
        for (const pugi::xml_node& c : root.children()) {
            if (c.type() != pugi::node_element) continue;
            if (std::string_view(c.name()) != "symbol") {
                fail(c, "unknown element inside <art>");
                return nullptr;
            }
            if (!checkAttributes(c, {"name", "frames"}) || !checkNoText(c)) return nullptr;
            const auto nm = name(c, "name", true);
            if (!nm) return nullptr;
            if (!symbols.emplace(*nm, SymbolEntry{c, State::Unseen, nullptr}).second) {
                fail(c, "symbol \"" + *nm + "\" is defined twice");
                return nullptr;
            }
        }
        const auto mainName = name(root, "main", false);
        if (!mainName) return nullptr;
        // Having no main symbol is allowed; naming one that does not exist is not.
        if (!mainName->empty() && !symbols.count(*mainName)) {
            fail(root, "the main symbol \"" + *mainName + "\" is not defined");
            return nullptr;
        }
        std::map<std::string, ArtSymbolPtr, std::less<>> built;
        // Builds every symbol, including those nothing places, so an error in any of them refuses
        // the package now rather than when it is first used. The walk is in name order; a symbol
        // built early through another is simply returned again.
        for (auto& [symbolName, entry] : symbols) {
            ArtSymbolPtr sym = build(symbolName, entry.node, 0);
            if (!sym) return nullptr;
            built.emplace(symbolName, std::move(sym));
        }
        return std::make_shared<ArtPackage>(url, *mainName, std::move(built), instances, bytes.size());
    }
};

ArtPackageReader::ArtPackageReader(std::string url) : m_url(std::move(url)) {}

ArtPackageReader::~ArtPackageReader() = default;

std::shared_ptr<ArtPackage> ArtPackageReader::read(std::string_view bytes) {
    Impl impl;
    impl.url = m_url;
    auto package = impl.read(bytes);
    // A success clears the message of an earlier read, and a failure without a reason still gets
    // some text, so an empty error goes with a package.
    m_error = package ? std::string() : (impl.error.empty() ? std::string("unreadable") : impl.error);
    return package;
}

// Sweeps the listed drawings under the same lock that showShape takes, so a shape cannot pick up a
// drawing while it is being judged or cleared.
void letGoOfUnshownShapeDrawings() {
    DrawnShapes& all = drawnShapes();
    const std::lock_guard guard(all.lock);
    std::erase_if(all.shapes, [](const std::weak_ptr<ShapeDefinition>& listed) {
        const std::shared_ptr<ShapeDefinition> def = listed.lock();
        if (!def) return true;  // its package is gone
        // Still shown by some shape, so it stays listed and is looked at again in the next sweep.
        if (def->drawing.sharesDrawing()) return false;
        def->drawing.clear();
        // Has to go with the clearing: if it stayed true, the next shape would be given the empty
        // drawing instead of having it drawn again.
        def->drawn = false;
        return true;
    });
    // Gives memory back when the list has shrunk a lot: with 100 entries left, that is at a
    // capacity above 264. The added 64 keeps short lists from being reallocated at every sweep.
    if (all.shapes.capacity() > 2 * all.shapes.size() + 64) all.shapes.shrink_to_fit();
}

// Entries whose definition is gone stay listed until the next sweep, so they are left out of the
// count here.
std::size_t keptShapeDrawings() {
    DrawnShapes& all = drawnShapes();
    const std::lock_guard guard(all.lock);
    return static_cast<std::size_t>(std::count_if(all.shapes.begin(), all.shapes.end(),
                                                  [](const auto& listed) { return !listed.expired(); }));
}

}  // namespace platform
