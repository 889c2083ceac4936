#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/support/LogCapture.hpp"

namespace tessik {
namespace {

class TracerTest : public ::testing::Test {
  protected:
    void SetUp() override { Tracer::reset(); }
    void TearDown() override {
        Tracer::reset();
        platform::setLogSink({});
    }
};

TEST_F(TracerTest, NothingIsKeptBeforeSetup) {
    Tracer::traceLog("early", "Game");
    EXPECT_FALSE(Tracer::checkReady());
    EXPECT_FALSE(Tracer::isVisible());
    EXPECT_TRUE(Tracer::getPageKeys().empty());
    Tracer::setup();
    EXPECT_EQ(Tracer::getPageKeys(), std::vector<std::string>{"[ALL]"});
    EXPECT_EQ(Tracer::getPageText("[ALL]"), "Ready...\n");
    EXPECT_EQ(Tracer::getViewText(), "Ready...\n");
    EXPECT_TRUE(Tracer::isVisible());
    EXPECT_TRUE(Tracer::getIsCollapsed());
}

TEST_F(TracerTest, MessageGoesToItsPageTheAllPageAndTheView) {
    Tracer::setup();
    Tracer::traceLog("a", "Game");
    Tracer::traceLog("plain");
    EXPECT_EQ(Tracer::getPageKeys(), (std::vector<std::string>{"[ALL]", "[Game]"}));
    EXPECT_EQ(Tracer::getPageText("[Game]"), "a\n");
    EXPECT_EQ(Tracer::getPageText("[ALL]"), "Ready...\na\nplain\n");
    EXPECT_EQ(Tracer::getViewText(), "Ready...\na\nplain\n");
}

TEST_F(TracerTest, PageKeys) {
    struct Case {
        const char* category;
        const char* key;
    } cases[] = {{"Game", "[Game]"}, {"[Audio]", "[[Audio]]"}, {"[object Name]", "[Name]"}, {"ALL", "[ALL]"}};
    for (const auto& c : cases) EXPECT_EQ(Tracer::pageKey(c.category), c.key) << c.category;
}

TEST_F(TracerTest, TitleCutsOrPadsTheKeyToTwenty) {
    const std::string tip(Tracer::TIP);
    EXPECT_EQ(Tracer::titleFor("[abcdefghijklmnopqrstuvw]"), "TRACER  --  [abcdefghijklmnopqrs  " + tip);
    EXPECT_EQ(Tracer::titleFor("[Game]"), "TRACER  --  [Game]" + std::string(14, ' ') + "  " + tip);
}

TEST_F(TracerTest, ArrowsWrapAroundThePageList) {
    Tracer::setup();
    Tracer::traceLog("g", "Game");
    Tracer::traceLog("c", "Camera2D");
    Tracer::onPreviousPageClicked();  // from [ALL] to the last page
    EXPECT_EQ(Tracer::getCurrentLog(), "[Camera2D]");
    EXPECT_EQ(Tracer::getViewText(), "c\n");
    EXPECT_EQ(Tracer::getTitle(), Tracer::titleFor("[Camera2D]"));
    Tracer::onNextPageClicked();  // from the last page back to [ALL]
    EXPECT_EQ(Tracer::getCurrentLog(), "[ALL]");
    Tracer::onNextPageClicked();
    EXPECT_EQ(Tracer::getCurrentLog(), "[Game]");
    // A message of another category does not reach the view of this page.
    Tracer::traceLog("c2", "Camera2D");
    EXPECT_EQ(Tracer::getViewText(), "g\n");
}

TEST_F(TracerTest, ClearTextEmptiesOnlyTheView) {
    Tracer::setup();
    Tracer::traceLog("a", "Game");
    Tracer::clearText();
    EXPECT_EQ(Tracer::getViewText(), "Reset! Ready...\n\n");
    Tracer::onNextPageClicked();
    Tracer::onPreviousPageClicked();
    EXPECT_EQ(Tracer::getViewText(), "Ready...\na\n");
}

TEST_F(TracerTest, ClearLogOfAMissingPageWarnsOnTheTracerPage) {
    Tracer::setup();
    Tracer::clearLog("Nope");
    EXPECT_EQ(Tracer::getPageText("[Tracer]"),
              "WARNING: Tried to delete log [Nope], but [Nope] does not exist.\n");
    Tracer::traceLog("a", "Game");
    Tracer::clearLog("Game");
    EXPECT_FALSE(Tracer::hasPage("[Game]"));
    EXPECT_EQ(Tracer::getPageKeys(), (std::vector<std::string>{"[ALL]", "[Tracer]"}));
}

TEST_F(TracerTest, PagesComeBackAfterClearAllLogs) {
    Tracer::setup();
    Tracer::traceLog("a", "Game");
    Tracer::clearAllLogs();
    EXPECT_TRUE(Tracer::getPageKeys().empty());
    Tracer::traceLog("b", "Game");
    EXPECT_EQ(Tracer::getPageKeys(), (std::vector<std::string>{"[Game]", "[ALL]"}));
    Tracer::onNextPageClicked();
    Tracer::onNextPageClicked();
    EXPECT_EQ(Tracer::getPageText(Tracer::getCurrentLog()), "b\n");
}

TEST_F(TracerTest, ShowHideAndResize) {
    Tracer::hide();
    Tracer::show();
    EXPECT_FALSE(Tracer::isVisible());
    Tracer::setup();
    Tracer::hide();
    EXPECT_FALSE(Tracer::isVisible());
    Tracer::onResizeClicked();
    Tracer::show();
    EXPECT_TRUE(Tracer::isVisible());
    EXPECT_FALSE(Tracer::getIsCollapsed());
}

TEST_F(TracerTest, SinkSeesEveryLineAndRuntimeLinesAreForwarded) {
    test::LogCapture capture;
    Tracer::traceLog("before setup", "Game");
    Tracer::installRuntimeLogForwarding();
    platform::logWarning("Files", "missing file");
    EXPECT_EQ(capture.lines(),
              (std::vector<test::LogLine>{{"before setup", "Game"}, {"missing file", "Files"}}));
}

}  // namespace
}  // namespace tessik
