/*
 * Lays out, measures, draws and edits a field of text with Pango and Cairo. Text is repaired, cut
 * to a limit and indexed by character, runs tie character ranges to formats, and relayout() turns
 * text, runs and box into m_layout and the line table m_lines, which scrolling, line queries and
 * drawing read. A change to text or runs therefore ends in relayout(), with m_charStarts rebuilt
 * first if the text changed. m_look takes a new value when the painted result may differ. Makers
 * of one look copy a shared prototype instead of laying the text out again.
 */
#include "platform/text/TextField.hpp"

#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/display/Stage.hpp"
#include "platform/render/RenderContext.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/text/FontLibrary.hpp"

namespace platform {

namespace {

// Counts passes through relayout(), not Pango objects. Relaxed order is enough because no other
// data depends on the count.
std::atomic<std::uint64_t> g_layoutsMade{0};

constexpr double MIN_FONT_SIZE = 1;
constexpr double MAX_FONT_SIZE = 2000;
// Boxes and spacings beyond these come only from broken data; they would
// overflow Pango's fixed-point units.
constexpr double MAX_BOX_SIDE = 100000;
// Times PANGO_SCALE (1024) the limits come to 102,400,000 units for a box side and 1,024,000 for a
// spacing, both well within a 32-bit int.
constexpr double MAX_SPACING = 1000;
constexpr char PASSWORD_CHAR = '*';
// Pango looks for a word break inside a word too wide for its line again and
// again, so that one word of a thousand characters takes it a tenth of a
// second. A text holding a word this long (wider than any box) is wrapped
// between any two characters instead, which costs it no more than words do.
constexpr std::size_t LONG_WORD_CHARS = 128;

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx), and answers true
// at the 129th in a row. Only these four ASCII blanks end a word, so a script written without
// spaces counts as one long word.
bool holdsLongWord(std::string_view text) {
    std::size_t run = 0;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u == ' ' || u == '\t' || u == '\n' || u == '\r') {
            run = 0;
        } else if ((u & 0xC0) != 0x80 && ++run > LONG_WORD_CHARS) {
            return true;
        }
    }
    return false;
}

double toPx(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

// Calls visit(run, lineX, runX, baseline) for each run of glyphs as laid out:
// lineX is its line's shift by the line's alignment (pixels), runX and
// baseline where the run starts and stands (Pango units).
template <class LineX, class Visit>
void forEachRun(PangoLayout* layout, std::size_t lines, LineX&& lineXOf, Visit&& visit) {
    // The caller owns the iterator, hence the free at the end. It starts on the first run of the
    // first line.
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    const PangoLayoutLine* current = nullptr;
    std::size_t lineIndex = 0;
    double lineX = 0;
    do {
        const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        // Pango also reports a null run at the end of each line, so an empty line is visited too
        // and lineIndex stays in step with m_lines. That is why the line is checked before a null
        // run is skipped.
        if (line != current) {
            if (current) ++lineIndex;
            current = line;
            lineX = lineIndex < lines ? lineXOf(lineIndex) : 0;
        }
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        // In a do-while loop, continue jumps to the condition, so the iterator still moves on.
        if (!run) continue;
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(it, nullptr, &logical);
        visit(run, lineX, logical.x, pango_layout_iter_get_baseline(it));
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
}

// NaN and infinity become 0 before the clamp, as a NaN would pass through std::clamp unchanged.
double boxSide(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, MAX_BOX_SIDE) : 0.0;
}
double clampedSpacing(double v) {
    return std::isfinite(v) ? std::clamp(v, -MAX_SPACING, MAX_SPACING) : 0.0;
}
// Rounds to the nearest unit instead of cutting: 1.5 px gives 1536.
int toPango(double px) {
    return static_cast<int>(std::lround(px * PANGO_SCALE));
}

// Pango wants valid UTF-8; broken bytes from outside become replacement characters.
std::string validUtf8(std::string_view text) {
    // With a length given, GLib also rejects zero bytes, so they go through the repair too. The
    // repaired text then holds none, and building a string from the C pointer below loses nothing.
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
    gchar* fixed = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(fixed);
    g_free(fixed);
    return out;
}

// The caller frees the result. The family and the bold and italic flags come from the face that
// FontLibrary resolved, which may differ from what the format asked for.
PangoFontDescription* describe(const TextFormatSpec& format) {
    const FontFace face = FontLibrary::resolve(format.font, format.bold, format.italic);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, face.family.c_str());
    pango_font_description_set_weight(desc, face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    const double size =
        std::isfinite(format.size) ? std::clamp(format.size, MIN_FONT_SIZE, MAX_FONT_SIZE) : 12.0;
    // An absolute size is in device units, not points, so the text does not grow or shrink with
    // the resolution set for fonts. A size that is not finite counts as 12.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    return desc;
}

// The share of a line's free room that goes to its left. Justify falls under the default and gets
// 0, like Left.
double alignFactor(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return 0.5;
        case TextAlign::Right:
            return 1.0;
        default:
            return 0.0;
    }
}

