/*
 * Maps art font names to font families and builds, on first use, the one Pango context for text
 * layout. Looking up a name touches no shared state; the context, its font map and the bundled
 * flag sit in one static state that is filled and released together. Asking for the context or the
 * flag starts the build, and a reset empties the state so that the next such call builds it
 * afresh. No lock guards the state, so calls that use it must not overlap.
 */
#include "platform/text/FontLibrary.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/runtime/Log.hpp"

namespace platform {

namespace {

constexpr std::string_view LOG_NAME = "text";

constexpr const char* FONT_FOLDERS[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/liberation2",
};

constexpr const char* FAMILY_MYRIAD = "DejaVu Sans Condensed";
constexpr const char* FAMILY_SANS = "Liberation Sans";
constexpr const char* FAMILY_SERIF = "Liberation Serif";
constexpr const char* FAMILY_MONO = "Liberation Mono";
constexpr const char* FAMILY_WIDE_SANS = "DejaVu Sans";
constexpr const char* FAMILY_DEFAULT = FAMILY_SANS;

// The two flags are what the name itself implies; resolve() ORs the caller's flags onto them, so a
// caller can add a style but not take one away.
struct NamedFace {
    std::string_view artName;
    const char* family;
    bool bold;
    bool italic;
};

// The art's own font names first; anything else is read by its words below.
constexpr std::array<NamedFace, 12> KNOWN_FACES{{
    {"MyriadProReg", FAMILY_MYRIAD, false, false},
    {"MyriadProBold", FAMILY_MYRIAD, true, false},
    {"MyriadProCond", FAMILY_MYRIAD, false, false},
    {"MyriadProBoldCond", FAMILY_MYRIAD, true, false},
    {"MyriadProIt", FAMILY_MYRIAD, false, true},
    {"ArialReg", FAMILY_SANS, false, false},
    {"ArialBold", FAMILY_SANS, true, false},
    {"ArialItalic", FAMILY_SANS, false, true},
    {"_sans", FAMILY_SANS, false, false},
    {"_serif", FAMILY_SERIF, false, false},
    {"_typewriter", FAMILY_MONO, false, false},
    {"DefaultFont", FAMILY_DEFAULT, false, false},
}};

std::string lowered(std::string_view s) {
    std::string out(s);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes above
    // 127 can be in a plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

struct State {
    PangoFontMap* fontMap = nullptr;
    PangoContext* context = nullptr;
    bool bundled = false;

    // Nulling the pointers makes a second release harmless and tells context() to build again.
    void release() {
        if (context) g_object_unref(context);
        if (fontMap) g_object_unref(fontMap);
        context = nullptr;
        fontMap = nullptr;
        bundled = false;
    }
    ~State() { release(); }
};

State& state() {
    static State s;
    return s;
}

// A font configuration that holds only the bundled families, so that neither
// the user's font settings nor other installed fonts change any layout.
FcConfig* bundledConfig() {
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    // File by file: adding a whole folder would try to write a font cache.
    std::vector<std::string> files;
    for (const char* folder : FONT_FOLDERS) {
        std::error_code ec;
        // With the error code, a folder that is missing gives an empty range instead of an
        // exception, and the other folder is still read.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string ext = lowered(entry.path().extension().string());
            if (ext == ".ttf" || ext == ".otf") files.push_back(entry.path().string());
        }
    }
    // Directory order is unspecified; sorting adds the files in the same order on each machine.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
    if (!fonts || fonts->nfont == 0) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void build(State& s) {
    s.fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // The first call gives null when cairo was built without FreeType fonts. The default map may
    // then be of another kind, hence the type check before a fontconfig setup is attached.
    if (!s.fontMap) s.fontMap = pango_cairo_font_map_new();
    s.bundled = false;
    if (PANGO_IS_FC_FONT_MAP(s.fontMap)) {
        if (FcConfig* config = bundledConfig()) {
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(s.fontMap), config);
            FcConfigDestroy(config);  // the font map holds its own reference
            s.bundled = true;
        }
    }
    if (!s.bundled) {
        logWarning(LOG_NAME, "the bundled font folders were not found; text uses the system's fonts");
    }
    s.context = pango_font_map_create_context(s.fontMap);
    // At 72 dots per inch a point equals a pixel: size 12 stays 12 pixels, where 96 would make it
    // 16.
    pango_cairo_context_set_resolution(s.context, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    pango_cairo_context_set_font_options(s.context, options);
    cairo_font_options_destroy(options);
    // Rounding would snap each advance to whole pixels and the error would add up: ten glyphs of
    // 5.4 pixels would take 50 instead of 54.
    pango_context_set_round_glyph_positions(s.context, FALSE);
    // Set explicitly, as Pango would otherwise take the language from the process locale.
    PangoLanguage* lang = pango_language_from_string("en");
    pango_context_set_language(s.context, lang);
    pango_context_set_base_dir(s.context, PANGO_DIRECTION_LTR);
}

}  // namespace

FontFace FontLibrary::resolve(std::string_view artName, bool bold, bool italic) {
    for (const NamedFace& f : KNOWN_FACES) {
        if (f.artName == artName) return {f.family, bold || f.bold, italic || f.italic};
    }
    // Unknown names: read the family and the style from the words in the name.
    const std::string name = lowered(artName);
    const auto has = [&name](std::string_view word) { return name.find(word) != std::string::npos; };
    FontFace face{FAMILY_DEFAULT, bold || has("bold") || has("black") || has("heavy"),
                  italic || has("italic") || has("oblique")};
    // The first match wins, so the order matters: "DejaVu Sans Mono" meets "mono" before "dejavu"
    // and becomes monospaced. "Sans Serif" fails the serif test because of "sans" and keeps the
    // default family.
    if (has("myriad")) {
        face.family = FAMILY_MYRIAD;
    } else if (has("times") || has("georgia") || has("garamond") || (has("serif") && !has("sans"))) {
        face.family = FAMILY_SERIF;
    } else if (has("courier") || has("mono") || has("typewriter") || has("consol")) {
        face.family = FAMILY_MONO;
    } else if (has("verdana") || has("tahoma") || has("dejavu")) {
        face.family = FAMILY_WIDE_SANS;
    } else if (has("cond") || has("narrow")) {
        face.family = FAMILY_MYRIAD;
    }
    return face;
}

PangoContext* FontLibrary::context() {
    State& s = state();
    if (!s.context) build(s);
    // The caller borrows this pointer; after reset() it must be fetched again.
    return s.context;
}

bool FontLibrary::usesBundledFonts() {
    // Called for its side effect: the flag means nothing until the context has been built.
    context();
    return state().bundled;
}

void FontLibrary::reset() {
    state().release();
}

}  // namespace platform
