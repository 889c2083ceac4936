/*
 * Holds the table of vault puzzles and expands each row into a LiteracyLevel. The rows store short
 * words; the constructor puts the key heads in front of them and builds every level up front, and
 * the LiteracyLevel constructor then derives the meaning keys and fetches the recordings.
 * getLiteracyLevel afterwards only picks the finished entry by its level number, which starts at
 * 1, or hands out an empty puzzle.
 */
#include "game/literacy/LiteracyScript.hpp"

#include <string>

#include "tessik/debugger/Tracer.hpp"

namespace game {

namespace {

// One row per level, in level order: the sentence number, the wheels' words in
// wheel order (slot 0 first), the indexes of the answer's two words and the
// level password.
struct PuzzleRow {
    // Independent of the level number, which comes from the row's position: the second row is
    // level 2 but uses sentence 4.
    int sentence;
    // All four words must be given in both lists: one left out would be a null pointer, which
    // keysOf would append to a string.
    std::array<const char*, LiteracyLevel::NUM_WHEEL_SLOTS> prefixes;
    std::array<const char*, LiteracyLevel::NUM_WHEEL_SLOTS> suffixes;
    // Counted from 0 within this row's own lists, so reordering a wheel means changing its index
    // too. In the first row 1 and 2 pick "GEO" and "LOGY".
    int correctPrefix;
    int correctSuffix;
    const char* password;
};

// clang-format off
constexpr PuzzleRow PUZZLES[LiteracyScript::NUM_PUZZLES] = {
    {1, {"HEMO", "GEO", "HYDRO", "PHOTO"}, {"PONIC", "SYNTHESIS", "LOGY", "TROPIC"}, 1, 2, "PICKLEDRADISH"},
    {4, {"HYDRO", "GEO", "PHOTO", "AERO"}, {"TROPIC", "THERMAL", "DYNAMIC", "PONIC"}, 1, 1, "CLOUDYMOON"},
    {3, {"HEMO", "HYDRO", "PHOTO", "THERMO"}, {"LOGY", "RRHAGE", "SYNTHESIS", "TROPIC"}, 2, 3, "BRISKFOG"},
    {5, {"HEMO", "HYDRO", "AERO", "THERMO"}, {"LOGY", "PONIC", "DYNAMIC", "TROPIC"}, 2, 2, "GRAVEL"},
    {10, {"GEO", "HEMO", "HYDRO", "PHOTO"}, {"LOGY", "GRAPHY", "RRHAGE", "SYNTHESIS"}, 3, 3, "SILVERKITESWOOPED"},
    {7, {"GEO", "HYPO", "PHOTO", "HYDRO"}, {"SYNTHESIS", "PONIC", "LOGY", "THERMIA"}, 1, 3, "GOATSCLIMBHILL"},
    {6, {"HEMO", "GEO", "BIO", "THERMO"}, {"LOGY", "PONIC", "GRAPHY", "SYNTHESIS"}, 2, 2, "COPPERKETTLES"},
    {2, {"GEO", "HEMO", "HYDRO", "THERMO"}, {"LOGY", "PONIC", "RRHAGE", "SYNTHESIS"}, 1, 2, "MARBLEGARDEN"},
    {8, {"HEMO", "HYDRO", "AERO", "PHOTO"}, {"PONIC", "GRAPHY2", "DYNAMIC", "TROPIC"}, 3, 1, "QUIETLYSINGING"},
    {9, {"AERO", "HYDRO", "BIO", "HEMO"}, {"GRAPHY", "PONIC", "DYNAMIC", "THERMIA"}, 1, 1, "HUMBLEBEARCAVE"},
    {11, {"GEO", "PERI", "ASTRO", "ARACHNO"}, {"SCOPE", "PONIC", "PHOBIA", "TROPIC"}, 3, 2, "FROSTYWINDOWS"},
    {12, {"GEO", "HEMO", "ASTRO", "PHOTO"}, {"METER", "NOMY", "SYNTHESIS", "TROPIC"}, 2, 1, "BUTTONMOSS"},
    {13, {"GEO", "PERI", "ASTRO", "PHOTO"}, {"METER", "SCOPE", "PHOBIA", "TROPIC"}, 1, 1, "PURPLEOCTOPUSDISH"},
    {14, {"GEO", "HEMO", "BIO", "THERMO"}, {"LOGY", "METER", "GRAPHY", "SYNTHESIS"}, 3, 1, "WOODENLADDERBOX"},
    {15, {"AERO", "HYDRO", "BIO", "HEMO"}, {"GRAPHY2", "SYNTHESIS", "DYNAMIC", "LOGY"}, 1, 3, "BLUEHORSE"},
    {16, {"HYDRO", "ZOO", "AERO", "PHOTO"}, {"GRAPHY2", "LOGY", "DYNAMIC", "TROPIC"}, 1, 1, "MOUNTAINGOATSRUN"},
    {17, {"HEMO", "HYDRO", "AERO", "PHOTO"}, {"GRAPHY2", "PONIC", "DYNAMIC", "SYNTHESIS"}, 2, 1, "PINECONES"},
    {18, {"GEO", "HEMO", "HYDRO", "AERO"}, {"LOGY", "PHOBIA", "THERMAL", "SYNTHESIS"}, 2, 1, "GOLDENTRUMPETBOX"},
    {19, {"HEMO", "BIO", "AERO", "THERMO"}, {"TROPIC", "PHOBIA", "DYNAMIC", "LOGY"}, 1, 3, "HAPPYWALRUS"},
    {20, {"GEO", "HEMO", "HYDRO", "PHOTO"}, {"PONIC", "SYNTHESIS", "LOGY", "TROPIC"}, 0, 2, "MAYIBORROWIT?"},
};
// clang-format on

LiteracyLevel::WheelKeys keysOf(std::string_view head, const std::array<const char*, 4>& words) {
    LiteracyLevel::WheelKeys keys;
    // Keeps the slot order, so the answer indexes of the row stay valid for the finished keys.
    for (std::size_t i = 0; i < words.size(); ++i) keys[i] = std::string(head) + words[i];
    return keys;
}

}  // namespace

LiteracyScript::LiteracyScript() {
    for (int i = 0; i < NUM_PUZZLES; ++i) {
        const PuzzleRow& row = PUZZLES[i];
        const std::string sentence = std::string(SENTENCE_KEY_HEAD) + std::to_string(row.sentence);
        // Row i becomes level i + 1: the fourth row, i = 3, is level 4 with sentence 5 and the
        // answer "AERO" and "DYNAMIC". The solved sentence's key is the open sentence's key with a
        // tail, the same pattern the recording tables use.
        LITERACY_LEVELS[static_cast<std::size_t>(i)] = LiteracyLevel(
            i + 1, sentence, sentence + std::string(SOLVED_KEY_TAIL), keysOf(PREFIX_KEY_HEAD, row.prefixes),
            keysOf(SUFFIX_KEY_HEAD, row.suffixes), row.correctPrefix, row.correctSuffix, row.password);
    }
}

const LiteracyLevel& LiteracyScript::getLiteracyLevel(int level) const {
    if (level < 1 || level > NUM_PUZZLES) {
        // Static because a reference to it is returned and must outlive the call. It has levelID
        // 0, empty wheel words and empty recording maps, so a caller can tell it from a real
        // puzzle by its ID.
        static const LiteracyLevel none;
        tessik::Tracer::traceLog("No vault puzzle for level " + std::to_string(level), LOG_NAME);
        return none;
    }
    return LITERACY_LEVELS[static_cast<std::size_t>(level - 1)];
}

}  // namespace game
