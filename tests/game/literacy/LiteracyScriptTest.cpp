// The twenty vault puzzles: each answer spelled by the string table's words,
// the sentence numbers, the recordings they lead to and the passwords.

#include <gtest/gtest.h>

#include <string>

#include "game/core/BootedGame.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/literacy/LiteracyScript.hpp"

namespace game::test {
namespace {

using LiteracyTable = BootedGame;

// Row i describes level i + 1, so the order of the rows matters. The sentence number is separate
// from the level: level 2 uses sentence 4 and level 5 uses sentence 10. Answers may repeat, as
// GEOLOGY does for levels 1 and 20, but each sentence number occurs once.
struct Expected {
    int sentence;
    const char* answer;
};

// The answers as the lock compares them: the two words' texts joined.
constexpr Expected PUZZLES[] = {
    {1, "GEOLOGY"},         {4, "GEOTHERMAL"},   {3, "PHOTOTROPIC"},    {5, "AERODYNAMIC"},
    {10, "PHOTOSYNTHESIS"}, {7, "HYPOTHERMIA"},  {6, "BIOGRAPHY"},      {2, "HEMORRHAGE"},
    {8, "PHOTOGRAPH"},      {9, "HYDROPONIC"},   {11, "ARACHNOPHOBIA"}, {12, "ASTRONOMY"},
    {13, "PERISCOPE"},      {14, "THERMOMETER"}, {15, "HYDROLOGY"},     {16, "ZOOLOGY"},
    {17, "AEROPONIC"},      {18, "HYDROPHOBIA"}, {19, "BIOLOGY"},       {20, "GEOLOGY"},
};

TEST_F(LiteracyTable, EveryPuzzleSpellsItsAnswerAndHandsOnItsLevelsPassword) {
    const LiteracyScript& table = *Game::s_pLiteracyScript;
    const auto& hud = *game().userInterface();
    // Levels count from 1 and PUZZLES from 0. The table needs a row for every level up to
    // NUM_PUZZLES, or the index below runs past its end.
    for (int level = 1; level <= LiteracyScript::NUM_PUZZLES; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LiteracyLevel& p = table.getLiteracyLevel(level);
        const Expected& want = PUZZLES[level - 1];
        EXPECT_EQ(p.levelID, level);
        EXPECT_EQ(p.sentenceID, std::to_string(want.sentence));
        EXPECT_EQ(p.litSentence, "LIT_SENTENCE_" + std::to_string(want.sentence));
        EXPECT_EQ(p.litSentenceComplete, p.litSentence + "_SOLVED");
        // The two indexes pick one word from each wheel and the shown texts are joined without a
        // separator: on level 1, GEO and LOGY give GEOLOGY.
        EXPECT_EQ(GameStrings::lookup(p.prefixAr[p.correctPrefix]) +
                      GameStrings::lookup(p.suffixAr[p.correctSuffix]),
                  want.answer);
        // No puzzle opens with its answer showing.
        EXPECT_FALSE(p.correctPrefix == 0 && p.correctSuffix == 0);
        // Each wheel holds four words. A prefix's meaning key must be the word's key plus
        // "_MEANING"; for suffixes only the text behind the meaning key is checked, not how the
        // key is formed.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p.prefixMeaningAr[i], p.prefixAr[i] + "_MEANING");
            EXPECT_NE(GameStrings::lookup(p.prefixMeaningAr[i]), GameStrings::STRING_NOT_FOUND);
            EXPECT_NE(GameStrings::lookup(p.suffixMeaningAr[i]), GameStrings::STRING_NOT_FOUND);
        }
        // Checked in both directions, password to level and level to password, so two levels
        // sharing one password would fail here.
        EXPECT_EQ(hud.passwordCode(p.password), level) << p.password;
        EXPECT_EQ(hud.passwordOfLevel(level), p.password);
    }
}

TEST_F(LiteracyTable, RecordingsAreFoundByTheShownWordAndBySentenceNumber) {
    const LiteracyLevel& first = Game::s_pLiteracyScript->getLiteracyLevel(1);
    EXPECT_EQ(first.prefixMeaningAr[0], "LIT_P_HEMO_MEANING");
    EXPECT_EQ(first.prefixMeaningAr[1], "LIT_P_GEO_MEANING");
    EXPECT_EQ(first.prefixMeaningAr[2], "LIT_P_HYDRO_MEANING");
    EXPECT_EQ(first.prefixMeaningAr[3], "LIT_P_PHOTO_MEANING");

    const LiteracyLevel& fifth = Game::s_pLiteracyScript->getLiteracyLevel(5);
    // Level 5 has sentence 10, so its recordings sit at index 9: the arrays count from 0, the
    // sentence numbers from 1.
    EXPECT_EQ(fifth.sentenceNumber(), 10);
    EXPECT_EQ(fifth.litSentenceAudio[9], &Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_LIT_SENTENCE_10);
    EXPECT_EQ(fifth.litSolvedAudio[9], &Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_LIT_SENTENCE_10_SOLVED);
    EXPECT_EQ(fifth.sentenceAudio(10), fifth.litSentenceAudio[9]);
    // Sentence 20 has no recordings, and nothing past the table is read.
    EXPECT_EQ(fifth.sentenceAudio(20), nullptr);
    // Zero is the number an empty puzzle reports; taken as an index it would become -1, so it has
    // to give null instead.
    EXPECT_EQ(fifth.solvedAudio(0), nullptr);

    // The photograph's suffix shows "GRAPH" and reads the recordings of GRAPHY2.
    EXPECT_EQ(GameStrings::lookup(LiteracyScript::LIT_S_GRAPHY2), "GRAPH");
    // The word and meaning maps must both carry the same special keys. GRAPH is absent from each,
    // so a lookup by the shown text alone would miss.
    for (const auto* map : {&fifth.litWordAudio, &fifth.litMeaningAudio}) {
        EXPECT_EQ(map->size(), 26u);
        EXPECT_TRUE(map->count("GRAPHY2"));
        EXPECT_TRUE(map->count("GRAPHY"));
        EXPECT_FALSE(map->count("GRAPH"));
        for (const auto& [word, entry] : *map) {
            EXPECT_NE(entry, nullptr) << word;
        }
    }
    EXPECT_EQ(fifth.litWordAudio.at("GRAPHY2"), &Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_LIT_S_GRAPHY2);
    EXPECT_EQ(fifth.litMeaningAudio.at("HEMO"), &Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_LIT_P_HEMO_MEANING);
    // Every other wheel word is its own recording's name.
    for (int level = 1; level <= LiteracyScript::NUM_PUZZLES; ++level) {
        const LiteracyLevel& p = Game::s_pLiteracyScript->getLiteracyLevel(level);
        for (const auto& key : p.prefixAr) {
            EXPECT_TRUE(p.litWordAudio.count(GameStrings::lookup(key))) << key;
        }
        for (const auto& key : p.suffixAr) {
            const std::string shown = GameStrings::lookup(key);
            // Level 9's PHOTOGRAPH needs this substitution, while level 7's BIOGRAPHY shows
            // GRAPHY, which is a key itself.
            EXPECT_TRUE(p.litWordAudio.count(shown == "GRAPH" ? "GRAPHY2" : shown)) << key;
        }
    }
}

TEST_F(LiteracyTable, ALevelOutsideTheTableGetsAnEmptyPuzzle) {
    const LiteracyLevel& none = Game::s_pLiteracyScript->getLiteracyLevel(0);
    EXPECT_EQ(none.levelID, 0);
    EXPECT_EQ(none.sentenceNumber(), 0);
    // Addresses are compared, not contents: numbers below and above the table both yield one
    // shared empty puzzle.
    EXPECT_EQ(&Game::s_pLiteracyScript->getLiteracyLevel(21), &none);
    EXPECT_EQ(countLog("No vault puzzle for level 0"), 1);
}

}  // namespace
}  // namespace game::test
