// The generated string tables, read the way the game reads them: every key the
// game and its cutscenes ask for has a row, and the rows survive the reader.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tessik/io/CSVSheet.hpp"

namespace game {
namespace {

// A CSV file is read as raw bytes, decoded by CSVSheet and kept as a Table that holds the text,
// the rows in file order and an index by key. Two accessor functions load the tables on first use,
// and the tests share them read-only. The tests check the form of both files, the keys built from
// word lists and level numbers, the agreement between puzzles and their solved sentences, the help
// keys named in level files and the naming scheme of cutscene keys.
const std::string STRINGS_DIR = std::string(QD_TEST_APP_DIR) + "/data/m1a/levels/strings/";

// Binary mode leaves line ends untouched, so the checks on the raw text see the file's real bytes.
// A file that cannot be opened gives an empty string, which the form test reports as missing.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The raw text is kept beside the decoded rows because the header line and the final newline are
// checked on it directly.
struct Table {
    std::string raw;
    std::vector<std::vector<std::string>> rows;  // header included
    std::map<std::string, std::vector<std::string>> byKey;
    // Holds one entry for each repeat after the first, so a key present three times is listed
    // twice.
    std::vector<std::string> duplicates;

    // Uses at(), which throws std::out_of_range for an unknown key or a short row, so tests assert
    // has() before they call it. Cell 2 is the pc column and cell 1 the english one.
    const std::string& pc(const std::string& key) const { return byKey.at(key).at(2); }
    const std::string& english(const std::string& key) const { return byKey.at(key).at(1); }
    bool has(const std::string& key) const { return byKey.count(key) != 0; }
};

Table load(const std::string& fileName) {
    Table table;
    table.raw = readWhole(STRINGS_DIR + fileName);
    tessik::CSVSheet sheet;
    sheet.data = table.raw;
    sheet.decode();
    // Row 0 is the header: it goes into rows but stays out of byKey.
    for (int r = 0; r < sheet.height(); ++r) {
        std::vector<std::string> row;
        // Cells are optional values. A null one turns into the text "<null>", so it still counts
        // as a column.
        for (const auto& cell : *sheet.getRow(r)) row.push_back(cell.value_or("<null>"));
        if (r > 0 && !row.empty()) {
            // emplace leaves an existing entry alone, so the first row with a key wins and a later
            // one is only noted as a duplicate. The row is copied here because it is moved into
            // rows just below.
            if (!table.byKey.emplace(row[0], row).second) table.duplicates.push_back(row[0]);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The static local is built on the first call and lives until the program ends, so references to
// it stay valid across tests.
const Table& gameStrings() {
    static const Table table = load("GameStrings.csv");
    return table;
}

const Table& cutsceneStrings() {
    static const Table table = load("CutsceneStrings.csv");
    return table;
}

// Needs no set-up of its own, since the tables live in the accessors' statics; it only carries the
// file name as parameter.
class StringTableFormTest : public ::testing::TestWithParam<const char*> {};

TEST_P(StringTableFormTest, HeaderRowsAndKeys) {
    // The parameter is a C string; wrapping it in std::string compares the text rather than the
    // pointers.
    const Table& table = std::string(GetParam()) == "GameStrings.csv" ? gameStrings() : cutsceneStrings();
    // Must stop the test on an empty file, because raw.back() at the end is undefined on an empty
    // string.
    ASSERT_FALSE(table.raw.empty()) << "missing " << STRINGS_DIR << GetParam();
    // Compared on the raw bytes, so quotes or a carriage return in the header line fail here even
    // if the reader would drop them.
    EXPECT_EQ(table.raw.substr(0, table.raw.find('\n')), "stringID,english,pc");
    ASSERT_GE(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"stringID", "english", "pc"}));
    // Three cells on every row: a comma left unquoted in a text would make four.
    bool columnsDiffer = false;
    for (const auto& row : table.rows) {
        // An ASSERT, because the lines below index cells 1 and 2.
        ASSERT_EQ(row.size(), 3u) << row[0];
        EXPECT_FALSE(row[1].empty()) << row[0];
        EXPECT_FALSE(row[2].empty()) << row[0];
        // A quote mark still in the key would mean that the reader had not taken the cell's
        // quoting off.
        EXPECT_EQ(row[0].find('"'), std::string::npos) << row[0];
        columnsDiffer = columnsDiffer || row[1] != row[2];
    }
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(table.duplicates.empty()) << table.duplicates.front();
    // The 1 stands for the header row: 243 distinct keys need exactly 244 rows.
    EXPECT_EQ(table.byKey.size() + 1, table.rows.size());
    // The tablet and the desktop read different columns; the demo texts show it.
    EXPECT_TRUE(columnsDiffer);
    EXPECT_EQ(table.raw.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(BothTables, StringTableFormTest,
                         ::testing::Values("GameStrings.csv", "CutsceneStrings.csv"));

const std::vector<std::string> PREFIXES = {"AERO",  "ARACHNO", "ASTRO", "BIO",   "GEO",    "HEMO",
                                           "HYDRO", "HYPO",    "PERI",  "PHOTO", "THERMO", "ZOO"};
// "GRAPHY2" is a key only; the text shown for it is "GRAPH", as the recordings test below
// requires.
const std::vector<std::string> SUFFIXES = {"DYNAMIC",   "GRAPHY2", "GRAPHY",  "LOGY",   "METER",
                                           "NOMY",      "PHOBIA",  "PONIC",   "RRHAGE", "SCOPE",
                                           "SYNTHESIS", "THERMAL", "THERMIA", "TROPIC"};

// Collects 116 keys, 12 fixed and 104 built, and checks only that each has a row. With EXPECT in
// the final loop, one run reports all the missing keys.
TEST(GameStringsTest, HoldsEveryKeyTheGameLooksUp) {
    const Table& table = gameStrings();
    std::vector<std::string> keys = {"UI_HINT",
                                     "LIT_INSTRUCTIONS",
                                     "LIT_MEANS",
                                     "TMAZE_DIE_HUNGER",
                                     "TMAZE_DIE_HAZARD",
                                     "TMAZE_DIE_GAS",
                                     "TMAZE_DIE_BAT",
                                     "TMAZE_DIE_VAMPIRE",
                                     "RESPIRATION_INSTRUCTIONS0",
                                     "TMAZE_HELP_DEFAULT",
                                     "BIOBOT_HOW_MUCH",
                                     "BIOBOT_WHAT_TYPE_MOLECULE2"};
    // Numbers are not padded here: 1 gives LIT_SENTENCE_1 and LIT_SENTENCE_1_SOLVED.
    for (int n = 1; n <= 20; ++n) {
        keys.push_back("LIT_SENTENCE_" + std::to_string(n));
        keys.push_back("LIT_SENTENCE_" + std::to_string(n) + "_SOLVED");
    }
    for (const auto& w : PREFIXES) {
        keys.push_back("LIT_P_" + w);
        keys.push_back("LIT_P_" + w + "_MEANING");
    }
    for (const auto& w : SUFFIXES) {
        keys.push_back("LIT_S_" + w);
        keys.push_back("LIT_S_" + w + "_MEANING");
    }
    // The recipe states that show a text, by the digit of each state.
    const std::map<std::string, std::string> programmingDigits = {
        {"GLUCOSE", "1245"}, {"METHANOL", "125"}, {"TEAR GAS", "1245"}, {"RESPIRATION", "1"}};
    for (const auto& [recipe, digits] : programmingDigits) {
        // The digit is appended as a character, so GLUCOSE with "1245" asks for
        // BIOTBOT_PROGRAMMING_GLUCOSE1, 2, 4 and 5. The space in "TEAR GAS" is part of its keys.
        for (char digit : digits) keys.push_back("BIOTBOT_PROGRAMMING_" + recipe + digit);
    }
    for (const auto& key : keys) {
        EXPECT_TRUE(table.has(key)) << key;
    }
}

TEST(GameStringsTest, WheelWordsNameTheirRecordings) {
    const Table& table = gameStrings();
    for (const auto& w : PREFIXES) {
        ASSERT_TRUE(table.has("LIT_P_" + w)) << w;
        EXPECT_EQ(table.pc("LIT_P_" + w), w);
        EXPECT_EQ(table.english("LIT_P_" + w), w);
    }
    for (const auto& w : SUFFIXES) {
        ASSERT_TRUE(table.has("LIT_S_" + w)) << w;
        // The one suffix whose shown text differs from its key; in both columns the others must
        // read exactly like the key.
        const std::string shown = w == "GRAPHY2" ? "GRAPH" : w;
        EXPECT_EQ(table.pc("LIT_S_" + w), shown);
        EXPECT_EQ(table.english("LIT_S_" + w), shown);
    }
}

TEST(GameStringsTest, SolvedSentencesHoldTheAnswerOfTheirPuzzle) {
    // sentence number, the answer's prefix and suffix keys, as the vaults ask them
    const struct {
        int sentence;
        const char* prefix;
        const char* suffix;
    } puzzles[] = {
        {1, "GEO", "LOGY"},     {4, "GEO", "THERMAL"},      {3, "PHOTO", "TROPIC"},
        {5, "AERO", "DYNAMIC"}, {10, "PHOTO", "SYNTHESIS"}, {7, "HYPO", "THERMIA"},
        {6, "BIO", "GRAPHY"},   {2, "HEMO", "RRHAGE"},      {8, "PHOTO", "GRAPHY2"},
        {9, "HYDRO", "PONIC"},  {11, "ARACHNO", "PHOBIA"},  {12, "ASTRO", "NOMY"},
        {13, "PERI", "SCOPE"},  {14, "THERMO", "METER"},    {15, "HYDRO", "LOGY"},
        {16, "ZOO", "LOGY"},    {17, "AERO", "PONIC"},      {18, "HYDRO", "PHOBIA"},
        {19, "BIO", "LOGY"},    {20, "GEO", "LOGY"},
    };
    const Table& table = gameStrings();
    for (const auto& p : puzzles) {
        const std::string n = std::to_string(p.sentence);
        ASSERT_TRUE(table.has("LIT_SENTENCE_" + n) && table.has("LIT_SENTENCE_" + n + "_SOLVED")) << n;
        // Built from the table's texts, not from the keys: sentence 8 joins "PHOTO" with the text
        // of GRAPHY2, "GRAPH", and so looks for PHOTOGRAPH.
        const std::string answer =
            table.pc(std::string("LIT_P_") + p.prefix) + table.pc(std::string("LIT_S_") + p.suffix);
        EXPECT_NE(table.pc("LIT_SENTENCE_" + n + "_SOLVED").find(answer), std::string::npos) << n;
        // The open puzzle must not give its answer away. The search is case-sensitive, like the
        // one for the solved text above.
        EXPECT_EQ(table.pc("LIT_SENTENCE_" + n).find(answer), std::string::npos) << n;
    }
}

TEST(GameStringsTest, HoldsTheHelpKeysOfTheLevelFiles) {
    const std::filesystem::path folder = std::string(QD_TEST_APP_DIR) + "/data/m1a/levels/labyrinth";
    // A set, so a help text used by several levels is looked up once.
    std::set<std::string> helpKeys;
    for (int level = 1; level <= 20; ++level) {
        char name[32];
        // Level 3 gives tmazeLevel03.map, 16 characters, well within the buffer.
        std::snprintf(name, sizeof name, "tmazeLevel%02d.map", level);
        pugi::xml_document doc;
        // Levels whose file does not load are passed over, so the check covers those that can be
        // read.
        if (!doc.load_file((folder / name).c_str())) continue;
        for (const auto& property : doc.select_nodes("//Property[@name='helpStr']")) {
            // pugixml returns an empty string for an absent attribute, and that would be looked up
            // like any other key.
            helpKeys.insert(property.node().attribute("value").value());
        }
    }
    // Marks the test as skipped instead of letting it pass without having compared a key.
    if (helpKeys.empty()) GTEST_SKIP() << "no level files with help triggers in " << folder;
    for (const auto& key : helpKeys) {
        EXPECT_TRUE(gameStrings().has(key)) << key;
    }
}

TEST(CutsceneStringsTest, HoldsTheKeysOfEveryScript) {
    const Table& table = cutsceneStrings();
    // Group 1 is IN or OUT and group 2 the two-digit level, so IN07_ISABELLE_02a yields "IN" and
    // "07". The whole key has to match, so TIA_AND_WILL is still found although TIA stands earlier
    // in the list.
    const std::regex scheme(
        R"(^(IN|OUT)(\d\d)_(ISABELLA|ISABELLE|TJ|BIOBOT|JADE|TIA|WILL|TIA_AND_WILL|NARRATOR|SHADOW|VAMPIRE|)"
        R"(QUEENVAMP|VAMPTALL|VAMPSCAR|VAMPSPECS|V\.G\.HAYSTACK)_\d\da?$)");
    std::set<std::string> intros, outros, voiceNames;
    for (const auto& [key, row] : table.byKey) {
        std::smatch m;
        if (std::regex_match(key, m, scheme)) {
            (m[1] == "IN" ? intros : outros).insert(m[2]);
        } else {
            // Only four keys may fall outside the scheme: the ring line, which ends in a word
            // instead of a number, and the three tutorial help texts.
            EXPECT_TRUE(key == "OUT20_BIOBOT_RING" ||
                        std::regex_match(key, std::regex("^LIT_TUT01_HELP_0[123]$")))
                << key;
        }
        // A voice file is named by the key without its dots; two keys must not share one.
        std::string voice;
        // IN14_V.G.HAYSTACK_01 becomes IN14_VGHAYSTACK_01. The insert below reports false if
        // another key has already given the same name.
        for (char c : key)
            if (c != '.') voice += c;
        EXPECT_TRUE(voiceNames.insert(voice).second) << key;
    }
    for (int level = 1; level <= 20; ++level) {
        char number[3];
        // Padded to two digits to match what group 2 captured; the buffer holds just those digits
        // and the terminator.
        std::snprintf(number, sizeof number, "%02d", level);
        // One matching key is enough for a level's intro, and likewise for its outro.
        EXPECT_TRUE(intros.count(number)) << "intro " << number;
        EXPECT_TRUE(outros.count(number)) << "outro " << number;
    }
    // Spot checks on particular rows, among them the trailing "a", the dotted speaker name and the
    // four keys outside the scheme.
    for (const char* key :
         {"OUT20_BIOBOT_RING", "LIT_TUT01_HELP_01", "LIT_TUT01_HELP_02", "LIT_TUT01_HELP_03",
          "IN07_ISABELLE_02a", "IN10_TJ_02a", "IN14_V.G.HAYSTACK_01", "IN17_TIA_AND_WILL_01",
          "IN01_NARRATOR_01", "OUT02_NARRATOR_01", "OUT20_JADE_02", "IN13_VAMPSPECS_01"}) {
        EXPECT_TRUE(table.has(key)) << key;
    }
    // A lower limit on distinct keys, so new rows can be added freely, while dropping below 243
    // fails.
    EXPECT_GE(table.byKey.size(), 243u);
}

}  // namespace
}  // namespace game
