#pragma once
// The fonts behind every text field. The art names its fonts (MyriadProReg,
// ArialReg, ...); each name stands for an installed family of Debian's
// fonts-dejavu and fonts-liberation2 packages, and layout runs at a fixed
// resolution with hinting off, so that a text breaks into the same lines on
// every machine that has those packages. See docs/text.md.

#include <string>
#include <string_view>

typedef struct _PangoContext PangoContext;

namespace platform {

struct FontFace {
    std::string family;  // an installed family name
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

class FontLibrary {
  public:
    // The installed face for an art font name; the format's own bold and
    // italic flags add to what the name says.
    static FontFace resolve(std::string_view artName, bool bold = false, bool italic = false);

    // The one layout context: 72 dots per inch (a size is in pixels), grey
    // antialiasing, no hinting, unrounded glyph positions. Owned here.
    static PangoContext* context();
    // True when the context sees only the bundled families (their folders
    // were found); otherwise it falls back to the system's font set.
    static bool usesBundledFonts();

    // Drops the context and font map (tests); the next use builds them again.
    static void reset();
};

}  // namespace platform
