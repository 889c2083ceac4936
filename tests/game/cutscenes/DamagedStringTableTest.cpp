// A damaged cutscene string table read at start-up: the game plays on with its
// stand-in text, and the log says which table it is, which keys are missing
// (each once, however often it is asked for) and why the table holds nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/StringTable.hpp"
#include "game/cutscenes/CutsceneStrings.hpp"
#include "game/support/AppFolderCopy.hpp"
#include "game/support/GameFixture.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace game::test {
namespace {

// Starts the game once for each entry in DAMAGES, with the cutscene table replaced by that entry's
// text in a private copy of the app folder. The fixture's log sink gathers the "CSVSheet" messages
// from before the start, so both loading and later lookups are covered. The test then looks up two
// keys repeatedly and compares the gathered lines with the entry's list.
constexpr const char* TABLE = "data/m1a/levels/strings/CutsceneStrings.csv";
constexpr const char* FIRST_KEY = "IN01_ISABELLA_01";
constexpr const char* LAST_KEY = "OUT20_V.G.HAYSTACK_01";

// Binary mode keeps the line endings as stored. A file that can't be opened gives an empty string,
// which the test's first assertion on the keys stops.
std::string generatedTable() {
    std::ifstream in(std::filesystem::path(QD_TEST_APP_DIR) / TABLE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string missing(const std::string& key) {
    return "Row does not exist: key \"" + key + "\" in CutsceneStrings.csv.";
}

struct Damage {
    const char* what;
    // The table's text made from the generated one.
    std::string (*text)(const std::string& whole);
    // Applies to both keys: true means neither lookup may return STRING_NOT_FOUND.
    bool found;
    // The complete expected log in order: the table's own fault, then the missing keys in the
    // order they are first looked up.
    std::vector<std::string> lines;
};

const Damage DAMAGES[] = {
    // Cut inside the last row's first quoted cell.
    {"truncated",
     [](const std::string& whole) {
         // Keeps the last key and ten characters after it. The key must be present, or npos would
         // wrap in the sum; the test asserts that before calling this.
         return whole.substr(0, whole.find(LAST_KEY) + std::string(LAST_KEY).size() + 10);
     },
     false,
     {"CutsceneStrings.csv: a quote is never closed, so its rows may be split wrongly (is the text cut "
      "short?).",
      missing(FIRST_KEY), missing(LAST_KEY)}},
    {"junk",
     [](const std::string&) {
         static constexpr char JUNK[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR junk without a cell break";
         // The explicit length carries the embedded zero bytes; building from the pointer alone
         // would stop after eight bytes.
         return std::string(JUNK, sizeof JUNK - 1);
     },
     false,
     {"CutsceneStrings.csv: decodes to no rows (no line holds two cells).", missing(FIRST_KEY),
      missing(LAST_KEY)}},
    {"empty",
     [](const std::string&) { return std::string(); },
     false,
     {"CutsceneStrings.csv: decodes to no rows (the text is empty).", missing(FIRST_KEY), missing(LAST_KEY)}},
    {"header_only",
     [](const std::string&) { return std::string("stringID,english,pc\r\n"); },
     false,
     {"CutsceneStrings.csv: decodes to its header row alone.", missing(FIRST_KEY), missing(LAST_KEY)}},
    {"fine", [](const std::string& whole) { return whole; }, true, {}},
};

void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.what;
}

class DamagedStringTable : public GameFixture, public ::testing::WithParamInterface<Damage> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        tessik::Tracer::setTestSink([this](std::string_view message, std::string_view category) {
            if (category == "CSVSheet") m_lines.emplace_back(message);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before m_lines is destroyed.
        tessik::Tracer::setTestSink({});
        CutsceneStrings::reset();
        GameFixture::TearDown();
        m_app.reset();
    }
    std::vector<std::string> m_lines;
    std::optional<AppFolderCopy> m_app;
};

TEST_P(DamagedStringTable, IsSaidOnceWithTheTableAndEachMissingKey) {
    const Damage& d = GetParam();
    const std::string whole = generatedTable();
    ASSERT_NE(whole.find(FIRST_KEY), std::string::npos);
    ASSERT_NE(whole.find(LAST_KEY), std::string::npos);
    m_app.emplace(m_storage / "app");
    m_app->replace(TABLE, d.text(whole));
    // Must precede startGame, which would otherwise start without the damaged copy in place.
    platform::Files::setAppFolder(m_app->path());
    startGame(300);
    const std::string notFound(StringTable::STRING_NOT_FOUND);
    // Asked for again and again, as a cutscene asks while it plays.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CutsceneStrings::lookup(FIRST_KEY, "pc") != notFound, d.found);
        EXPECT_EQ(CutsceneStrings::lookup(LAST_KEY, "pc") != notFound, d.found);
    }
    // Six lookups may add only one line per missing key, and the "fine" table must log nothing.
    EXPECT_EQ(m_lines, d.lines);
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedStringTable, ::testing::ValuesIn(DAMAGES),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // GoogleTest allows only letters, digits and underscores here, and
                             // names must be unique.
                             return std::string(info.param.what);
                         });

}  // namespace
}  // namespace game::test