// Typed text keeps printable characters only; a multiline field keeps line breaks.
std::string printable(std::string_view text, bool keepBreaks) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u == '\n' || u == '\r') {
            if (keepBreaks) out.push_back('\n');
            continue;
        }
        // Bytes from 0x80 up pass, so the parts of a longer UTF-8 character stay together.
        if (u < 0x20 || u == 0x7F) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace

// Drops one reference rather than destroying the layout, since fields made from a prototype hold
// the same object.
void TextField::LayoutDeleter::operator()(PangoLayout* layout) const {
    if (layout) g_object_unref(layout);
}

// Even an empty field is laid out at once, so m_layout exists and m_lines holds the one empty line
// that Pango gives for empty text.
TextField::TextField() {
    relayout();
}

TextField::TextField(const TextFieldSpec& spec) {
    apply(spec);
}

// Copies the measured results along with the settings, so no relayout() is needed. The layout
// gains a reference, and m_layoutShared makes this field's first relayout() take a layout of its
// own instead of altering the prototype's. m_look is not copied: the new field starts with a fresh
// revision and an unfilled glyph check.
TextField::TextField(const TextField& p, SameLook)
    : m_text(p.m_text),
      m_charStarts(p.m_charStarts),
      m_runs(p.m_runs),
      m_defaultFormat(p.m_defaultFormat),
      m_type(p.m_type),
      m_multiline(p.m_multiline),
      m_wordWrap(p.m_wordWrap),
      m_autoSize(p.m_autoSize),
      m_password(p.m_password),
      m_selectable(p.m_selectable),
      m_unmirrored(p.m_unmirrored),
      m_maxChars(p.m_maxChars),
      m_background(p.m_background),
      m_backgroundColor(p.m_backgroundColor),
      m_border(p.m_border),
      m_borderColor(p.m_borderColor),
      m_boxWidth(p.m_boxWidth),
      m_boxHeight(p.m_boxHeight),
      m_textWidth(p.m_textWidth),
      m_textHeight(p.m_textHeight),
      m_scrollV(p.m_scrollV),
      m_lines(p.m_lines),
      m_layout(p.m_layout ? PANGO_LAYOUT(g_object_ref(p.m_layout.get())) : nullptr),
      m_layoutShared(p.m_layout != nullptr) {
    setName(p.name());
    setPosition(p.x(), p.y());
}

TextField::~TextField() = default;

void TextField::apply(const TextFieldSpec& spec) {
    setName(spec.name);
    setPosition(spec.box.x, spec.box.y);
    // The box is set directly, not through setWidth(), which would lay out before the rest of the
    // spec is in place.
    m_boxWidth = boxSide(spec.box.width);
    m_boxHeight = boxSide(spec.box.height);
    m_defaultFormat = spec.format;
    m_defaultFormat.color &= 0xFFFFFF;
    m_multiline = spec.multiline;
    m_wordWrap = spec.wordWrap;
    m_type = spec.input ? Type::Input : Type::Dynamic;
    m_selectable = spec.selectable;
    m_unmirrored = spec.unmirrored;
    m_password = spec.password;
    setMaxChars(spec.maxChars);
    m_autoSize = spec.autoSize;
    // Last, because setText() lays out with everything set above. m_layout is still null here, so
    // the shortcut for an unchanged text cannot skip that.
    setText(spec.text);
}

// --- text ---

void TextField::indexText() {
    // Holds one entry more than there are characters: "aé" gives 0, 1, 3 and a length of 2. The
    // extra entry lets a range end at the end of the text without a special case. Stepping by
    // g_utf8_next_char needs the valid UTF-8 that validUtf8() ensures.
    m_charStarts.clear();
    const char* begin = m_text.c_str();
    const char* end = begin + m_text.size();
    for (const char* p = begin; p < end; p = g_utf8_next_char(p))
        m_charStarts.push_back(static_cast<int>(p - begin));
    m_charStarts.push_back(static_cast<int>(m_text.size()));
}

std::string_view TextField::firstChars(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that does not continue one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Cuts at the start of the first character too many: with maxChars 2, "abc" stops at i = 2
        // and returns "ab". A text of exactly maxChars characters comes back whole.
        if (chars++ == maxChars) return text.substr(0, i);
    }
    return text;
}

// The result is a view into the argument, so the caller has to keep that string alive. A negative
// room counts as none.
std::string_view TextField::bounded(std::string_view text, int room) const {
    const std::string_view kept = firstChars(text, static_cast<std::size_t>(std::max(room, 0)));
    if (kept.size() < text.size())
        logWarning("text", "field '" + name() + "' holds at most " + std::to_string(MAX_TEXT_CHARS) +
                               " characters: a text of " + std::to_string(text.size()) + " bytes is cut");
    return kept;
}

