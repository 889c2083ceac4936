#pragma once
// A text field of the display tree: dynamic text that code writes (counts,
// dialog lines, balloons) and input text that the player types (passwords,
// profile names). Layout is Pango's through FontLibrary, so the same text in
// the same box gives the same lines everywhere.
//
// The box is the field's own size; the text sits in it with a gutter of 2 px
// on each side. Formats come in runs over the present text: a format set with
// setTextFormat changes only the text present at that moment, and text written
// later takes the field's default format.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/art/AuthoredObjects.hpp"
#include "platform/display/Node.hpp"
#include "platform/display/Revision.hpp"
#include "platform/text/TextFormat.hpp"

typedef struct _PangoLayout PangoLayout;

namespace platform {

class TextField : public Node {
  public:
    enum class Type { Dynamic, Input };

    // The gutter between the box and the text, on each side.
    static constexpr double GUTTER = 2;
    static constexpr int KEY_BACKSPACE = 8;
    static constexpr int KEY_ENTER = 13;
    static constexpr int KEY_DELETE = 46;
    // No field holds more characters than this: Pango's layout time grows
    // faster than the text, and no text the game shows comes near it. Longer
    // texts, however they arrive, are cut (logged), so that one costs at most
    // about a frame to lay out.
    static constexpr int MAX_TEXT_CHARS = 2048;

    // The longest start of `text` of at most `maxChars` characters, cut
    // between two UTF-8 characters.
    static std::string_view firstChars(std::string_view text, std::size_t maxChars);
    // How many times any field has laid its text out (for the tests and benchmarks).
    static std::uint64_t layoutsMade();

    TextField();
    explicit TextField(const TextFieldSpec& spec);
    // A fresh field that shows what `prototype` shows, sharing its layout
    // until either is changed.
    struct SameLook {};
    TextField(const TextField& prototype, SameLook);
    ~TextField() override;

    // --- text ---
    const std::string& text() const { return m_text; }
    // Replaces the text; the new text takes the default format.
    void setText(std::string_view text);
    void appendText(std::string_view text);
    // Characters (not bytes) of the text.
    int length() const { return static_cast<int>(m_charStarts.size()) - 1; }

    // --- formats ---
    const TextFormatSpec& defaultTextFormat() const { return m_defaultFormat; }
    // Sets the attributes that `format` sets, for text written from now on.
    void setDefaultTextFormat(const TextFormat& format);
    // The attributes shared by every character of [begin, end); both -1: the
    // whole text, end -1: the one character at begin.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    // Applies to the present text only, in the same ranges as getTextFormat.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The colour of the first character; setting it colours all present text
    // and the text written later.
    std::uint32_t textColor() const;
    void setTextColor(std::uint32_t rgb);

