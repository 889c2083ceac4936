#pragma once
// A partial text format: only the attributes that are set change anything when
// it is applied, as when code sets a field's present text in another size and
// leaves its font and colour alone.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/art/AuthoredObjects.hpp"

namespace platform {

struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<TextAlign> align;
    std::optional<double> leading;
    std::optional<double> letterSpacing;

    // Every attribute set, from a full description.
    static TextFormat from(const TextFormatSpec& spec) {
        TextFormat f;
        f.font = spec.font;
        f.size = spec.size;
        f.color = spec.color;
        f.bold = spec.bold;
        f.italic = spec.italic;
        f.align = spec.align;
        f.leading = spec.leading;
        f.letterSpacing = spec.letterSpacing;
        return f;
    }

    // Overwrites the attributes of `spec` that this format sets.
    void applyTo(TextFormatSpec& spec) const {
        if (font) spec.font = *font;
        if (size) spec.size = *size;
        if (color) spec.color = *color & 0xFFFFFF;
        if (bold) spec.bold = *bold;
        if (italic) spec.italic = *italic;
        if (align) spec.align = *align;
        if (leading) spec.leading = *leading;
        if (letterSpacing) spec.letterSpacing = *letterSpacing;
    }

    // Keeps only the attributes on which this format and `spec` agree.
    void intersect(const TextFormatSpec& spec) {
        if (font && *font != spec.font) font.reset();
        if (size && *size != spec.size) size.reset();
        if (color && *color != spec.color) color.reset();
        if (bold && *bold != spec.bold) bold.reset();
        if (italic && *italic != spec.italic) italic.reset();
        if (align && *align != spec.align) align.reset();
        if (leading && *leading != spec.leading) leading.reset();
        if (letterSpacing && *letterSpacing != spec.letterSpacing) letterSpacing.reset();
    }

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

inline bool sameFormat(const TextFormatSpec& a, const TextFormatSpec& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color && a.bold == b.bold &&
           a.italic == b.italic && a.align == b.align && a.leading == b.leading &&
           a.letterSpacing == b.letterSpacing;
}

}  // namespace platform
