// The level intros and outros as data, read against what they must be: the
// count of steps, taps and timed steps of every script, the texts each one
// shows in order, and the demo strings, voice entries and voice files those
// texts need.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/labyrinth/Sfx.hpp"

namespace game::test {
namespace {

using cutscript::Action;
using cutscript::Ending;
using cutscript::Script;
using cutscript::ScriptTable;

// An unknown id is recorded as a failure but does not stop the test: the caller gets an empty
// script instead. Callers must therefore check the step count before they index into the steps.
const Script& scriptOf(int id) {
    const auto script = ScriptTable::standard().find(id);
    if (!script) {
        ADD_FAILURE() << "no script for id " << id;
        // Static, because the function returns a reference and a plain local would be gone by the
        // time the caller reads it.
        static const Script none;
        return none;
    }
    return *script;
}

// The texts a script shows, in order: balloons and narrator boxes.
std::vector<std::string> shownKeys(const Script& script) {
    std::vector<std::string> keys;
    // Steps and then the actions within each step are walked in table order, so a step with two
    // texts gives both keys, first one first. All other actions are passed over.
    for (const auto& step : script.steps)
        for (const Action& a : step.actions)
            if (a.op == Action::Op::Say || a.op == Action::Op::Narr) keys.push_back(a.key);
    return keys;
}

// Splits on any run of whitespace, so the long key strings below may be broken over several
// literals. Each literal but the last must end in a space, or the keys on both sides of the break
// join into one.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The last step is counted in steps but in neither of the other two, so every row keeps steps =
// taps + timed + 1. Id 2, for example, has 13 = 9 + 3 + 1.
struct Shape {
    int id;
    int steps, taps, timed;
};

// Steps / taps / timed steps of every level intro and outro; each ends
// normally, in its last step only.
constexpr Shape SHAPES[] = {
    {2, 13, 9, 3},   {3, 14, 8, 5},   {4, 16, 12, 3},  {5, 11, 5, 5},   {6, 8, 3, 4},    {7, 8, 3, 4},
    {8, 9, 5, 3},    {9, 9, 4, 4},    {10, 9, 5, 3},   {11, 9, 5, 3},   {12, 13, 8, 4},  {13, 12, 7, 4},
    {14, 12, 6, 5},  {15, 12, 8, 3},  {16, 9, 4, 4},   {17, 9, 4, 4},   {18, 17, 12, 4}, {19, 10, 7, 2},
    {20, 14, 7, 6},  {21, 26, 13, 12}, {22, 8, 3, 4},  {23, 12, 7, 4},  {24, 8, 3, 4},   {25, 8, 4, 3},
    {26, 15, 6, 8},  {27, 8, 3, 4},   {28, 12, 6, 5},  {29, 10, 3, 6},  {30, 6, 3, 2},   {31, 8, 3, 4},
    {32, 8, 3, 4},   {33, 11, 6, 4},  {34, 10, 5, 4},  {35, 15, 10, 4}, {36, 11, 6, 4},  {37, 10, 5, 4},
    {38, 10, 5, 4},  {39, 21, 11, 9}, {40, 12, 7, 4},
};

TEST(LevelScripts, EveryIntroAndOutroHasItsStepsTapsAndTimedStepsAndEndsNormallyInItsLastStep) {
    // The tests visit only the ids that have a row, so a dropped row would leave its script
    // unchecked without a word. Ids 2 to 40 make 39 rows.
    ASSERT_EQ(std::size(SHAPES), 39u);
    for (const Shape& shape : SHAPES) {
        SCOPED_TRACE(shape.id);
        const Script& s = scriptOf(shape.id);
        // This has to be fatal: scriptOf may have handed back an empty script, and back() below
        // must not be called on one. It also ends the whole test, so the rows after a wrong count
        // are not checked.
        ASSERT_EQ(static_cast<int>(s.steps.size()), shape.steps);
        int taps = 0, timed = 0;
        // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an
        // empty script. The last step is left out here and checked on its own after the loop.
        for (std::size_t i = 0; i + 1 < s.steps.size(); ++i) {
            const auto& step = s.steps[i];
            ASSERT_NE(step.ending, Ending::End) << "step " << i << " ends before the last";
            if (step.ending == Ending::Tap) {
                ++taps;
                EXPECT_EQ(step.delayMs, 1500) << "step " << i;
            } else {
                // With End ruled out above, whatever is not a tap is counted as timed.
                ++timed;
                EXPECT_EQ(step.delayMs, 20) << "step " << i;
            }
        }
        EXPECT_EQ(taps, shape.taps);
        EXPECT_EQ(timed, shape.timed);
        EXPECT_EQ(s.steps.back().ending, Ending::End);
        EXPECT_TRUE(s.steps.back().notify) << "a normal end";
        EXPECT_TRUE(s.letterbox);
    }
}

// The keys sit in one space-separated string that words() takes apart, which keeps a row readable
// as a sequence.
struct Lines {
    int id;
    const char* keys;  // shown in this order
};

// Each row holds as many keys as its id has taps in SHAPES: id 5 has five of each. The comparison
// is exact, so both spellings, ISABELLA and ISABELLE, must stay as the scripts have them.
// OUT02_NARRATOR_01 appears on purpose under ids 23, 26 and 28.
const Lines LINES[] = {
    {2,
      "IN01_NARRATOR_01 IN01_NARRATOR_02 IN01_NARRATOR_03 IN01_ISABELLA_01 IN01_TJ_01 "
      "IN01_ISABELLA_02 IN01_TJ_02 IN01_ISABELLA_03 IN01_TJ_03"},
    {3,
      "IN02_ISABELLA_01 IN02_TJ_01 IN02_BIOBOT_01 IN02_BIOBOT_02 IN02_ISABELLA_02 IN02_TJ_02 "
      "IN02_BIOBOT_03 IN02_ISABELLA_03"},
    {4,
      "IN03_BIOBOT_01 IN03_TJ_01 IN03_BIOBOT_02 IN03_ISABELLE_01 IN03_TJ_02 IN03_ISABELLE_02 "
      "IN03_TJ_03 IN03_ISABELLE_03 IN03_TJ_04 IN03_ISABELLE_04 IN03_TJ_05 IN03_ISABELLE_05"},
    {5,
      "OUT20_BIOBOT_RING IN04_BIOBOT_01 IN04_JADE_01 IN04_ISABELLE_01 IN04_JADE_02"},
    {6,
      "IN05_TJ_01 IN05_ISABELLE_01 IN05_TJ_02"},
    {7,
      "IN06_TJ_01 IN06_ISABELLE_01 IN06_TJ_02"},
    {8,
      "IN07_ISABELLE_01 IN07_TJ_01 IN07_ISABELLE_02 IN07_ISABELLE_02a IN07_TJ_02"},
    {9,
      "IN08_ISABELLE_01 IN08_TJ_01 IN08_BIOBOT_01 IN08_TJ_02"},
    {10,
      "IN09_ISABELLE_01 IN09_TJ_01 IN09_ISABELLE_02 IN09_TJ_02 IN09_ISABELLE_03"},
    {11,
      "IN10_ISABELLE_01 IN10_TJ_01 IN10_ISABELLE_02 IN10_TJ_02 IN10_TJ_02a"},
    {12,
      "IN11_ISABELLE_01 IN11_TJ_01 IN11_BIOBOT_01 IN11_ISABELLE_02 IN11_TJ_02 IN11_ISABELLE_03 "
      "IN11_TJ_03 IN11_BIOBOT_02"},
    {13,
      "IN12_ISABELLE_01 IN12_TJ_01 IN12_BIOBOT_01 IN12_ISABELLE_02 IN12_TJ_02 IN12_ISABELLE_03 "
      "IN12_TJ_03"},
    {14,
      "IN13_VAMPTALL_01 IN13_QUEENVAMP_01 IN13_VAMPSPECS_01 IN13_QUEENVAMP_02 IN13_VAMPSCAR_01 "
      "IN13_QUEENVAMP_03"},
    {15,
      "IN14_V.G.HAYSTACK_01 IN14_WILL_01 IN14_TIA_01 IN14_WILL_02 IN14_WILL_03 IN14_TIA_02 "
      "IN14_WILL_04 IN14_WILL_05"},
    {16,
      "IN15_VAMPTALL_01 IN15_QUEENVAMP_01 IN15_VAMPSCAR_01 IN15_QUEENVAMP_02"},
    {17,
      "IN16_ISABELLE_01 IN16_TJ_01 IN16_BIOBOT_01 IN16_TJ_02"},
    {18,
      "IN17_WILL_01 IN17_V.G.HAYSTACK_01 IN17_WILL_02 IN17_V.G.HAYSTACK_02 IN17_WILL_03 "
      "IN17_V.G.HAYSTACK_03 IN17_TIA_01 IN17_V.G.HAYSTACK_04 IN17_TIA_02 IN17_V.G.HAYSTACK_05 "
      "IN17_TIA_AND_WILL_01 IN17_V.G.HAYSTACK_06"},
    {19,
      "IN18_ISABELLE_01 IN18_BIOBOT_01 IN18_TJ_01 IN18_ISABELLE_02 IN18_BIOBOT_02 IN18_TJ_02 "
      "IN18_ISABELLE_03"},
    {20,
      "IN19_ISABELLE_01 IN19_TJ_01 IN19_ISABELLE_02 IN19_TJ_02 IN19_BIOBOT_01 IN19_ISABELLE_03 "
      "IN19_TJ_03"},
    {21,
      "IN20_V.G.HAYSTACK_01 IN20_TIA_01 IN20_V.G.HAYSTACK_02 IN20_WILL_01 IN20_V.G.HAYSTACK_03 "
      "IN20_V.G.HAYSTACK_04 IN20_ISABELLE_01 IN20_WILL_02 IN20_TJ_01 IN20_ISABELLE_02 IN20_TJ_02 "
      "IN20_ISABELLE_03 IN20_BIOBOT_01"},
    {22,
      "OUT01_ISABELLA_01 OUT01_TJ_01 OUT01_ISABELLA_02"},
    {23,
      "OUT02_ISABELLE_01 OUT02_TJ_01 OUT02_NARRATOR_01 OUT02_SHADOW_01 OUT02_WILL_01 OUT02_TIA_01 "
      "OUT02_SHADOW_02"},
    {24,
      "OUT03_ISABELLE_01 OUT03_TJ_01 OUT03_ISABELLE_02"},
    {25,
      "OUT04_TJ_01 OUT04_ISABELLE_01 OUT04_TJ_02 OUT04_ISABELLE_02"},
    {26,
      "OUT05_ISABELLE_01 OUT05_TJ_01 OUT02_NARRATOR_01 OUT05_WILL_01 OUT05_SHADOW_01 OUT05_TIA_01"},
    {27,
      "OUT06_TJ_01 OUT06_ISABELLE_01 OUT06_TJ_02"},
    {28,
      "OUT07_ISABELLE_01 OUT07_TJ_01 OUT07_ISABELLE_02 OUT02_NARRATOR_01 OUT07_WILL_01 "
      "OUT07_VAMPIRE_01"},
    {29,
      "OUT08_VAMPIRE_01 OUT08_VAMPIRE_02 OUT08_TIA_01"},
    {30,
      "OUT09_TIA_01 OUT09_WILL_01 OUT09_TIA_02"},
    {31,
      "OUT10_VAMPIRE_01 OUT10_WILL_01 OUT10_VAMPIRE_02"},
    {32,
      "OUT11_ISABELLE_01 OUT11_TJ_01 OUT11_ISABELLE_02"},
    {33,
      "OUT12_TJ_01 OUT12_ISABELLE_01 OUT12_TJ_02 OUT12_ISABELLE_02 OUT12_TJ_03 OUT12_ISABELLE_03"},
    {34,
      "OUT13_ISABELLE_01 OUT13_TJ_01 OUT13_ISABELLE_02 OUT13_TJ_02 OUT13_ISABELLE_03"},
    {35,
      "OUT14_ISABELLE_01 OUT14_TJ_01 OUT14_ISABELLE_02 OUT14_TJ_02 OUT14_ISABELLE_03 OUT14_TJ_03 "
      "OUT14_ISABELLE_04 OUT14_ISABELLE_05 OUT14_TJ_04 OUT14_ISABELLE_06"},
    {36,
      "OUT15_TJ_01 OUT15_ISABELLE_01 OUT15_TJ_02 OUT15_ISABELLE_02 OUT15_TJ_03 OUT15_ISABELLE_03"},
    {37,
      "OUT16_TJ_01 OUT16_ISABELLE_01 OUT16_TJ_02 OUT16_ISABELLE_02 OUT16_TJ_03"},
    {38,
      "OUT17_ISABELLE_01 OUT17_TJ_01 OUT17_ISABELLE_02 OUT17_TJ_02 OUT17_ISABELLE_03"},
    {39,
      "OUT18_ISABELLE_01 OUT18_TJ_01 OUT18_NARRATOR_01 OUT18_QUEENVAMP_01 OUT18_VAMPTALL_01 "
      "OUT18_WILL_01 OUT18_QUEENVAMP_02 OUT18_TIA_01 OUT18_QUEENVAMP_03 OUT18_WILL_02 "
      "OUT18_QUEENVAMP_04"},
    {40,
      "OUT19_ISABELLE_01 OUT19_TJ_01 OUT19_ISABELLE_02 OUT19_TJ_02 OUT19_ISABELLE_03 OUT19_TJ_03 "
      "OUT19_ISABELLE_04"},
};

// The key is everything before the first comma, or the whole line if there is none. A file that
// cannot be opened gives an empty set and no error, so the caller has to check for that.
std::set<std::string> demoStringKeys() {
    std::ifstream in(QD_TEST_APP_DIR "/data/m1a/levels/strings/CutsceneStrings.csv");
    std::set<std::string> keys;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) keys.insert(line.substr(0, line.find(',')));
    return keys;
}

TEST(LevelScripts, EachShowsItsTextsInOrderAndEveryTextHasADemoStringAndEveryVoiceAnEntryAndAFile) {
    const std::set<std::string> strings = demoStringKeys();
    // Stops here if the file could not be read; otherwise every single text would be reported as
    // having no demo string.
    ASSERT_FALSE(strings.empty());
    int outroLines = 0;
    std::set<std::string> outroKeys;
    for (const Lines& lines : LINES) {
        SCOPED_TRACE(lines.id);
        const std::vector<std::string> shown = shownKeys(scriptOf(lines.id));
        // Not fatal, so the strings and voices are still checked below, for the keys the script
        // really shows and not for the ones expected.
        EXPECT_EQ(shown, words(lines.keys));
        for (const std::string& key : shown) {
            EXPECT_TRUE(strings.count(key)) << key << " has no demo string";
            // Outro ids follow the intro ids, so one comparison is enough to pick out the outros
            // for the two totals.
            if (lines.id >= CutsceneID::TMazeOutroCS01) {
                ++outroLines;
                outroKeys.insert(key);
            }
            // A continuation is excused from the voice checks only. It must still have a demo
            // string, and it has already been counted above.
            if (cutscript::isContinuation(key)) continue;
            const std::string entry = cutscript::voiceEntryOf(key);
            EXPECT_TRUE(Sfx::find(entry)) << entry;
            // The file is named after the voice entry without its prefix. An entry shorter than
            // the prefix would make substr throw, which fails the test as well.
            const std::string file = entry.substr(Sfx::VOICE_PREFIX.size()) + ".mp3";
            EXPECT_TRUE(std::filesystem::exists(QD_TEST_APP_DIR "/data/m1a/sounds/Cutscenes/Glimwick/MP3/" + file))
                << file;
        }
    }
    // The narrator's line of the cave cut serves three outros.
    EXPECT_EQ(outroLines, 99);
    // OUT02_NARRATOR_01 is counted three times in the lines but once in the set, which makes 99 -
    // 2 = 97. Any other text shared between outros would lower this number.
    EXPECT_EQ(outroKeys.size(), 97u);
}

// key -> the whole row of the demo cutscene strings (both columns).
std::map<std::string, std::string> demoStringRows() {
    // The whole row is kept as the value, so a scene named in either column is found. Should a key
    // occur twice, the later row replaces the earlier one.
    std::ifstream in(QD_TEST_APP_DIR "/data/m1a/levels/strings/CutsceneStrings.csv");
    std::map<std::string, std::string> rows;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) rows[line.substr(0, line.find(','))] = line;
    return rows;
}