void TextField::setText(std::string_view text) {
    // Cut after the repair, which may turn one stray byte into a character.
    const std::string valid = validUtf8(text);
    // From here on the view points into valid, which lives to the end of the function. As that is
    // a copy, a caller may even pass a view of this field's own text.
    text = bounded(valid, MAX_TEXT_CHARS);
    // Counters rewrite the same text often; an unchanged text in the default
    // format needs no new layout.
    if (m_layout && text == m_text && m_scrollV == 1 &&
        (m_runs.empty() ? m_text.empty()
                        : m_runs.size() == 1 && sameFormat(m_runs.front().format, m_defaultFormat))) {
        // The scroll position is part of the test because a new text goes back to the first line,
        // which a field scrolled further down still has to do.
        return;
    }
    m_text = text;
    indexText();
    m_runs.clear();
    if (length() > 0) m_runs.push_back({0, length(), m_defaultFormat});
    m_scrollV = 1;
    relayout();
}

void TextField::appendText(std::string_view text) {
    const int before = length();
    const std::string valid = validUtf8(text);
    // The room is what the present text leaves: a field of 2040 characters takes 8 more.
    m_text += bounded(valid, MAX_TEXT_CHARS - before);
    indexText();
    // The run starts where the old text ended, so runs stay in order and without gaps. mergeRuns()
    // joins it to the one before when the formats are equal.
    if (length() > before) m_runs.push_back({before, length(), m_defaultFormat});
    mergeRuns();
    relayout();
}

// Drops empty runs and joins neighbours of equal format: 0-3 and 3-5 become 0-5. Besides keeping
// the list short, this lets setText() recognise a text in the default format by its single run.
void TextField::mergeRuns() {
    std::vector<Run> merged;
    for (Run& r : m_runs) {
        if (r.begin >= r.end) continue;
        if (!merged.empty() && merged.back().end == r.begin && sameFormat(merged.back().format, r.format)) {
            merged.back().end = r.end;
        } else {
            merged.push_back(std::move(r));
        }
    }
    m_runs = std::move(merged);
}

// --- formats ---

void TextField::setDefaultTextFormat(const TextFormat& format) {
    // Only text written from now on takes it, so nothing is laid out again;
    // the caret takes its colour, though.
    format.applyTo(m_defaultFormat);
    m_look = freshRevision();
}

const TextFormatSpec& TextField::formatAt(int index) const {
    for (const Run& r : m_runs)
        if (index >= r.begin && index < r.end) return r.format;
    // An index at or past the end takes the last run's format. A text that ends in a line break
    // needs this, as its last line begins at length().
    return m_runs.empty() || index < 0 ? m_defaultFormat : m_runs.back().format;
}

std::pair<int, int> TextField::formatRange(int begin, int end) const {
    // No range means the whole text; a begin alone means that one character.
    if (begin < 0 && end < 0) {
        begin = 0;
        end = length();
    } else if (end < 0) {
        end = begin + 1;
    }
    // Begin is clamped first so that it can serve as the lower bound for end. With 5 characters,
    // (7, 9) becomes the empty range (5, 5), and (3, -1) becomes (3, 4).
    begin = std::clamp(begin, 0, length());
    return {begin, std::clamp(end, begin, length())};
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    std::tie(begin, end) = formatRange(begin, end);
    // An empty range still gives an answer: the format at that place, or the default format if
    // there is no text.
    if (begin == end) return TextFormat::from(m_runs.empty() ? m_defaultFormat : formatAt(begin));
    std::optional<TextFormat> shared;
    for (const Run& r : m_runs) {
        if (r.end <= begin || r.begin >= end) continue;
        // The first run that overlaps the range gives its full format, and later ones strike out
        // what they do not share with it.
        if (!shared) {
            shared = TextFormat::from(r.format);
        } else {
            shared->intersect(r.format);
        }
    }
    return shared ? *shared : TextFormat::from(m_defaultFormat);
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    std::tie(begin, end) = formatRange(begin, end);
    if (begin == end) return;
    std::vector<Run> split;
    for (const Run& r : m_runs) {
        // Pieces of the run before, inside and after the range.
        const int cuts[4] = {r.begin, std::clamp(begin, r.begin, r.end), std::clamp(end, r.begin, r.end),
                             r.end};
        // A run 0-10 and a range 3-5 give the cuts 0, 3, 5, 10, and the middle piece takes the
        // format. A run 6-10 lies outside: its cuts are 6, 6, 6, 10, so the first two pieces are
        // empty and the last keeps the old format.
        for (int i = 0; i < 3; ++i) {
            if (cuts[i] >= cuts[i + 1]) continue;
            Run piece{cuts[i], cuts[i + 1], r.format};
            if (i == 1) format.applyTo(piece.format);
            split.push_back(std::move(piece));
        }
    }
    m_runs = std::move(split);
    // Pieces whose format did not really change grow together again here.
    mergeRuns();
    relayout();
}