    // --- behaviour ---
    Type type() const { return m_type; }
    void setType(Type type);
    bool multiline() const { return m_multiline; }
    void setMultiline(bool v) { m_multiline = v; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v);
    AutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(AutoSize v);
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool v);
    bool selectable() const { return m_selectable; }
    void setSelectable(bool v) { m_selectable = v; }
    // Drawn unmirrored in its box where its parents mirror it, so that its
    // words still read forwards (the name tags of a figure that is turned round).
    bool unmirrored() const { return m_unmirrored; }
    void setUnmirrored(bool v);
    // Typing stops at this many characters; 0 means no limit. Code may write more.
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int v) { m_maxChars = v < 0 ? 0 : v; }
    bool background() const { return m_background; }
    // The largest font size of the text (in the field's own pixels).
    double largestFontSize() const;
    void setBackground(bool v) { m_background = v, m_look = freshRevision(); }
    std::uint32_t backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::uint32_t rgb) {
        m_backgroundColor = rgb & 0xFFFFFF, m_look = freshRevision();
    }
    bool border() const { return m_border; }
    void setBorder(bool v) { m_border = v, m_look = freshRevision(); }
    std::uint32_t borderColor() const { return m_borderColor; }
    void setBorderColor(std::uint32_t rgb) { m_borderColor = rgb & 0xFFFFFF, m_look = freshRevision(); }
    bool hasFocus() const;
    // Changes whenever what the field paints may change: its text, layout,
    // box, colours, scrolling or caret. The renderer keeps a picture of a
    // field while this stays the same.
    std::uint64_t lookRevision() const;
    std::uint64_t contentRevision() const override { return lookRevision(); }
    const TextField* asTextField() const override { return this; }
    // Whether a picture of the field, blended onto the stage, gives exactly
    // the pixels of drawing the field there: no background, border or caret,
    // and no two glyphs within a pixel of each other, since Cairo blends
    // glyphs one at a time.
    bool paintsAlone() const;

    // --- box and layout ---
    // The box in the field's own space (before its scale).
    double boxWidth() const { return m_boxWidth; }
    double boxHeight() const { return m_boxHeight; }
    // Sets the box, not the scale. With word wrap and auto-size the height
    // follows the new wrapping; the position stays.
    void setWidth(double w) override;
    void setHeight(double h) override;
    // Size of the laid-out text without the gutter.
    double textWidth() const { return m_textWidth; }
    double textHeight() const { return m_textHeight; }
    int numLines() const { return static_cast<int>(m_lines.size()); }
    // The characters of line n as laid out, in UTF-8, without its line break
    // (a wrapped line keeps its trailing blank); empty for a line that does
    // not exist. getLineLength counts characters, not bytes.
    std::string getLineText(int line) const;
    int getLineLength(int line) const;
    // Index of the first character of line n, -1 for a line that does not exist.
    int getLineOffset(int line) const;
    // First visible line, 1-based, as in a scrolled console.
    int scrollV() const { return m_scrollV; }
    void setScrollV(int line);
    int maxScrollV() const;
    int bottomScrollV() const;

    // --- node hooks ---
    std::optional<Rect> contentBounds() const override;
    bool hitTestContent(double localX, double localY) const override;
    void renderContent(RenderContext& context) const override;

  protected:
    bool handleOwnEvent(Event& event) override;

  private:
    // The character range a format call means, clamped to the text.
    std::pair<int, int> formatRange(int begin, int end) const;
    struct Run {
        int begin;  // characters
        int end;
        TextFormatSpec format;
    };
    struct Line {
        int begin;  // characters
        int end;    // without the line break
        double top;
        double height;
        double width;
    };
    struct LayoutDeleter {
        void operator()(PangoLayout* layout) const;
    };

    void apply(const TextFieldSpec& spec);
    void indexText();
    // The text as it may be kept, when `room` characters are left for it.
    std::string_view bounded(std::string_view text, int room) const;
    void mergeRuns();
    // Lays the text out again; with fitWidth an auto-sized field that does not
    // wrap also takes the text's width.
    void relayout(bool fitWidth = true);
    void insertTyped(std::string_view text);
    void eraseLastChar();
    void sendChange();
    const TextFormatSpec& formatAt(int index) const;
    double lineOffsetX(const Line& line) const;
    std::string displayText() const;

    std::string m_text;
    std::vector<int> m_charStarts{0};  // byte offset of each character, plus the end
    std::vector<Run> m_runs;
    TextFormatSpec m_defaultFormat;
    Type m_type = Type::Dynamic;
    bool m_multiline = false;
    bool m_wordWrap = false;
    AutoSize m_autoSize = AutoSize::None;
    bool m_password = false;
    bool m_selectable = true;
    bool m_unmirrored = false;
    int m_maxChars = 0;
    bool m_background = false;
    std::uint32_t m_backgroundColor = 0xFFFFFF;
    bool m_border = false;
    std::uint32_t m_borderColor = 0x000000;
    double m_boxWidth = 100;
    double m_boxHeight = 100;
    double m_textWidth = 0;
    double m_textHeight = 0;
    int m_scrollV = 1;
    std::vector<Line> m_lines;
    std::unique_ptr<PangoLayout, LayoutDeleter> m_layout;
    bool m_layoutShared = false;  // with the field it was made like: laid out anew before a change
    std::uint64_t m_look = freshRevision();
    mutable std::uint64_t m_apartChecked = ~std::uint64_t{0};  // the look whose glyphs were checked
    mutable bool m_glyphsApart = false;
};

}  // namespace platform
