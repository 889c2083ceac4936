/*
 * Checks how game texts are found by key and column. Each test loads a CSV fixture through the
 * resource manager, lets GameStrings decode it, and then looks texts up. The platform facts decide
 * whether the column named by the caller counts.
 */
#include <gtest/gtest.h>

#include "game/labyrinth/GameStrings.hpp"
#include "game/newCore/Global.hpp"
#include "platform/host/Facts.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game {
namespace {

class GameStringsLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Files::setAppFolder(QD_TEST_FIXTURES);
        bool done = false;
        // Loading finishes over later frames, so the callback sets a flag and the loop below runs
        // at most ten frames before giving up.
        Global::resourceManager().load(
            {std::make_shared<tessik::ResourceInfo>("GameStrings", "strings/GameStrings.csv", std::nullopt,
                                                    tessik::ResourceInfo::TYPE_BINARY)},
            [&] { done = true; });
        for (int i = 0; i < 10 && !done; ++i) rt.runFrame();
        ASSERT_TRUE(done);
        // Comes after the load, as it decodes the text that the manager now holds.
        GameStrings::init();
    }
    void TearDown() override {
        GameStrings::reset();
        Global::reset();
        platform::resetFacts();
        platform::Files::reset();
    }
    platform::Runtime rt;
};

TEST_F(GameStringsLookupTest, DesktopReadsThePcColumnWhateverTheCallerNames) {
    // An empty cell gives an empty text, not STRING_NOT_FOUND, and a key listed twice gives its
    // first row. The heading row can be looked up like the others, so stringID yields the column's
    // own name.
    struct Case {
        const char* key;
        const char* column;
        const char* text;
    } cases[] = {
        {"UI_HINT", "english", "Click a level"},
        {"UI_HINT", "pc", "Click a level"},
        {"ui_hint", "english", "STRING_NOT_FOUND"},  // keys match case and all
        {"MISSING", "english", "STRING_NOT_FOUND"},
        {"EMPTY", "english", ""},
        {"TWICE", "english", "first desktop"},
        {"QUOTED", "english", "c, d"},
        {"stringID", "english", "pc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameStrings::lookup(c.key, c.column), c.text) << c.key;
    }
}

TEST_F(GameStringsLookupTest, MobileReadsTheNamedColumn) {
    // Changes one field of a copy, so the other facts stay as they were; TearDown resets them.
    platform::Facts f = platform::facts();
    f.version = "IOS 1,0,0,0";
    platform::setFacts(f);
    EXPECT_EQ(GameStrings::lookup("UI_HINT"), "Tap a level");
    EXPECT_EQ(GameStrings::lookup("UI_HINT", "pc"), "Click a level");
    EXPECT_EQ(GameStrings::lookup("UI_HINT", "french"), "STRING_NOT_FOUND");
}

TEST_F(GameStringsLookupTest, TheRawTextIsReleasedOnceDecoded) {
    // The raw text is let go by the time this frame has run; lookups work from the decoded table.
    rt.runFrame();
    EXPECT_TRUE(Global::resourceManager().getResource("GameStrings").empty());
    EXPECT_EQ(GameStrings::lookup("UI_HINT"), "Click a level");
}

}  // namespace
}  // namespace game