std::uint32_t TextField::textColor() const {
    return m_runs.empty() ? m_defaultFormat.color : m_runs.front().format.color;
}

void TextField::setTextColor(std::uint32_t rgb) {
    rgb &= 0xFFFFFF;
    m_defaultFormat.color = rgb;
    for (Run& r : m_runs) r.format.color = rgb;
    // Runs that differed in colour alone are now equal and can be joined. The colours are also
    // attributes of the Pango layout, so it has to be built again.
    mergeRuns();
    relayout();
}

// --- behaviour ---

void TextField::setType(Type type) {
    m_type = type;
    // The type decides whether a caret is painted but does not touch the layout.
    m_look = freshRevision();
}

void TextField::setWordWrap(bool v) {
    if (m_wordWrap == v) return;
    m_wordWrap = v;
    relayout();
}

void TextField::setAutoSize(AutoSize v) {
    if (m_autoSize == v) return;
    m_autoSize = v;
    relayout();
}

void TextField::setUnmirrored(bool v) {
    if (m_unmirrored == v) return;
    m_unmirrored = v;
    // The same pixels, placed the other way round.
    contentChanged();
}

void TextField::setDisplayAsPassword(bool v) {
    if (m_password == v) return;
    m_password = v;
    relayout();
}

bool TextField::hasFocus() const {
    const Stage* s = stage();
    return s && s->focus() == this;
}

// --- box and layout ---

void TextField::setWidth(double w) {
    // A width that is not finite is ignored here, where boxSide() would turn it into 0.
    if (!std::isfinite(w)) return;
    m_boxWidth = boxSide(w);
    contentChanged();
    // With fitWidth an auto-sized field that does not wrap would at once replace the width just
    // set by that of its text.
    relayout(false);
}

void TextField::setHeight(double h) {
    if (!std::isfinite(h)) return;
    m_boxHeight = boxSide(h);
    contentChanged();
    // Lines break by width alone, so a new height needs no layout. It does change how many lines
    // fit, so the scroll position is clamped again, which also renews m_look.
    setScrollV(m_scrollV);
}

// Shows one star per character, each a single byte, so in a password field byte and character
// indices are the same. relayout() and renderContent() rely on that when they convert between
// them.
std::string TextField::displayText() const {
    if (!m_password) return m_text;
    return std::string(static_cast<std::size_t>(length()), PASSWORD_CHAR);
}

