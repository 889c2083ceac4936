/*
 * Checks the debug console's text handling without a real window: which pages a message reaches,
 * how pages are turned and cleared, and what the view is told. The console is static state in
 * Tracer, so the fixture resets it around each test. After setup, traceLog stores a line on its
 * category's page and on [ALL], and adds it to the view's text when one of these is the page
 * shown. Before setup nothing is stored, but an installed log sink still receives the line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Clipboard.hpp"
#include "platform/runtime/Log.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/debugger/TracerView.hpp"
#include "tessik/support/LogCapture.hpp"

namespace tessik {
namespace {

// Records what the console asks of its drawing.
class FakeView : public TracerView {
  public:
    // Placement and background calls are kept in order as strings, so one comparison covers which
    // calls came, how often and with what values. The other fields hold just the latest value.
    std::vector<std::string> calls;
    std::string text;
    std::string title;
    bool showing = false;
    bool collapsed = false;

    void build(double x, double y, double w, double h, double a) override {
        calls.push_back("build " + fmt(x, y, w, h, a));
    }
    void placeTextArea(double x, double y, double w, double h, double a) override {
        calls.push_back("place " + fmt(x, y, w, h, a));
    }
    void setTitle(const std::string& t) override { title = t; }
    void setText(const std::string& t) override { text = t; }
    void appendText(std::string_view t) override { text += t; }
    void setShowing(bool s) override { showing = s; }
    void setCollapsed(bool c) override { collapsed = c; }
    void setBackgroundColor(std::uint32_t c) override { calls.push_back("background " + std::to_string(c)); }
    void setTextColor(std::uint32_t) override {}
    void setWindowAlpha(double) override {}
    void setWindowPosition(double x, double y) override { calls.push_back("position " + fmt(x, y)); }
    void setWindowSize(double, double) override {}
    void setTextSize(double) override {}

  private:
    template <class... D>
    static std::string fmt(D... v) {
        // Values are multiplied by ten and cut to whole numbers, which keeps one decimal without
        // printing doubles. An opacity of 0.8 becomes "8 " and an x of 100 becomes "1000 ".
        std::string out;
        ((out += std::to_string(static_cast<int>(v * 10)) + " "), ...);
        return out;
    }
};

class TracerTest : public ::testing::Test {
  protected:
    void SetUp() override { Tracer::reset(); }
    void TearDown() override {
        Tracer::reset();
        // Takes out a forwarding that a test may have installed, so the platform's later log lines
        // no longer run into the console.
        platform::setLogSink({});
    }
};

TEST_F(TracerTest, NothingIsKeptBeforeSetup) {
    Tracer::traceLog("early", "Game");
    EXPECT_FALSE(Tracer::checkReady());
    EXPECT_FALSE(Tracer::isVisible());
    EXPECT_TRUE(Tracer::getPageKeys().empty());
    // Setting up without a view is allowed. The console then keeps the pages, the title and the
    // view's text itself, which lets these tests read them directly.
    Tracer::setup();
    EXPECT_EQ(Tracer::getPageKeys(), std::vector<std::string>{"[ALL]"});
    // The line logged before setup is not caught up on: the page starts with its greeting alone.
    EXPECT_EQ(Tracer::getPageText("[ALL]"), "Ready...\n");
    EXPECT_EQ(Tracer::getViewText(), "Ready...\n");
    EXPECT_TRUE(Tracer::isVisible());
    EXPECT_TRUE(Tracer::getIsCollapsed());
}

TEST_F(TracerTest, MessageGoesToItsPageTheAllPageAndTheView) {
    Tracer::setup();
    Tracer::traceLog("a", "Game");
    // A message without a category goes to [ALL] and creates no page of its own.
    Tracer::traceLog("plain");
    EXPECT_EQ(Tracer::getPageKeys(), (std::vector<std::string>{"[ALL]", "[Game]"}));
    EXPECT_EQ(Tracer::getPageText("[Game]"), "a\n");
    EXPECT_EQ(Tracer::getPageText("[ALL]"), "Ready...\na\nplain\n");
    EXPECT_EQ(Tracer::getViewText(), "Ready...\na\nplain\n");
}

// The category is put in brackets, even when it already has some. The form "[object Name]" is the
// exception and is reduced to its name first.
TEST_F(TracerTest, PageKeys) {
    struct Case {
        const char* category;
        const char* key;
    } cases[] = {{"Game", "[Game]"}, {"[Audio]", "[[Audio]]"}, {"[object Name]", "[Name]"}, {"ALL", "[ALL]"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Tracer::pageKey(c.category), c.key) << c.category;
    }
}

// The key takes exactly 20 characters, so the tip behind it does not shift from page to page. The
// first key has 25 and loses its last five, closing bracket included; [Game] has 6 and gets 14
// spaces.
TEST_F(TracerTest, TitleCutsOrPadsTheKeyToTwenty) {
    const std::string tip(Tracer::TIP);
    EXPECT_EQ(Tracer::titleFor("[abcdefghijklmnopqrstuvw]"), "TRACER  --  [abcdefghijklmnopqrs  " + tip);
    EXPECT_EQ(Tracer::titleFor("[Game]"), "TRACER  --  [Game]" + std::string(14, ' ') + "  " + tip);
}

TEST_F(TracerTest, ArrowsWrapAroundThePageList) {
    Tracer::setup();
    Tracer::traceLog("g", "Game");
    Tracer::traceLog("c", "Camera2D");
    // The pages stand in the order they were created: [ALL], [Game], [Camera2D]. Going back from
    // the first one lands on the last.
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

TEST_F(TracerTest, ViewIsBuiltOnceAndFollowsTheShownPage) {
    auto view = std::make_shared<FakeView>();
    Tracer::setup(view);
    // These are the default position, size and opacity, 100, 10, 600, 400 and 0.8, each times ten.
    EXPECT_EQ(view->calls, std::vector<std::string>{"build 1000 100 6000 4000 8 "});
    EXPECT_EQ(view->text, "Ready...\n");
    EXPECT_EQ(view->title, Tracer::titleFor("[ALL]"));
    EXPECT_TRUE(view->showing);
    EXPECT_TRUE(view->collapsed);

    Tracer::traceLog("a", "Game");
    EXPECT_EQ(view->text, "Ready...\na\n");
    Tracer::onNextPageClicked();  // [Game]
    // The line is stored on [Other] and [ALL], but the view shows [Game] and must stay as it is.
    Tracer::traceLog("b", "Other");
    EXPECT_EQ(view->text, "a\n");
    Tracer::onResizeClicked();
    EXPECT_FALSE(view->collapsed);
    Tracer::hide();
    EXPECT_FALSE(view->showing);
    Tracer::setBackgroundColor(0xFF);
    Tracer::setWindowPosition(5, 6);
    EXPECT_EQ(view->calls,
              (std::vector<std::string>{"build 1000 100 6000 4000 8 ", "background 255", "position 50 60 "}));

    // A second set-up builds no second window and starts the pages afresh,
    // collapsed again.
    view->calls.clear();
    // A null view keeps the one handed over before. The text area goes below the title bar, 20
    // units high, so y is 20 + 20 = 40 and is recorded as 400.
    Tracer::setup(nullptr, 10, 20, 300, 200, 1);
    EXPECT_EQ(view->calls, std::vector<std::string>{"place 100 400 3000 2000 10 "});
    EXPECT_EQ(Tracer::getPageKeys(), std::vector<std::string>{"[ALL]"});
    EXPECT_EQ(view->text, "Ready...\n");
    EXPECT_TRUE(view->collapsed);
    EXPECT_TRUE(view->showing);
}

TEST_F(TracerTest, CopyButtonCopiesTheViewsText) {
    Tracer::setup();
    Tracer::traceLog("a", "Game");
    Tracer::onCopyClicked();
    EXPECT_EQ(platform::clipboardText(), "Ready...\na\n");
}

TEST_F(TracerTest, ClearTextEmptiesOnlyTheView) {
    Tracer::setup();
    Tracer::traceLog("a", "Game");
    // The stored page is left alone. Turning away and back fills the view from it again, and the
    // cleared text returns.
    Tracer::clearText();
    EXPECT_EQ(Tracer::getViewText(), "Reset! Ready...\n\n");
    Tracer::onNextPageClicked();
    Tracer::onPreviousPageClicked();
    EXPECT_EQ(Tracer::getViewText(), "Ready...\na\n");
}

TEST_F(TracerTest, ClearLogOfAMissingPageWarnsOnTheTracerPage) {
    Tracer::setup();
    // The warning is itself logged under the category Tracer, which creates that page. Clearing a
    // page that is missing therefore adds one.
    Tracer::clearLog("Nope");
    EXPECT_EQ(Tracer::getPageText("[Tracer]"),
              "WARNING: Tried to delete log [Nope], but [Nope] does not exist.\n");
    Tracer::traceLog("a", "Game");
    // Takes the category as it was logged and forms the key itself, so the caller passes Game and
    // not [Game].
    Tracer::clearLog("Game");
    EXPECT_FALSE(Tracer::hasPage("[Game]"));
    EXPECT_EQ(Tracer::getPageKeys(), (std::vector<std::string>{"[ALL]", "[Tracer]"}));
}

TEST_F(TracerTest, PagesComeBackAfterClearAllLogs) {
    Tracer::setup();
    Tracer::traceLog("a", "Game");
    // Removes [ALL] as well, so the list is empty until the next message.
    Tracer::clearAllLogs();
    EXPECT_TRUE(Tracer::getPageKeys().empty());
    Tracer::traceLog("b", "Game");
    // The order differs from that after setup. A message writes its own page first and [ALL]
    // second, and here both had to be created anew.
    EXPECT_EQ(Tracer::getPageKeys(), (std::vector<std::string>{"[Game]", "[ALL]"}));
    Tracer::onNextPageClicked();
    Tracer::onNextPageClicked();
    // Both pages hold just this one line, so the check does not depend on where the two steps end.
    // It shows that stepping reaches a page that exists.
    EXPECT_EQ(Tracer::getPageText(Tracer::getCurrentLog()), "b\n");
}

TEST_F(TracerTest, ShowHideAndResize) {
    Tracer::hide();
    // Before setup there is no window to show, so this changes nothing.
    Tracer::show();
    EXPECT_FALSE(Tracer::isVisible());
    Tracer::setup();
    Tracer::hide();
    EXPECT_FALSE(Tracer::isVisible());
    // Toggling works while the console is hidden, and showing it again keeps the new state.
    Tracer::onResizeClicked();
    Tracer::show();
    EXPECT_TRUE(Tracer::isVisible());
    EXPECT_FALSE(Tracer::getIsCollapsed());
}

TEST_F(TracerTest, SinkSeesEveryLineAndRuntimeLinesAreForwarded) {
    test::LogCapture capture;
    Tracer::traceLog("before setup", "Game");
    // From here on the runtime's own messages pass through the console's log too, with their
    // source, here Files, as the category.
    Tracer::installRuntimeLogForwarding();
    platform::logWarning("Files", "missing file");
    EXPECT_EQ(capture.lines(),
              (std::vector<test::LogLine>{{"before setup", "Game"}, {"missing file", "Files"}}));
}

TEST_F(TracerTest, NoLineIsLongerThanTheBound) {
    test::LogCapture capture;
    Tracer::installRuntimeLogForwarding();
    Tracer::setup();
    // The first letter differs from the rest, so a cut that dropped the start instead of the end
    // would be noticed.
    std::string huge(10000, 'y');
    huge.front() = 'x';
    Tracer::traceLog(huge, "Game");
    platform::logWarning("files", huge);
    // At most 2000 bytes in all, room kept for a note of five digits.
    const std::string cut = huge.substr(0, 1974) + "... [8026 more bytes cut]";
    ASSERT_LE(cut.size(), platform::MAX_LOG_LINE_CHARS);
    // The runtime's line, cut once already, is not cut again on its way into the log.
    EXPECT_EQ(capture.lines(), (std::vector<test::LogLine>{{cut, "Game"}, {cut, "files"}}));
    EXPECT_EQ(Tracer::getPageText("[Game]"), cut + "\n");
    // A cut never splits a character: with a note of 24 bytes the cut would fall inside "é".
    const std::string accented = std::string(275, 'a') + "\xC3\xA9" + std::string(30, 'z');
    // The text has 275 + 2 + 30 = 307 bytes. Keeping 276 would leave half of the two-byte
    // character, so the cut moves back to 275 and the note counts 32.
    EXPECT_EQ(platform::clipForLog(accented), std::string(275, 'a') + "... [32 more bytes cut]");
    EXPECT_EQ(platform::clipForLog("short"), "short");
}

}  // namespace
}  // namespace tessik
