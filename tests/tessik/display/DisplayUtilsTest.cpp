/*
 * Checks the helpers that work over several frames (fades, one-time playback, slides) and those
 * that finish at once (bitmap copies, colours, tree walks). A frame-driven test starts an action,
 * advances it with rt.runFrame() and counts the callbacks. Fades and one-time playback are kept in
 * static tables keyed by object, so the shared fixture empties both after each test. Where an
 * action ends, values are compared exactly, because the helpers must land on the end value and not
 * merely near it.
 */
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/display/AnimUtils.hpp"
#include "tessik/display/DisplayUtils.hpp"
#include "tessik/display/Interpolate.hpp"
#include "tessik/support/LogCapture.hpp"

using namespace tessik;
using tessik::test::LogCapture;
using ::testing::ElementsAre;

namespace {

// Frames 3 and 7 carry the labels the tests jump to. The clip is stopped by default so that
// running a frame does not move it before a test starts it.
std::shared_ptr<platform::Clip> tenFrames(bool playing = false) {
    auto t = std::make_shared<platform::Timeline>();
    t->totalFrames = 10;
    t->labels = {{3, "UpWalk"}, {7, "DownWalk"}};
    auto clip = platform::Clip::create(t);
    if (!playing) clip->stop();
    return clip;
}

class TickTest : public ::testing::Test {
  protected:
    // Runs while rt still exists, since the fixture's members are destroyed only after TearDown.
    // Without the resets an unfinished fade or playback would carry over into the next test.
    void TearDown() override {
        DisplayUtils::reset();
        AnimUtils::reset();
    }
    platform::Runtime rt;
};

using DisplayUtilsTest = TickTest;

TEST_F(DisplayUtilsTest, FadeInEndsExactlyOnOneInTheThirdFrame) {
    auto obj = platform::make<platform::Node>();
    obj->setAlpha(0);
    std::vector<double> calledAt;
    // The callback records the alpha it sees, which proves that the end value is set before the
    // call. The first step is taken inside fade() itself, so 0.25 is there at once and three
    // frames add 0.5, 0.75 and 1.
    DisplayUtils::fade(obj, 0.25, [&] { calledAt.push_back(obj->alpha()); });
    EXPECT_DOUBLE_EQ(obj->alpha(), 0.25);
    rt.runFrame();
    rt.runFrame();
    EXPECT_TRUE(calledAt.empty());
    rt.runFrame();
    EXPECT_THAT(calledAt, ElementsAre(1.0));
    EXPECT_FALSE(DisplayUtils::isFading(obj.get()));
    rt.runFrame();
    EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(DisplayUtilsTest, FadeOutClampsAtZero) {
    auto obj = platform::make<platform::Node>();
    obj->setAlpha(0.5);
    int done = 0;
    DisplayUtils::fade(obj, -0.3, [&] { ++done; });
    // 0.5 - 0.3 is not exact in binary, hence the tolerance. The next step would give -0.1, so it
    // is cut to exactly 0 and the fade ends in that same frame.
    EXPECT_NEAR(obj->alpha(), 0.2, 1e-12);
    rt.runFrame();
    EXPECT_EQ(obj->alpha(), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(DisplayUtilsTest, SecondFadeReplacesTheFirstAndZeroStepIsRefused) {
    auto obj = platform::make<platform::Node>();
    obj->setAlpha(0.5);
    std::vector<std::string> calls;
    DisplayUtils::fade(obj, 0.1, [&] { calls.push_back("first"); });
    // Both first steps apply at once: 0.5 goes to 0.6, then to 0.1, and one frame later the second
    // fade is done. Ten frames would have been enough for the first to finish as well, so its
    // missing call shows that it was dropped.
    DisplayUtils::fade(obj, -0.5, [&] { calls.push_back("second"); });
    for (int i = 0; i < 10; ++i) rt.runFrame();
    EXPECT_THAT(calls, ElementsAre("second"));

    LogCapture logs;
    obj->setAlpha(0.4);
    // A step of zero could reach neither 0 nor 1, so the call is refused and the alpha is left
    // alone.
    DisplayUtils::fade(obj, 0);
    EXPECT_EQ(obj->alpha(), 0.4);
    EXPECT_THAT(logs.messages(), ElementsAre("Property 'fadeSpeed' cannot equal 0."));
}

// An object destroyed while it fades or plays once drops out of its table: its
// callback never runs and is let go, with everything it captured.
TEST_F(TickTest, AGoneObjectLeavesItsTableWithoutCallingBack) {
    // Gives both helpers one signature for starting and one for looking into the table, so the
    // same lifetime checks run on each.
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<platform::Clip>&, std::function<void()>)> start;
        std::function<bool(const platform::Clip*)> inTable;
    };
    const Case cases[] = {
        {"fade",
         [](const auto& clip, auto done) {
             // From 0 a step of 0.1 needs several more frames, so the fade is still under way when
             // the clip goes.
             clip->setAlpha(0);
             DisplayUtils::fade(clip, 0.1, std::move(done));
         },
         [](const platform::Clip* c) { return DisplayUtils::isFading(c); }},
        {"play once", [](const auto& clip, auto done) { AnimUtils::gotoAndPlayOnce(clip, 2, std::move(done)); },
         [](const platform::Clip* c) { return AnimUtils::isWatching(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = tenFrames();
        auto captured = std::make_shared<int>(0);
        // Watches the callback from outside: once the local pointer is reset, the copy inside the
        // stored lambda is what keeps the int alive, so expiry means the lambda has been
        // destroyed.
        std::weak_ptr<int> seen = captured;
        int done = 0;
        c.start(clip, [&done, captured] { ++done; });
        captured.reset();
        ASSERT_FALSE(seen.expired());
        ASSERT_TRUE(c.inTable(clip.get()));
        // This must be the last owner. If a table held the clip by a shared pointer, the clip
        // would live on and the callback would still run.
        clip.reset();
        rt.runFrame();
        EXPECT_TRUE(seen.expired()) << "the callback is still held";
        // Longer than either action would have taken; playing from frame 2 to 10, for one, takes
        // eight frames.
        for (int i = 0; i < 15; ++i) rt.runFrame();
        EXPECT_EQ(done, 0);
    }
}

TEST_F(DisplayUtilsTest, CopyAsBitmapRoundsUpAndRefusesNothing) {
    auto clip = platform::make<platform::Clip>();
    clip->graphics().beginFill(0x00FF00);
    // Fractional sizes round up, 10.2 to 11 and 4.5 to 5, so the partly covered edge is not cut
    // off.
    clip->graphics().drawRect(0, 0, 10.2, 4.5);
    clip->graphics().endFill();
    auto copy = DisplayUtils::copyAsBitmap(clip);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bitmapData()->width(), 11);
    EXPECT_EQ(copy->bitmapData()->height(), 5);
    EXPECT_EQ(copy->bitmapData()->getPixel(2, 2), 0x00FF00u);

    LogCapture logs;
    // With nothing drawn there is no size to make a bitmap from, so both calls return null and log
    // one warning each.
    EXPECT_FALSE(DisplayUtils::copyAsBitmap(platform::make<platform::Clip>()));
    EXPECT_FALSE(DisplayUtils::copyAsBitmap(platform::make<platform::Container>()));
    ASSERT_EQ(logs.messages().size(), 2u);
    EXPECT_EQ(logs.messages()[1], "Warning: [object Sprite] cannot be converted to Bitmap; returning null");

    auto bitmap = platform::make<platform::Bitmap>(platform::BitmapData::create(3, 2, true, 0x80112233));
    auto pixels = DisplayUtils::copyAsBitmap(bitmap);
    ASSERT_TRUE(pixels);
    // The copy must own its pixels, or a later write to one bitmap would show in the other.
    EXPECT_NE(pixels->bitmapData(), bitmap->bitmapData());
    // Shifting by 24 leaves the alpha byte alone, which shows that half-transparent pixels keep
    // their alpha of 0x80.
    EXPECT_EQ(pixels->bitmapData()->getPixel32(2, 1) >> 24, 0x80u);
}

TEST_F(DisplayUtilsTest, ColoursAndTransforms) {
    EXPECT_EQ(DisplayUtils::rgbToHex(255, 128, 0), 0xFF8000u);
    // The top byte comes out first as alpha: 0x80 is 128, then FF, 80 and 00 give 255, 128 and 0.
    EXPECT_EQ(DisplayUtils::hexToRgb(0x80FF8000), (ARGB{128, 255, 128, 0}));
    auto obj = platform::make<platform::Node>();
    // At strength 0.5 the object's own colour is scaled by 1 - 0.5, and the tint adds 255 x 0.5 =
    // 127.5, rounded to 128, to red. Green is 0 in the tint, so its offset stays 0.
    DisplayUtils::colorTint(obj, 0xFF0000, 0.5);
    EXPECT_EQ(obj->colorTransform().redMultiplier, 0.5);
    EXPECT_EQ(obj->colorTransform().redOffset, 128);
    EXPECT_EQ(obj->colorTransform().greenOffset, 0);
    platform::ColorTransform half;
    half.alphaMultiplier = 0.5;
    obj->setColorTransform(half);
    // Replaces the colour entirely: multipliers drop to 0 and the offsets become the colour's
    // bytes. The alpha multiplier set before must survive, or recolouring would undo a fade.
    DisplayUtils::colorTransform(obj, 0x102030);
    EXPECT_EQ(obj->colorTransform().blueOffset, 0x30);
    EXPECT_EQ(obj->colorTransform().greenMultiplier, 0);
    EXPECT_EQ(obj->colorTransform().alphaMultiplier, 0.5);
}

TEST_F(DisplayUtilsTest, BackgroundNeedsTheStageAndTreeWalkIsDepthFirst) {
    auto bg = platform::make<platform::Container>();
    LogCapture logs;
    DisplayUtils::changeBackgroundColor(bg, 0);
    EXPECT_THAT(logs.messages(), ElementsAre("Background sprite must be added to the display list first!"));
    // The same call that was refused above now draws a rectangle of 1024 by 768, because bg has
    // been put on the stage.
    rt.stage().addChild(bg);
    DisplayUtils::changeBackgroundColor(bg, 0);
    EXPECT_EQ(bg->getBounds(bg.get()), (platform::Rect{0, 0, 1024, 768}));

    auto a = platform::make<platform::Container>(), b = platform::make<platform::Container>();
    a->setName("a");
    b->setName("b");
    auto inner = platform::make<platform::Container>();
    inner->setName("inner");
    a->addChild(inner);
    bg->addChild(a);
    // A plain node is no container, so the walk passes over it without calling back.
    bg->addChild(platform::make<platform::Node>());
    bg->addChild(b);
    std::vector<std::string> order;
    // The container passed in is visited first, and a's child comes before a's sibling b.
    DisplayUtils::executeContainer(bg, false, [&](platform::Container& c) { order.push_back(c.name()); });
    EXPECT_THAT(order, ElementsAre("", "a", "inner", "b"));
}

using AnimUtilsTest = TickTest;

TEST_F(AnimUtilsTest, ValidateFallsBackToFrameOne) {
    auto clip = tenFrames();
    EXPECT_EQ(AnimUtils::validate(clip.get(), 10), Frame(10));
    // Numbers past the last frame and unknown labels turn into frame 1, as does anything asked of
    // a null clip. Zero is passed through unchanged.
    EXPECT_EQ(AnimUtils::validate(clip.get(), 11), Frame(1));
    EXPECT_EQ(AnimUtils::validate(clip.get(), 0), Frame(0));
    EXPECT_EQ(AnimUtils::validate(clip.get(), "UpWalk"), Frame("UpWalk"));
    EXPECT_EQ(AnimUtils::validate(clip.get(), "SideWalk"), Frame(1));
    EXPECT_EQ(AnimUtils::validate(nullptr, 5), Frame(1));
    // gotoAndStop uses the same fallback, so an unknown label ends on frame 1 and a known one on
    // its labelled frame.
    AnimUtils::gotoAndStop(clip, "SideWalk");
    EXPECT_EQ(clip->currentFrame(), 1);
    AnimUtils::gotoAndStop(clip, "DownWalk");
    EXPECT_EQ(clip->currentFrame(), 7);
}

TEST_F(AnimUtilsTest, CopyOfAClipStartsAfresh) {
    auto clip = tenFrames();
    // Moves the source off its starting state so that the checks can tell a fresh copy from a
    // cloned state: the ten frames come along, but frame 6 and x = 40 do not.
    clip->gotoAndStop(6);
    clip->setX(40);
    auto copy = DisplayUtils::copyClip(clip);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, clip);
    EXPECT_EQ(copy->currentFrame(), 1);
    EXPECT_EQ(copy->totalFrames(), 10);
    EXPECT_EQ(copy->x(), 0);
    EXPECT_FALSE(DisplayUtils::copyClip(nullptr));
}

TEST_F(AnimUtilsTest, SmartNextFrameWraps) {
    auto clip = tenFrames();
    AnimUtils::gotoAndStop(clip, 10);
    // From frame 10 the step goes to 1 and not past the end. The clip stays stopped, so each call
    // moves it by one frame.
    AnimUtils::smartNextFrame(clip);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    AnimUtils::smartNextFrame(clip);
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(AnimUtilsTest, PlayOnceStopsAtTheLastFrame) {
    auto clip = tenFrames();
    int done = 0;
    AnimUtils::gotoAndPlayOnce(clip, "DownWalk", [&] { ++done; });
    // Frame 7 reaches 10 in three frames. The two extra ones show that the clip does not wrap and
    // that the callback is not repeated.
    for (int i = 0; i < 5; ++i) rt.runFrame();
    EXPECT_EQ(clip->currentFrame(), 10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(AnimUtils::isWatching(clip.get()));

    // Afterwards the clip plays on past its end as usual.
    AnimUtils::gotoAndPlay(clip, 9);
    // From 9 the first frame reaches 10 and the second wraps to 1. The finished watch must not
    // stop the clip or call back again.
    rt.runFrame();
    rt.runFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimUtilsTest, PlayOnceOfAMissingLabelStaysPut) {
    auto clip = tenFrames();
    // Starts away from frame 1, because the fallback used by gotoAndStop would otherwise look the
    // same as staying put.
    clip->gotoAndStop(4);
    LogCapture logs;
    int done = 0;
    // A missing label is refused here instead of being replaced by frame 1: one message is logged
    // and no watch is left in the table.
    AnimUtils::gotoAndPlayOnce(clip, "Nowhere", [&] { ++done; });
    rt.runFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(logs.messages().size(), 1u);
    EXPECT_FALSE(AnimUtils::isWatching(clip.get()));
}

TEST_F(AnimUtilsTest, TreesStartAndStopTogether) {
    auto outer = tenFrames(), inner = tenFrames();
    auto holder = platform::make<platform::Container>();
    // The inner clip hangs below a container that is not a clip, so starting and stopping must
    // pass through plain containers to reach it.
    holder->addChild(inner);
    outer->addChild(holder);
    AnimUtils::playContainer(outer);
    EXPECT_TRUE(outer->isPlaying());
    EXPECT_TRUE(inner->isPlaying());
    AnimUtils::stopContainer(outer);
    EXPECT_FALSE(inner->isPlaying());
    inner->setName("knob");
    // The lookup covers direct children only: the knob is a grandchild of outer and is found
    // through holder. A null parent gives null.
    EXPECT_FALSE(AnimUtils::safeGetChildByName(outer, "knob"));
    EXPECT_EQ(AnimUtils::safeGetChildByName(holder, "knob"), inner);
    EXPECT_FALSE(AnimUtils::safeGetChildByName(nullptr, "knob"));
}

TEST_F(AnimUtilsTest, SafeAddListenerSubscribesOnce) {
    auto node = platform::make<platform::Node>();
    int calls = 0;
    // Lambdas cannot be compared with each other, so the key identifies the listener. Three adds
    // with one key must leave a single subscription.
    const auto key = platform::ListenerKey::tagged(&calls, 1);
    for (int i = 0; i < 3; ++i)
        AnimUtils::safeAddListener(node, platform::EventType::Click, key, [&](platform::Event&) { ++calls; });
    platform::Event e;
    e.type = platform::EventType::Click;
    node->deliver(e);
    EXPECT_EQ(calls, 1);
}

using InterpolateTest = TickTest;

TEST_F(InterpolateTest, SlidesAtItsSpeedAndArrivesExactly) {
    auto person = platform::make<platform::Node>();
    int done = 0;
    Interpolate::create(
        platform::Point{0, 0}, platform::Point{300, 0}, person, [&] { ++done; }, 50);
    rt.runFrame();
    EXPECT_DOUBLE_EQ(person->x(), 50);
    // Six steps of 50 make 300 on paper, yet after six frames the node is still just short and no
    // callback has run. The seventh frame sets exactly 300 and calls back.
    for (int i = 0; i < 5; ++i) rt.runFrame();
    EXPECT_LT(person->x(), 300);
    EXPECT_EQ(done, 0);
    rt.runFrame();
    EXPECT_EQ(person->x(), 300);
    EXPECT_EQ(done, 1);
}

TEST_F(InterpolateTest, NoDistanceOrAShortOneArrivesOnTheFirstFrame) {
    struct Case {
        // Distances of 0, 0.5 and 5, each covered by one frame at the default speed. The zero
        // distance has no direction to move in and must still call back once.
        platform::Point from, to;
    } cases[] = {{{5, 5}, {5, 5}}, {{0.4, 0}, {0.9, 0}}, {{0, 0}, {3, 4}}};
    for (const Case& c : cases) {
        auto person = platform::make<platform::Node>();
        int done = 0;
        auto move = Interpolate::create(c.from, c.to, person, [&] { ++done; });
        EXPECT_EQ(person->x(), 0) << "construction does not move";
        rt.runFrame();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(person->x(), c.to.x);
        EXPECT_EQ(person->y(), c.to.y);
        EXPECT_FALSE(move->isRunning());
    }
}

TEST_F(InterpolateTest, PauseInterruptAndGuide) {
    auto person = platform::make<platform::Node>();
    auto guide = platform::make<platform::Node>();
    int done = 0;
    // A speed of 10 over a distance of 100 is a tenth of the way per frame, so the node stands at
    // 10, then 20, and the paused frame adds nothing.
    auto move = Interpolate::create(
        platform::Point{0, 0}, platform::Point{100, 0}, person, [&] { ++done; }, 10, guide);
    rt.runFrame();
    EXPECT_FALSE(guide->graphics().isEmpty());
    move->pause();
    rt.runFrame();
    EXPECT_DOUBLE_EQ(person->x(), 10);
    move->unpause();
    rt.runFrame();
    EXPECT_DOUBLE_EQ(person->x(), 20);
    // The step back is 0.18 of the 20 already covered, which is 3.6 and leaves the node at 16.4.
    // The guide's drawing is cleared as well.
    move->interrupt(true);  // back towards the source by 1.8 x 0.1 of the way
    EXPECT_DOUBLE_EQ(person->x(), 20 - 0.18 * 20);
    EXPECT_TRUE(guide->graphics().isEmpty());
    move->unpause();
    rt.runFrame();
    // Being interrupted is not an arrival, so the callback has still not run after unpausing.
    EXPECT_EQ(done, 0);

    // Without a starting point the slide does not start at all.
    auto idle = Interpolate::create(std::nullopt, platform::Point{1, 1}, person);
    EXPECT_FALSE(idle->isRunning());
}

}  // namespace
