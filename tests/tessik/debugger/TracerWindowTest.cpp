/*
 * Checks the console's real window on a stage: its layout, its buttons, dragging, scrolling and
 * its look once drawn. Pointer and key events go in through the stage, a button leads to the
 * static Tracer, and Tracer changes the window, so a test can watch both ends. Tracer also keeps
 * hold of the window it was given, which is why the fixture resets it before the stage goes away.
 * The window starts collapsed, so tests that need the text area click the resize button first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/display/BitmapData.hpp"
#include "platform/host/Clipboard.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/debugger/TracerWindow.hpp"

namespace tessik {
namespace {

using platform::Point;

// A console set up on the stage at (100, 10), 600 x 400, at 0.8 opacity.
class TracerWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Tracer::reset();
        platform::resetClipboard();
        // The window gets its parent here but is not built yet. That happens in setup, which
        // passes on the position and size.
        window = std::make_shared<TracerWindow>(rt.stagePtr());
        Tracer::setup(window);
    }
    void TearDown() override {
        // Lets go of the window while the runtime and its stage still exist, and leaves no pages
        // for the next test. The clipboard is shared as well and is emptied for the same reason.
        Tracer::reset();
        platform::resetClipboard();
    }

    platform::Stage& stage() { return rt.stage(); }
    static Point centreOf(const platform::Node& node) {
        // The middle is given in the button's own coordinates and then converted, so it stays
        // right after the window has moved.
        return node.localToGlobal({TracerWindow::BUTTON_WIDTH / 2, TracerWindow::BUTTON_HEIGHT / 2});
    }
    void click(Point p) {
        // The pointer is moved there first, as a real one would be, so press and release both fall
        // on the same spot.
        stage().pointerMove(p.x, p.y);
        stage().pointerDown(p.x, p.y);
        stage().pointerUp(p.x, p.y);
    }
    void click(const platform::Node& button) { click(centreOf(button)); }
    Point barOrigin() const { return window->windowBar()->localToGlobal({0, 0}); }

    platform::Runtime rt;
    std::shared_ptr<TracerWindow> window;
};

TEST_F(TracerWindowTest, SetupPutsOneCollapsedWindowOnTheParent) {
    EXPECT_EQ(window->parent(), &stage());
    EXPECT_TRUE(window->visible());
    EXPECT_EQ(window->windowBar()->name(), "windowBar");
    EXPECT_EQ(barOrigin().x, 100);
    EXPECT_EQ(barOrigin().y, 10);
    EXPECT_EQ(window->copyButton()->name(), "copyButton");
    EXPECT_EQ(window->resizeButton()->name(), "resizeButton");
    // The buttons sit inside the bar's right end, left to right.
    const double bar = barOrigin().x + 600;
    double lastX = barOrigin().x;
    for (const auto& b :
         {window->copyButton(), window->previousButton(), window->nextButton(), window->resizeButton()}) {
        const Point at = b->localToGlobal({0, 0});
        EXPECT_GT(at.x, lastX);
        EXPECT_LE(at.x + TracerWindow::BUTTON_WIDTH, bar);
        EXPECT_GE(at.y, 10);
        EXPECT_LE(at.y + TracerWindow::BUTTON_HEIGHT, 30);
        lastX = at.x;
    }
    // Collapsed means that the text area is hidden, not missing. It already has its place and its
    // text, as the next checks show.
    EXPECT_FALSE(window->textArea()->visible());
    EXPECT_EQ(window->resizeLabel(), "+");
    EXPECT_EQ(window->titleText()->text(), Tracer::titleFor("[ALL]"));
    EXPECT_EQ(window->textArea()->text(), "Ready...\n");
    const Point area = window->textArea()->localToGlobal({0, 0});
    EXPECT_EQ(area.x, 100);
    // The area starts right under the bar: 10 + 20 = 30. Its height of 400 does not include the
    // bar.
    EXPECT_EQ(area.y, 30);
    EXPECT_EQ(window->textArea()->boxWidth(), 600);
    EXPECT_EQ(window->textArea()->boxHeight(), 400);

    // A second set-up places the text area anew and builds nothing more.
    const int children = window->numChildren();
    // The new values apply to the text area alone: it moves to y 50 + 20 = 70 and takes the
    // opacity, while the bar stays at x 100.
    Tracer::setup(nullptr, 50, 50, 300, 200, 0.5);
    EXPECT_EQ(window->numChildren(), children);
    EXPECT_EQ(stage().numChildren(), 1);
    const Point moved = window->textArea()->localToGlobal({0, 0});
    EXPECT_EQ(moved.x, 50);
    EXPECT_EQ(moved.y, 70);
    EXPECT_EQ(window->textArea()->boxWidth(), 300);
    EXPECT_EQ(window->textArea()->boxHeight(), 200);
    EXPECT_DOUBLE_EQ(window->textArea()->alpha(), 0.5);
    EXPECT_EQ(barOrigin().x, 100);
}

TEST_F(TracerWindowTest, WindowHandedOverAfterAHeadlessSetupIsBuiltWhole) {
    Tracer::reset();
    // The console is now set up without a window. The next setup hands one over and must build it
    // in full, as merely placing the text area would leave it without bar, title and buttons.
    Tracer::setup();
    auto late = std::make_shared<TracerWindow>(rt.stagePtr());
    Tracer::setup(late, 40, 60, 320, 240, 1.0);
    ASSERT_TRUE(late->isBuilt());
    EXPECT_EQ(late->parent(), &stage());
    const Point bar = late->windowBar()->localToGlobal({0, 0});
    const Point area = late->textArea()->localToGlobal({0, 0});
    EXPECT_EQ(bar.x, 40);
    EXPECT_EQ(bar.y, 60);
    EXPECT_EQ(area.x, 40);
    EXPECT_EQ(area.y, 80);
    EXPECT_EQ(late->textArea()->text(), "Ready...\n");
    EXPECT_EQ(late->titleText()->text(), Tracer::titleFor("[ALL]"));
    EXPECT_EQ(late->resizeLabel(), "+");
}

TEST_F(TracerWindowTest, ButtonsTurnPagesCopyAndCollapse) {
    Tracer::traceLog("a", "Game");
    Tracer::traceLog("b", "Camera2D");
    Tracer::traceLog("c", "Game");
    EXPECT_EQ(window->textArea()->text(), "Ready...\na\nb\nc\n");

    struct Step {
        const char* what;
        std::shared_ptr<platform::SimpleButton> button;
        const char* key;
        const char* text;
    };
    // The steps build on each other, since each starts on the page where the one before it ended.
    // The pages stand in the order [ALL], [Game], [Camera2D], so both arrows are seen to wrap
    // around.
    const Step steps[] = {
        {"next from [ALL]", window->nextButton(), "[Game]", "a\nc\n"},
        {"next", window->nextButton(), "[Camera2D]", "b\n"},
        {"next from the last page", window->nextButton(), "[ALL]", "Ready...\na\nb\nc\n"},
        {"previous from [ALL]", window->previousButton(), "[Camera2D]", "b\n"},
        {"previous", window->previousButton(), "[Game]", "a\nc\n"},
    };
    for (const Step& s : steps) {
        // The window is still collapsed here. The buttons sit on the bar and work without the text
        // area being visible.
        click(*s.button);
        EXPECT_EQ(window->titleText()->text(), Tracer::titleFor(s.key)) << s.what;
        EXPECT_EQ(window->textArea()->text(), s.text) << s.what;
    }
    // Only the shown page's messages reach the text area.
    Tracer::traceLog("d", "Camera2D");
    EXPECT_EQ(window->textArea()->text(), "a\nc\n");

    click(*window->copyButton());
    // The button copies the page on show, which is [Game] after the last step, and not the whole
    // log.
    EXPECT_EQ(platform::clipboardText(), "a\nc\n");

    click(*window->resizeButton());
    EXPECT_TRUE(window->textArea()->visible());
    EXPECT_EQ(window->resizeLabel(), "-");
    EXPECT_FALSE(Tracer::getIsCollapsed());
    click(*window->resizeButton());
    EXPECT_FALSE(window->textArea()->visible());
    EXPECT_EQ(window->resizeLabel(), "+");
}

TEST_F(TracerWindowTest, HiddenWindowIgnoresThePointerAndKeepsItsCollapse) {
    // Found while the window is showing and used again when it is hidden, so the second click hits
    // the very same spot.
    const Point resize = centreOf(*window->resizeButton());
    click(resize);
    ASSERT_TRUE(window->textArea()->visible());
    Tracer::hide();
    EXPECT_FALSE(window->visible());
    click(resize);
    // The click would have collapsed the window had it got through, so the open state proves that
    // it was ignored.
    EXPECT_FALSE(Tracer::getIsCollapsed());
    Tracer::traceLog("while hidden", "Game");
    Tracer::show();
    EXPECT_TRUE(window->visible());
    EXPECT_TRUE(window->textArea()->visible());
    // Messages keep arriving in a hidden window, so nothing is missing when it is shown again.
    EXPECT_EQ(window->textArea()->text(), "Ready...\nwhile hidden\n");
    click(resize);
    EXPECT_TRUE(Tracer::getIsCollapsed());
}

TEST_F(TracerWindowTest, BarDragsTheWholeWindowUntilRelease) {
    stage().pointerMove(150, 20);
    // The press is 50 right of and 10 below the bar's corner, and this distance is kept during the
    // drag. Moving to (250, 120) puts the corner at (200, 110).
    stage().pointerDown(150, 20);
    stage().pointerMove(250, 120);
    EXPECT_EQ(barOrigin().x, 200);
    EXPECT_EQ(barOrigin().y, 110);
    stage().pointerUp(250, 120);
    stage().pointerMove(400, 400);
    EXPECT_EQ(barOrigin().x, 200);

    // A release that lands on something covering the bar ends the drag too.
    stage().pointerMove(210, 115);
    stage().pointerDown(210, 115);
    auto cover = platform::make<platform::Shape>();
    cover->graphics().beginFill(0xFF0000);
    // Covers the bar at the release point, so the release does not land on the bar. The drag has
    // to end through the stage, or the window would follow the move to (500, 500).
    cover->graphics().drawRect(0, 0, 1024, 768);
    stage().addChild(cover);
    stage().pointerMove(220, 115);
    stage().pointerUp(220, 115);
    stage().pointerMove(500, 500);
    EXPECT_EQ(barOrigin().x, 210);
    EXPECT_EQ(barOrigin().y, 110);

    // Pressing a button does not drag.
    stage().removeChild(cover.get());
    const Point next = centreOf(*window->nextButton());
    stage().pointerMove(next.x, next.y);
    stage().pointerDown(next.x, next.y);
    stage().pointerMove(next.x + 50, next.y + 50);
    stage().pointerUp(next.x + 50, next.y + 50);
    EXPECT_EQ(barOrigin().x, 210);
}

TEST_F(TracerWindowTest, ReaderAtTheEndFollowsNewLinesAndOneWhoScrolledUpStays) {
    click(*window->resizeButton());
    const auto& area = window->textArea();
    // Enough lines to overflow the 400-high area, without which there would be nothing to scroll.
    // The assertion below confirms it.
    for (int i = 0; i < 80; ++i) Tracer::traceLog("line " + std::to_string(i), "Game");
    ASSERT_GT(area->maxScrollV(), 1);
    EXPECT_EQ(area->scrollV(), area->maxScrollV());

    // The reader has left the end, so new lines must not pull the view down. Whether to follow is
    // judged from the position held before the line is added.
    area->setScrollV(5);
    Tracer::traceLog("more", "Game");
    EXPECT_EQ(area->scrollV(), 5);

    // Showing a page shows its end.
    click(*window->nextButton());
    // The page starts with the first logged line and not with the greeting, which shows that this
    // is [Game] and no longer [ALL].
    EXPECT_EQ(area->text().substr(0, 7), "line 0\n");
    EXPECT_EQ(area->scrollV(), area->maxScrollV());
    Tracer::traceLog("newest", "Game");
    EXPECT_EQ(area->scrollV(), area->maxScrollV());
    // The last line is the empty one after the newest message's line break.
    EXPECT_EQ(area->bottomScrollV(), area->numLines());
    // Lines count from zero, so the empty last one is numLines() - 1 and the newest message is the
    // one before it.
    EXPECT_EQ(area->getLineText(area->numLines() - 2), "newest");
}

TEST_F(TracerWindowTest, ControlHomeAndEndJumpInThePressedTextArea) {
    click(*window->resizeButton());
    const auto& area = window->textArea();
    for (int i = 0; i < 80; ++i) Tracer::traceLog("line " + std::to_string(i));
    const int end = area->maxScrollV();
    ASSERT_GT(end, 1);
    const Point inside = area->localToGlobal({50, 50});
    // The press gives the text area the keyboard focus. The shortcut works there, so the test
    // checks the focus before sending keys.
    click(inside);
    ASSERT_EQ(stage().focus(), area.get());

    stage().keyDown(TracerWindow::KEY_HOME);
    EXPECT_EQ(area->scrollV(), end) << "Home alone does not jump";
    // Control is pressed once and stays down over the following keys until keyUp.
    stage().keyDown(TracerWindow::KEY_CONTROL);
    stage().keyDown(TracerWindow::KEY_HOME);
    EXPECT_EQ(area->scrollV(), 1);
    stage().keyDown(TracerWindow::KEY_END);
    EXPECT_EQ(area->scrollV(), end);
    stage().keyDown(TracerWindow::KEY_HOME);
    stage().keyUp(TracerWindow::KEY_CONTROL);
    // Control has been released, so End alone must leave the view at the top, where the last Home
    // put it.
    stage().keyDown(TracerWindow::KEY_END);
    EXPECT_EQ(area->scrollV(), 1);
}

TEST_F(TracerWindowTest, StyleOperationsReachTheWindow) {
    click(*window->resizeButton());
    const auto& area = window->textArea();
    Tracer::traceLog("sized");
    // The size applies to the text already there. Text added later comes in at the default size
    // again, as the next check shows.
    Tracer::setTextSize(20);
    EXPECT_EQ(area->getTextFormat().size, 20);
    Tracer::traceLog("later");
    // The last character is the line break, so length() - 2 is the final letter of "later".
    EXPECT_EQ(area->getTextFormat(area->length() - 2).size, Tracer::DEFAULT_FONT_SIZE);
    Tracer::setBackgroundColor(0x112233);
    EXPECT_EQ(area->backgroundColor(), 0x112233u);
    Tracer::setTextColor(0x00FF00);
    EXPECT_EQ(area->textColor(), 0x00FF00u);
    // This sets the opacity of the whole window, bar included, unlike the value given to setup,
    // which goes to the text area.
    Tracer::setWindowAlpha(0.5);
    EXPECT_DOUBLE_EQ(window->alpha(), 0.5);
    Tracer::setWindowPosition(300, 200);
    EXPECT_EQ(barOrigin().x, 300);
    EXPECT_EQ(barOrigin().y, 200);
    Tracer::setWindowSize(300, 100);
    EXPECT_NEAR(window->width(), 300, 0.01);
    EXPECT_EQ(area->boxHeight(), 100);
}

TEST_F(TracerWindowTest, ScreenshotShowsTheBarAndTheTextArea) {
    click(*window->resizeButton());
    Tracer::traceLog("Hello from the console", "Game");
    platform::Renderer renderer;
    const platform::BitmapData& image = renderer.render(stage());
    const std::filesystem::path dir = std::filesystem::path(QD_TEST_ARTIFACTS) / "tracer";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(platform::writePng(image, (dir / "console.png").string()));

    // 0.8 of the colour over the white stage.
    auto blended = [](std::uint32_t rgb, int shift) {
        return static_cast<int>(((rgb >> shift) & 0xFF) * 0.8 + 255 * 0.2 + 0.5);
    };
    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t colour;
    };
    // The points lie where no text or button is drawn: two at the bar's upper and lower edge,
    // whose range is y 10 to 30, and one far below the two lines of text.
    const Probe probes[] = {
        {"bar above the buttons", 650, 11, TracerWindow::BAR_COLOR},
        {"bar below the buttons", 660, 28, TracerWindow::BAR_COLOR},
        {"empty text area", 400, 380, TracerWindow::TEXT_BACKGROUND_COLOR},
    };
    for (const Probe& p : probes) {
        const std::uint32_t pixel = image.getPixel(p.x, p.y);
        for (int shift : {16, 8, 0}) {
            // A difference of 3 in 255 is accepted, which leaves room for rounding while the
            // picture is drawn.
            EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), blended(p.colour, shift), 3)
                << p.what << " at " << p.x << "," << p.y;
        }
    }
    // The window starts at x 100, so this point shows the bare white stage.
    EXPECT_EQ(image.getPixel(50, 15) & 0xFFFFFF, 0xFFFFFFu) << "outside the window";
    // The title's letters are drawn on the bar.
    int light = 0;
    for (int x = 102; x < 400; ++x) {
        for (int y = 12; y < 28; ++y) {
            // Looks at the green channel alone, where the title's light letters stand out from the
            // bar. More than 50 bright pixels among the 298 x 16 scanned are taken as proof of
            // text without tying the test to the shape of the letters.
            if (((image.getPixel(x, y) >> 8) & 0xFF) > 0xC0) ++light;
        }
    }
    EXPECT_GT(light, 50);
}

}  // namespace
}  // namespace tessik