void TextField::relayout(bool fitWidth) {
    g_layoutsMade.fetch_add(1, std::memory_order_relaxed);
    m_look = freshRevision();
    // A shared layout is let go, not changed, because other fields still draw from it.
    if (!m_layout || m_layoutShared) {
        m_layout.reset(pango_layout_new(FontLibrary::context()));
        m_layoutShared = false;
    }
    PangoLayout* layout = m_layout.get();
    const std::string shown = displayText();
    // Byte offset of character i in the shown text.
    const auto byteOf = [this](int i) { return m_password ? i : m_charStarts[static_cast<std::size_t>(i)]; };
    // The reverse of byteOf: finds the byte among the sorted character starts. With starts 0, 1,
    // 3, byte 3 is character 2.
    const auto charOf = [this](int byte) {
        if (m_password) return byte;
        return static_cast<int>(std::lower_bound(m_charStarts.begin(), m_charStarts.end(), byte) -
                                m_charStarts.begin());
    };

    pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
    // Pango takes one base font, line spacing and justify setting for a whole layout, so those of
    // the first run stand for the field. The base font also sets the line height of an empty text.
    const TextFormatSpec& lead = m_runs.empty() ? m_defaultFormat : m_runs.front().format;
    PangoFontDescription* base = describe(lead);
    pango_layout_set_font_description(layout, base);
    pango_font_description_free(base);

    PangoAttrList* attrs = pango_attr_list_new();
    // Each run becomes three attributes over the same bytes. Factor 257 stretches a colour channel
    // from 8 to 16 bits: 255 * 257 = 65535.
    for (const Run& r : m_runs) {
        const auto startByte = static_cast<guint>(byteOf(r.begin));
        const auto endByte = static_cast<guint>(byteOf(r.end));
        PangoFontDescription* desc = describe(r.format);
        PangoAttribute* font = pango_attr_font_desc_new(desc);
        // The attribute holds its own copy of the description.
        pango_font_description_free(desc);
        // Colours do not change the layout, but keep runs of different colours apart for drawing.
        PangoAttribute* colour =
            pango_attr_foreground_new(static_cast<guint16>(((r.format.color >> 16) & 0xFF) * 257),
                                      static_cast<guint16>(((r.format.color >> 8) & 0xFF) * 257),
                                      static_cast<guint16>((r.format.color & 0xFF) * 257));
        PangoAttribute* spacing =
            pango_attr_letter_spacing_new(toPango(clampedSpacing(r.format.letterSpacing)));
        for (PangoAttribute* a : {font, colour, spacing}) {
            a->start_index = startByte;
            a->end_index = endByte;
            // The list takes ownership of the attribute, so it is not freed here.
            pango_attr_list_insert(attrs, a);
        }
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);

    // Lines stay at the left in Pango because lineOffsetX() shifts them when they are drawn;
    // aligning here too would shift them twice. With auto-dir off, the direction of the text
    // cannot swap left and right.
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_wrap(layout,
                          m_wordWrap && holdsLongWord(shown) ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    // A box of 100 px leaves 96 px, or 98304 units, and -1 turns wrapping off. The lower bound of
    // 0 keeps a box narrower than its gutters from giving a negative width.
    pango_layout_set_width(layout, m_wordWrap ? toPango(std::max(0.0, m_boxWidth - 2 * GUTTER)) : -1);
    pango_layout_set_justify(layout, m_wordWrap && lead.align == TextAlign::Justify);
    pango_layout_set_spacing(layout, toPango(clampedSpacing(lead.leading)));

    m_lines.clear();
    m_textWidth = 0;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        const int begin = charOf(line->start_index);
        // Pango's length leaves out the line break, so the next line's begin may lie beyond this
        // end.
        const int end = charOf(line->start_index + line->length);
        m_lines.push_back({begin, end, toPx(logical.y), toPx(logical.height), toPx(logical.width)});
        m_textWidth = std::max(m_textWidth, toPx(logical.width));
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    PangoRectangle whole;
    // Taken from the whole layout rather than summed up, so the spacing between lines is included.
    pango_layout_get_extents(layout, nullptr, &whole);
    m_textHeight = toPx(whole.height);

    if (m_autoSize != AutoSize::None) {
        m_boxHeight = m_textHeight + 2 * GUTTER;
        // A wrapping field keeps its width and grows downwards; otherwise the
        // fixed edge (or the centre) stays where it was.
        if (!m_wordWrap && fitWidth) {
            // A text 56 px wide gives a box of 60. Coming from 100, dx is 20 for Center, 40 for
            // Right and otherwise 0.
            const double newWidth = m_textWidth + 2 * GUTTER;
            const double k =
                m_autoSize == AutoSize::Center ? 0.5 : (m_autoSize == AutoSize::Right ? 1.0 : 0.0);
            const double dx = (m_boxWidth - newWidth) * k;
            if (dx != 0) {
                // dx runs along the field's own x axis. The matrix turns it into the parent's
                // space, so the edge also stays put when the field is scaled or rotated.
                const Matrix m = localMatrix();
                setPosition(x() + m.a * dx, y() + m.b * dx);
            }
            m_boxWidth = newWidth;
        }
        contentChanged();
    }
    // The number of lines or the height may have changed, so the old scroll position may be out of
    // range.
    setScrollV(m_scrollV);
}

std::string TextField::getLineText(int line) const {
    if (line < 0 || line >= numLines()) return {};
    // Line ends are character indices, so they are looked up in m_charStarts and cut from m_text,
    // not from the stars a password field shows.
    const Line& l = m_lines[static_cast<std::size_t>(line)];
    const int from = m_charStarts[static_cast<std::size_t>(l.begin)];
    const int to = m_charStarts[static_cast<std::size_t>(l.end)];
    return m_text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

int TextField::getLineLength(int line) const {
    if (line < 0 || line >= numLines()) return 0;
    const Line& l = m_lines[static_cast<std::size_t>(line)];
    return l.end - l.begin;
}

int TextField::getLineOffset(int line) const {
    if (line < 0 || line >= numLines()) return -1;
    return m_lines[static_cast<std::size_t>(line)].begin;
}

// Finds the first line from which the rest fits into the box. Five lines of 20 px in a box 64 px
// high leave 60 px inside: from the third line, at 40, to the bottom at 100 is 60, so the answer
// is 3.
int TextField::maxScrollV() const {
    if (m_lines.empty()) return 1;
    const double inner = m_boxHeight - 2 * GUTTER;
    const double bottom = m_lines.back().top + m_lines.back().height;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // The small allowance keeps rounding from pushing out a line that fits exactly.
        if (bottom - m_lines[i].top <= inner + 0.01) return static_cast<int>(i) + 1;
    }
    // Not even the last line fits, so scrolling may go as far as that line.
    return numLines();
}

int TextField::bottomScrollV() const {
    if (m_lines.empty()) return 1;
    const double inner = m_boxHeight - 2 * GUTTER;
    const double top = m_lines[static_cast<std::size_t>(m_scrollV - 1)].top;
    // The first visible line counts even if it is taller than the box. As m_scrollV is 1-based,
    // used as an index it already means the line after it.
    int last = m_scrollV;
    for (std::size_t i = static_cast<std::size_t>(m_scrollV); i < m_lines.size(); ++i) {
        if (m_lines[i].top + m_lines[i].height - top > inner + 0.01) break;
        last = static_cast<int>(i) + 1;
    }
    return last;
}

void TextField::setScrollV(int line) {
    // maxScrollV() is at least 1, so the clamp's bounds are in order. bottomScrollV() and
    // renderContent() use m_scrollV - 1 as an index without checking and depend on this.
    m_scrollV = std::clamp(line, 1, maxScrollV());
    m_look = freshRevision();
}

std::uint64_t TextField::lookRevision() const {
    const bool caret = m_type == Type::Input && hasFocus();
    // Focus is kept by the stage and can change without touching m_look. Doubling frees the lowest
    // bit for the caret: m_look 7 gives 14 without and 15 with it, and neither can equal the value
    // of another m_look.
    return m_look * 2 + (caret ? 1 : 0);
}

double TextField::largestFontSize() const {
    // The default format counts even when no run uses it, which also gives an empty field a size.
    double size = m_defaultFormat.size;
    for (const Run& r : m_runs) size = std::max(size, r.format.size);
    return size;
}

bool TextField::paintsAlone() const {
    if (m_background || m_border || !m_layout || (m_type == Type::Input && hasFocus())) return false;
    // The glyph check is costly, so its result is kept for the present m_look. Focus is not part
    // of m_look and has to be tested before this.
    if (m_apartChecked == m_look) return m_glyphsApart;
    m_apartChecked = m_look;
    // The pixels each glyph's ink can touch: its box as laid out (lines move
    // sideways by their alignment), half a pixel wider on each side for
    // Cairo's rounding of where the glyph goes, rounded out to whole pixels.
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    forEachRun(
        m_layout.get(), m_lines.size(), [this](std::size_t i) { return lineOffsetX(m_lines[i]); },
        [&boxes](PangoLayoutRun* run, double lineX, int runX, int baseline) {
            // Glyph positions within a run are relative, so the widths passed so far are added up,
            // blanks included.
            int advance = 0;
            for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
                const PangoGlyphInfo& g = run->glyphs->glyphs[i];
                PangoRectangle ink;
                pango_font_get_glyph_extents(run->item->analysis.font, g.glyph, &ink, nullptr);
                // A blank has no ink and cannot touch a neighbour.
                if (ink.width > 0 && ink.height > 0) {
                    const double x = lineX + toPx(runX + advance + g.geometry.x_offset + ink.x);
                    const double y = toPx(baseline + g.geometry.y_offset + ink.y);
                    // A glyph from x 10.3, 5 px wide, covers pixels 9 to 16: floor(9.8) and
                    // ceil(15.8).
                    boxes.push_back({std::floor(x - 0.5), std::floor(y - 0.5),
                                     std::ceil(x + toPx(ink.width) + 0.5),
                                     std::ceil(y + toPx(ink.height) + 0.5)});
                }
                advance += g.geometry.width;
            }
        });
    // Sorted by left edge, so the inner loop below can stop at the first box that begins at or
    // beyond the right edge of box i. Boxes that merely touch count as apart.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    m_glyphsApart = true;
    for (std::size_t i = 0; i < boxes.size() && m_glyphsApart; ++i)
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].x0 < boxes[i].x1; ++j)
            if (boxes[j].y0 < boxes[i].y1 && boxes[i].y0 < boxes[j].y1) {
                m_glyphsApart = false;
                break;
            }
    return m_glyphsApart;
}