// The demo texts say where they are spoken ("TJ, intro of level 5: ..."), so a
// screenshot tells which scene it shows. A text that more than one scene
// shows must then name none, or it names the wrong one in all but one.
TEST(LevelScripts, ADemoTextNamesOnlyTheSceneThatShowsIt) {
    const auto rows = demoStringRows();
    ASSERT_FALSE(rows.empty());
    // Only the whole match is used, not the groups. The digits are taken greedily, so "level 12"
    // can't pass for "level 1".
    const std::regex named(R"((intro|outro) of level (\d+)|final scene)");
    int namedTexts = 0;
    // The loop relies on the ids running without a gap from the first intro to the last outro.
    // Unlike the tables above, it takes in the outro of level 20.
    for (int id = CutsceneID::TMazeIntroCS01; id <= CutsceneID::TMazeOutroCS20; ++id) {
        const bool intro = id <= CutsceneID::TMazeIntroCS20;
        // Intros and outros are each numbered from their own first id, so the first of either kind
        // gives level 1.
        const int level = intro ? id - CutsceneID::TMazeIntroCS01 + 1 : id - CutsceneID::TMazeOutroCS01 + 1;
        const std::string scene = id == CutsceneID::TMazeOutroCS20 ? "final scene"
                                                                   : std::string(intro ? "intro" : "outro") +
                                                                         " of level " + std::to_string(level);
        // A shared text comes up once for each scene that shows it, and is compared with a
        // different scene name each time. If OUT02_NARRATOR_01 named the outro of level 2, it
        // would pass at id 23 and fail at ids 26 and 28.
        for (const std::string& key : shownKeys(scriptOf(id))) {
            const auto row = rows.find(key);
            ASSERT_NE(row, rows.end()) << key;
            // The iterator goes through every match in the row, so a right name in one column does
            // not hide a wrong one in the other. It points into the row's string, which rows keeps
            // alive.
            for (std::sregex_iterator m(row->second.begin(), row->second.end(), named), end; m != end; ++m) {
                ++namedTexts;
                EXPECT_EQ(m->str(), scene) << key << " is shown in the " << scene;
            }
        }
    }
    // If the wording of the texts changed so that the pattern found nothing, the loop would pass
    // without having compared anything.
    EXPECT_GT(namedTexts, 0) << "the demo texts name their scenes";
}

TEST(LevelScripts, TheShadowIsTheVampireAndEveryOtherSpeakerIsTheCastMemberTheKeyNames) {
    // The name inside a key is not always the cast name: SHADOW must give Vampire and ISABELLA
    // must give Isabelle. The other rows differ from their cast name in upper and lower case only.
    struct Speaker {
        const char* key;
        const char* cast;
    } speakers[] = {{"OUT02_SHADOW_01", "Vampire"}, {"OUT05_SHADOW_01", "Vampire"}, {"OUT07_VAMPIRE_01", "Vampire"},
                    {"IN13_VAMPSPECS_01", "VampSpecs"}, {"IN13_VAMPSCAR_01", "VampScar"}, {"IN04_JADE_01", "Jade"},
                    {"OUT18_QUEENVAMP_01", "QueenVamp"}, {"IN02_ISABELLA_01", "Isabelle"}};
    for (const Speaker& sp : speakers) {
        EXPECT_EQ(cutscript::speakerOf(sp.key), sp.cast) << sp.key;
    }
}

}  // namespace
}  // namespace game::test
