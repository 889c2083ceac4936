/*
 * Holds a fixed array of LiteracyLevel objects, read one at a time by level number or as a whole,
 * beside the names under which their texts are looked up. The word lists and key heads are the
 * parts a key can be joined from, while a macro spells the same keys out as constants. A wheel
 * word therefore stands twice, once bare in its list and once inside a full key, and a change to
 * one needs the same change in the other.
 */
#pragma once
// The table of the twenty vault puzzles, one per level, made once with the
// game controller. The lock of a level asks it for that level's puzzle.

#include <array>
#include <string_view>

#include "game/literacy/LiteracyLevel.hpp"

namespace game {

class LiteracyScript {
  public:
    // Sets the length of the table; the sentence keys below are numbered 1 to 20 to match, so a
    // larger count also needs new LIT_SENTENCE_ keys.
    static constexpr int NUM_PUZZLES = 20;
    static constexpr const char* LOG_NAME = "LiteracyScript";

    // The wheels' word parts; their string keys are "LIT_P_" or "LIT_S_" and the word.
    static constexpr std::array<std::string_view, 12> PREFIX_WORDS{
        "AERO", "ARACHNO", "ASTRO", "BIO", "GEO", "HEMO", "HYDRO", "HYPO", "PERI", "PHOTO", "THERMO", "ZOO"};
    // The length is part of the type: a word too many does not compile, while a word too few
    // leaves an empty entry at the end.
    static constexpr std::array<std::string_view, 14> SUFFIX_WORDS{
        "DYNAMIC", "GRAPHY2", "GRAPHY", "LOGY",      "METER",   "NOMY",    "PHOBIA",
        "PONIC",   "RRHAGE",  "SCOPE",  "SYNTHESIS", "THERMAL", "THERMIA", "TROPIC"};
    // Joined with "BIO" this gives "LIT_P_BIO", the same text as the constant LIT_P_BIO.
    static constexpr std::string_view PREFIX_KEY_HEAD = "LIT_P_";
    static constexpr std::string_view SUFFIX_KEY_HEAD = "LIT_S_";
    // The level number follows this head, and SOLVED_KEY_TAIL may follow the number: level 7 has
    // "LIT_SENTENCE_7" and "LIT_SENTENCE_7_SOLVED".
    static constexpr std::string_view SENTENCE_KEY_HEAD = "LIT_SENTENCE_";
    static constexpr std::string_view SOLVED_KEY_TAIL = "_SOLVED";

    // clang-format off
#define QD_LIT_KEY(name) static constexpr const char* name = #name;
    // The macro turns the name itself into the text, so a constant and its string cannot drift
    // apart.
    QD_LIT_KEY(LIT_SENTENCE_1) QD_LIT_KEY(LIT_SENTENCE_2) QD_LIT_KEY(LIT_SENTENCE_3) QD_LIT_KEY(LIT_SENTENCE_4)
    QD_LIT_KEY(LIT_SENTENCE_5) QD_LIT_KEY(LIT_SENTENCE_6) QD_LIT_KEY(LIT_SENTENCE_7) QD_LIT_KEY(LIT_SENTENCE_8)
    QD_LIT_KEY(LIT_SENTENCE_9) QD_LIT_KEY(LIT_SENTENCE_10) QD_LIT_KEY(LIT_SENTENCE_11)
    QD_LIT_KEY(LIT_SENTENCE_12) QD_LIT_KEY(LIT_SENTENCE_13) QD_LIT_KEY(LIT_SENTENCE_14)
    QD_LIT_KEY(LIT_SENTENCE_15) QD_LIT_KEY(LIT_SENTENCE_16) QD_LIT_KEY(LIT_SENTENCE_17)
    QD_LIT_KEY(LIT_SENTENCE_18) QD_LIT_KEY(LIT_SENTENCE_19) QD_LIT_KEY(LIT_SENTENCE_20)
    QD_LIT_KEY(LIT_SENTENCE_1_SOLVED) QD_LIT_KEY(LIT_SENTENCE_2_SOLVED) QD_LIT_KEY(LIT_SENTENCE_3_SOLVED)
    QD_LIT_KEY(LIT_SENTENCE_4_SOLVED) QD_LIT_KEY(LIT_SENTENCE_5_SOLVED) QD_LIT_KEY(LIT_SENTENCE_6_SOLVED)
    QD_LIT_KEY(LIT_SENTENCE_7_SOLVED) QD_LIT_KEY(LIT_SENTENCE_8_SOLVED) QD_LIT_KEY(LIT_SENTENCE_9_SOLVED)
    QD_LIT_KEY(LIT_SENTENCE_10_SOLVED) QD_LIT_KEY(LIT_SENTENCE_11_SOLVED) QD_LIT_KEY(LIT_SENTENCE_12_SOLVED)
    QD_LIT_KEY(LIT_SENTENCE_13_SOLVED) QD_LIT_KEY(LIT_SENTENCE_14_SOLVED) QD_LIT_KEY(LIT_SENTENCE_15_SOLVED)
    QD_LIT_KEY(LIT_SENTENCE_16_SOLVED) QD_LIT_KEY(LIT_SENTENCE_17_SOLVED) QD_LIT_KEY(LIT_SENTENCE_18_SOLVED)
    QD_LIT_KEY(LIT_SENTENCE_19_SOLVED) QD_LIT_KEY(LIT_SENTENCE_20_SOLVED)
    QD_LIT_KEY(LIT_P_AERO) QD_LIT_KEY(LIT_P_ARACHNO) QD_LIT_KEY(LIT_P_ASTRO) QD_LIT_KEY(LIT_P_BIO)
    QD_LIT_KEY(LIT_P_GEO) QD_LIT_KEY(LIT_P_HEMO) QD_LIT_KEY(LIT_P_HYDRO) QD_LIT_KEY(LIT_P_HYPO)
    QD_LIT_KEY(LIT_P_PERI) QD_LIT_KEY(LIT_P_PHOTO) QD_LIT_KEY(LIT_P_THERMO) QD_LIT_KEY(LIT_P_ZOO)
    QD_LIT_KEY(LIT_S_DYNAMIC) QD_LIT_KEY(LIT_S_GRAPHY2) QD_LIT_KEY(LIT_S_GRAPHY) QD_LIT_KEY(LIT_S_LOGY)
    QD_LIT_KEY(LIT_S_METER) QD_LIT_KEY(LIT_S_NOMY) QD_LIT_KEY(LIT_S_PHOBIA) QD_LIT_KEY(LIT_S_PONIC)
    QD_LIT_KEY(LIT_S_RRHAGE) QD_LIT_KEY(LIT_S_SCOPE) QD_LIT_KEY(LIT_S_SYNTHESIS) QD_LIT_KEY(LIT_S_THERMAL)
    QD_LIT_KEY(LIT_S_THERMIA) QD_LIT_KEY(LIT_S_TROPIC)
#undef QD_LIT_KEY
        // clang-format on

        LiteracyScript();

    // The puzzle of that level (1 to 20); a level outside gets an empty puzzle, logged.
    const LiteracyLevel& getLiteracyLevel(int level) const;
    // Indexes here run from 0 to 19, while getLiteracyLevel counts levels from 1.
    const std::array<LiteracyLevel, NUM_PUZZLES>& levels() const {
        return LITERACY_LEVELS;
    }

  private:
    // A plain member despite its capitals: each LiteracyScript owns a table, and the reference
    // from levels() is valid only while that object lives.
    std::array<LiteracyLevel, NUM_PUZZLES> LITERACY_LEVELS;
};

}  // namespace game