double TextField::lineOffsetX(const Line& line) const {
    // A justified line has already been stretched by Pango.
    if (m_wordWrap && formatAt(line.begin).align == TextAlign::Justify) return 0;
    const double room = m_boxWidth - 2 * GUTTER - line.width;
    return room > 0 ? room * alignFactor(formatAt(line.begin).align) : 0;
}

// --- node hooks ---

std::optional<Rect> TextField::contentBounds() const {
    return Rect{0, 0, m_boxWidth, m_boxHeight};
}

bool TextField::hitTestContent(double localX, double localY) const {
    return localX >= 0 && localX <= m_boxWidth && localY >= 0 && localY <= m_boxHeight;
}

void TextField::renderContent(RenderContext& context) const {
    cairo_t* cr = context.cairo();
    if (!cr || !m_layout) return;
    cairo_save(cr);
    if (m_background) {
        cairo_rectangle(cr, 0, 0, m_boxWidth, m_boxHeight);
        context.setSource(m_backgroundColor, 1.0);
        cairo_fill(cr);
    }
    if (m_border) {
        cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, m_boxWidth - 1), std::max(0.0, m_boxHeight - 1));
        cairo_set_line_width(cr, 1.0);
        context.setSource(m_borderColor, 1.0);
        cairo_stroke(cr);
    }
    // Set after the border is drawn. The whole text is drawn below, scrolled-out lines included,
    // and this clip cuts off what lies outside the box.
    cairo_rectangle(cr, 0, 0, m_boxWidth, m_boxHeight);
    cairo_clip(cr);

    PangoLayout* layout = m_layout.get();
    // Moves the first visible line to the top gutter: if its top is at 40, the origin is -38.
    const double originY =
        GUTTER - (m_lines.empty() ? 0 : m_lines[static_cast<std::size_t>(m_scrollV - 1)].top);
    const bool caret = m_type == Type::Input && hasFocus();
    double caretX = 0, caretY = 0, caretH = 0;
    if (caret) {
        PangoRectangle strong;
        pango_layout_get_cursor_pos(layout,
                                    static_cast<int>(std::string_view(pango_layout_get_text(layout)).size()),
                                    &strong, nullptr);
        // The cursor position comes from Pango, which knows nothing of the shift by alignment, so
        // that of the last line is added.
        caretX = toPx(strong.x) + (m_lines.empty() ? 0 : lineOffsetX(m_lines.back()));
        caretY = toPx(strong.y);
        caretH = toPx(strong.height);
    }
    // A single-line field being typed into keeps the end of its text in view.
    double originX = GUTTER;
    // In a box of 100 with the caret at 120, the shift is 100 - 4 - 1 - 120 = -25. The caret is
    // then drawn at 2 - 25 + 120 = 97 and ends at the right gutter.
    if (caret && !m_wordWrap) originX += std::min(0.0, m_boxWidth - 2 * GUTTER - 1 - caretX);

    const char* text = pango_layout_get_text(layout);
    forEachRun(
        layout, m_lines.size(), [this](std::size_t i) { return lineOffsetX(m_lines[i]); },
        [&](PangoLayoutRun* run, double lineX, int runX, int baseline) {
            // An item's offset is in bytes of the shown text. The step back from upper_bound below
            // finds the character that holds this byte: with starts 0, 1, 3, byte 1 gives
            // character 1.
            const int byte = run->item->offset;
            const int index =
                m_password
                    ? byte
                    : static_cast<int>(std::upper_bound(m_charStarts.begin(), m_charStarts.end(), byte) -
                                       m_charStarts.begin()) -
                          1;
            // Showing a glyph item paints with Cairo's current source, not with the layout's
            // colour attributes. One colour per run is enough because those attributes keep
            // colours in separate runs.
            context.setSource(formatAt(index).color, 1.0);
            cairo_move_to(cr, originX + lineX + toPx(runX), originY + toPx(baseline));
            pango_cairo_show_glyph_item(cr, text, run);
        });

    if (caret) {
        const TextFormatSpec& f = m_runs.empty() ? m_defaultFormat : m_runs.back().format;
        cairo_rectangle(cr, std::floor(originX + caretX), originY + caretY, 1.0, caretH);
        context.setSource(f.color, 1.0);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// --- typing ---

bool TextField::handleOwnEvent(Event& event) {
    // Events aimed at other nodes are left alone.
    if (event.target.get() != this) return true;
    switch (event.type) {
        case EventType::MouseDown:
            if (m_type == Type::Input) {
                if (Stage* s = stage()) s->setFocus(shared_from_this());
            }
            break;
        case EventType::TextInput:
            // Line breaks are dropped from typed text; they come in through the Enter key below,
            // and just for multiline fields.
            if (m_type == Type::Input && hasFocus()) insertTyped(printable(event.text, false));
            break;
        case EventType::KeyDown:
            if (m_type != Type::Input || !hasFocus()) break;
            if (event.keyCode == KEY_BACKSPACE) {
                eraseLastChar();
            } else if (event.keyCode == KEY_ENTER && m_multiline) {
                insertTyped("\n");
            }
            break;
        case EventType::RemovedFromStage:
            // A field that leaves the stage cannot keep the keyboard.
            if (hasFocus()) stage()->setFocus(nullptr);
            break;
        default:
            break;
    }
    return true;
}

void TextField::insertTyped(std::string_view typed) {
    if (typed.empty()) return;
    // Repaired before counting, because stepping by g_utf8_next_char needs valid UTF-8.
    std::string accepted = validUtf8(typed);
    if (m_maxChars > 0) {
        const int room = m_maxChars - length();
        if (room <= 0) return;
        const char* begin = accepted.c_str();
        const char* p = begin;
        // Takes as many characters as the limit still allows: with maxChars 10 and 8 present,
        // typing 5 adds the first 2.
        for (int n = 0; n < room && p < begin + accepted.size(); ++n) p = g_utf8_next_char(p);
        accepted.resize(static_cast<std::size_t>(p - begin));
    }
    if (accepted.empty()) return;
    appendText(accepted);
    sendChange();
}

void TextField::eraseLastChar() {
    if (length() == 0) return;
    const int last = length() - 1;
    // Cuts where the last character begins, so one of several bytes goes as a whole: "aé" is cut
    // to 1 byte.
    m_text.resize(static_cast<std::size_t>(m_charStarts[static_cast<std::size_t>(last)]));
    indexText();
    // A last run of one character becomes empty here and is dropped by mergeRuns(). The runs must
    // be shortened before relayout(), which looks up their ends in the shorter m_charStarts.
    for (Run& r : m_runs) r.end = std::min(r.end, last);
    mergeRuns();
    relayout();
    sendChange();
}

// Sent for typing and erasing, not when code sets the text. It needs the field to be owned by a
// shared_ptr.
void TextField::sendChange() {
    Event change;
    change.type = EventType::Change;
    change.target = shared_from_this();
    dispatchEvent(change);
}

// --- made from the art ---

std::shared_ptr<Node> createTextField(const TextFieldSpec& spec) {
    return make<TextField>(spec);
}

namespace {

// Everything of a field's spec but its name and where it stands: what its
// layout and look depend on.
std::string lookKey(const TextFieldSpec& spec) {
    std::string key;
    const auto number = [&key](double v) {
        char buf[32];
        // %a writes a double exactly, so sizes that differ in the last bit get different keys. The
        // longest such number with its bar takes 25 characters and fits the buffer.
        std::snprintf(buf, sizeof buf, "%a|", v);
        key += buf;
    };
    number(spec.box.width);
    number(spec.box.height);
    number(spec.format.size);
    number(spec.format.leading);
    number(spec.format.letterSpacing);
    number(spec.format.color);
    for (const bool b : {spec.format.bold, spec.format.italic, spec.multiline, spec.wordWrap, spec.input,
                         spec.selectable, spec.password, spec.unmirrored})
        key += b ? '1' : '0';
    number(static_cast<int>(spec.format.align));
    number(static_cast<int>(spec.autoSize));
    number(spec.maxChars);
    key += spec.format.font;
    // Parts font and text, so font "A" with text "BC" and font "AB" with text "C" do not give the
    // same key.
    key += '\0';
    key += spec.text;
    return key;
}

// The field laid out for a look, shared by the makers of every spec of that
// look: an animation's frames show the same labels at other places, each
// frame's its own art, and would lay each out anew. Held by the makers; the
// table only finds it.
std::shared_ptr<TextField> prototypeFor(const TextFieldSpec& spec) {
    constexpr std::size_t MAX_LOOKS = 1024;
    static std::mutex guard;
    static std::unordered_map<std::string, std::weak_ptr<TextField>> looks;
    std::string key = lookKey(spec);
    // Held while the field is made as well, so two callers asking for the same look at once do not
    // both lay it out.
    const std::lock_guard<std::mutex> lock(guard);
    if (const auto found = looks.find(key); found != looks.end())
        if (auto alive = found->second.lock()) return alive;
    if (looks.size() >= MAX_LOOKS)
        std::erase_if(looks, [](const auto& look) { return look.second.expired(); });
    // Clearing just forgets: the prototypes still in use live on in their makers, and a later spec
    // of such a look gets a new one.
    if (looks.size() >= MAX_LOOKS) looks.clear();
    TextFieldSpec atOrigin = spec;
    // Name and place are not in the key, so the shared field must not carry those of whichever
    // spec came first.
    atOrigin.name.clear();
    atOrigin.box.x = atOrigin.box.y = 0;
    auto made = make<TextField>(atOrigin);
    looks[std::move(key)] = made;
    return made;
}

}  // namespace

std::function<std::shared_ptr<Node>()> textFieldMaker(const TextFieldSpec& spec) {
    // Laid out once, when the first field of its look is made; never shown or
    // changed. It stands at the origin: a field made like it stands where
    // its own spec puts it, moved as the prototype's size moved it.
    auto prototype = std::make_shared<std::shared_ptr<TextField>>();
    // The pointer to the pointer is shared by copies of this function, so a prototype made through
    // one copy serves the others.
    return [spec, prototype]() -> std::shared_ptr<Node> {
        if (!*prototype) *prototype = prototypeFor(spec);
        const TextField& like = **prototype;
        auto field = make<TextField>(like, TextField::SameLook{});
        field->setName(spec.name);
        // If centring narrowed the prototype from 100 to 60, it stands at x 20, and a spec at 300
        // gives a field at 320.
        field->setPosition(spec.box.x + like.x(), spec.box.y + like.y());
        return field;
    };
}

std::uint64_t TextField::layoutsMade() {
    return g_layoutsMade.load(std::memory_order_relaxed);
}

}  // namespace platform
