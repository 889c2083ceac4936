/*
 * Checks how a clip driven by a timeline moves its playhead and makes, keeps and drops its
 * children. Art builds a new timeline for each test, and a span's maker runs when the playhead
 * enters that span, so its counter and the identity of the nodes show whether a child was kept or
 * rebuilt. A table covers jumps by number and by label; the tests after it cover lifetime, depth,
 * looping, nesting, stepping and release. Each test builds a Runtime before its clips, and
 * runFrame() on it moves playing clips on by one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/art/Clip.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;

namespace {

// A ten-frame clip: "Idle" on 1, "Run" on 4, "Jump" on 8, an authored stop on
// 6; a body over every frame, a badge over 3-5 and a three-frame spinner clip
// over 7-10. Every maker counts the children it made.
struct Art {
    int made = 0;
    std::shared_ptr<Timeline> spinner = std::make_shared<Timeline>();
    std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>();

    // The makers capture this, so an Art must not be copied or moved and must outlive the clips
    // that may still enter a span; the tests declare it before the clip.
    Art() {
        spinner->totalFrames = 3;
        timeline->totalFrames = 10;
        timeline->labels = {{1, "Idle"}, {4, "Run"}, {8, "Jump"}};
        timeline->stops = {6};
        // Both ends of a span count: the badge is there on 3, 4 and 5 and gone on 6.
        timeline->spans = {
            {1, 10, [this] { return named(make<Container>(), "body"); }},
            {3, 5, [this] { return named(make<Container>(), "badge"); }},
            {7, 10, [this] { return named(Clip::create(spinner), "spinner"); }},
        };
    }
    NodePtr named(NodePtr n, const char* name) {
        ++made;
        n->setName(name);
        return n;
    }
};

// Gives the names lowest depth first, so one comparison checks both which children exist and how
// they are stacked.
std::vector<std::string> childNames(const Container& c) {
    std::vector<std::string> names;
    for (const NodePtr& n : c.children()) names.push_back(n->name());
    return names;
}

struct GotoCase {
    const char* what;
    std::variant<int, const char*> target;
    bool play;
    bool accepted;
    int frame;  // where the playhead then stands (it starts on 5)
    // The last label at or before the frame: 5 falls under "Run", set on 4, and 10 under "Jump",
    // set on 8.
    const char* label;
    bool playing;
};

// GoogleTest finds this by argument lookup and prints the row's text for the parameter instead of
// its raw bytes.
void PrintTo(const GotoCase& c, std::ostream* os) {
    *os << c.what;
}

class ClipGoto : public ::testing::TestWithParam<GotoCase> {};

TEST_P(ClipGoto, ResolvesFramesAndLabelsOrReportsThem) {
    const GotoCase& c = GetParam();
    Runtime rt;
    Art art;
    auto clip = Clip::create(art.timeline);
    // Starting on 5 and playing makes a refused jump visible: even a gotoAndStop() that fails must
    // leave the clip playing under "Run".
    ASSERT_TRUE(clip->gotoAndPlay(5));
    bool ok = false;
    // get_if gives null when the row holds text, so std::get in the other branch cannot throw.
    if (const int* n = std::get_if<int>(&c.target))
        ok = c.play ? clip->gotoAndPlay(*n) : clip->gotoAndStop(*n);
    else
        ok = c.play ? clip->gotoAndPlay(std::get<const char*>(c.target))
                    : clip->gotoAndStop(std::get<const char*>(c.target));
    EXPECT_EQ(ok, c.accepted);
    EXPECT_EQ(clip->currentFrame(), c.frame);
    EXPECT_EQ(clip->currentLabel(), c.label);
    EXPECT_EQ(clip->isPlaying(), c.playing);
}

// The two ends differ: 11 lies past the 10 frames and is refused, while 0 is raised to 1 and
// accepted. Landing on 6 is accepted too, though the authored stop then leaves playing false.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipGoto,
    ::testing::Values(GotoCase{"label", "Jump", false, true, 8, "Jump", false},
                      GotoCase{"label and play", "Idle", true, true, 1, "Idle", true},
                      GotoCase{"missing label changes nothing", "Fly", false, false, 5, "Run", true},
                      GotoCase{"number past the end changes nothing", 11, false, false, 5, "Run", true},
                      GotoCase{"number below 1 shows frame 1", 0, false, true, 1, "Idle", false},
                      GotoCase{"last frame", 10, true, true, 10, "Jump", true},
                      GotoCase{"a numeric text names a frame", "9", false, true, 9, "Jump", false},
                      GotoCase{"playing onto an authored stop stops", 6, true, true, 6, "Run", false},
                      GotoCase{"playing on from the frame shown keeps playing", 5, true, true, 5, "Run",
                               true}));

TEST(ClipTimeline, SpanChildStaysTheSameObjectAndComesBackFresh) {
    Runtime rt;
    Art art;
    auto clip = Clip::create(art.timeline);
    EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"body"}));
    NodePtr body = clip->getChildByName("body");

    ASSERT_TRUE(clip->gotoAndStop(3));
    NodePtr badge = clip->getChildByName("badge");
    ASSERT_TRUE(badge);
    badge->setAlpha(0.25);
    int clicks = 0;
    badge->addEventListener(EventType::Click, ListenerKey::tagged(&clicks, 1), [&](Event&) { ++clicks; });
    // Body and badge have been made by now. An unchanged count later shows that no maker ran at
    // all, which the pointer comparison alone would not.
    const int madeAt3 = art.made;

    // Jumping within the span, and to the frame already shown, keeps the object.
    clip->gotoAndStop(5);
    clip->gotoAndStop(4);
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("badge"), badge);
    EXPECT_EQ(art.made, madeAt3);
    Event click;
    click.type = EventType::Click;
    clip->getChildByName("badge")->deliver(click);
    EXPECT_EQ(clicks, 1);

    // Leaving the span drops it; entering anew makes a fresh one at its defaults.
    clip->gotoAndStop(6);
    EXPECT_FALSE(clip->getChildByName("badge"));
    // The test's own pointer keeps the old badge alive, so its parent can still be read and the
    // next badge cannot reuse its address.
    EXPECT_EQ(badge->parent(), nullptr);
    clip->gotoAndStop(3);
    NodePtr again = clip->getChildByName("badge");
    ASSERT_TRUE(again);
    EXPECT_NE(again, badge);
    EXPECT_DOUBLE_EQ(again->alpha(), 1.0);
    EXPECT_FALSE(again->hasEventListener(EventType::Click));
    // The body spans every frame and was never remade.
    EXPECT_EQ(clip->getChildByName("body"), body);
}

TEST(ClipTimeline, ArrivingChildrenTakeTheirDepthBelowCodeAddedOnes) {
    Runtime rt;
    Art art;
    auto clip = Clip::create(art.timeline);
    auto overlay = make<Container>();
    overlay->setName("overlay");
    clip->addChild(overlay);
    // The overlay was added when only the body was there, so the badge has to be inserted between
    // the two rather than appended.
    clip->gotoAndStop(4);
    EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"body", "badge", "overlay"}));
    clip->gotoAndStop(8);
    EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"body", "spinner", "overlay"}));
}

TEST(ClipTimeline, PlaysToTheAuthoredStopThenLoopsKeepingFullSpanChildren) {
    Runtime rt;
    Art art;
    auto clip = Clip::create(art.timeline);
    NodePtr body = clip->getChildByName("body");
    // A new clip plays from 1, so five frames show 2, 3, 4, 5 and 6, where the authored stop holds
    // it.
    for (int i = 0; i < 5; ++i) rt.runFrame();
    EXPECT_EQ(clip->currentFrame(), 6);
    EXPECT_FALSE(clip->isPlaying());
    for (int i = 0; i < 3; ++i) rt.runFrame();
    EXPECT_EQ(clip->currentFrame(), 6);

    // An authored stop acts on arrival only, so play() can leave frame 6.
    clip->play();
    for (int i = 0; i < 5; ++i) rt.runFrame();  // 7, 8, 9, 10, then round to 1
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->getChildByName("body"), body);
    EXPECT_FALSE(clip->getChildByName("spinner"));
}

TEST(ClipTimeline, NestedClipAdvancesInsideAStoppedParentUntilStoppedRecursively) {
    Runtime rt;
    Art art;
    auto clip = Clip::create(art.timeline);
    clip->gotoAndStop("Jump");
    auto spinner = std::dynamic_pointer_cast<Clip>(clip->getChildByName("spinner"));
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->currentFrame(), 1);
    // The spinner starts on 1 and plays although its parent stands still: two frames bring it to
    // 3, its last, and the third wraps it to 1.
    rt.runFrame();
    rt.runFrame();
    EXPECT_EQ(spinner->currentFrame(), 3);
    EXPECT_EQ(clip->currentFrame(), 8);
    rt.runFrame();
    EXPECT_EQ(spinner->currentFrame(), 1);  // looped on its own

    // The parent was already stopped, so it is set playing first; otherwise its staying on 8 would
    // say nothing about stopRecursive().
    clip->play();
    clip->stopRecursive();
    rt.runFrame();
    EXPECT_EQ(spinner->currentFrame(), 1);
    EXPECT_EQ(clip->currentFrame(), 8);
    EXPECT_FALSE(spinner->isPlaying());
}

TEST(ClipTimeline, StepsStopAtTheEndsAndCodeMadeClipsHaveOneFrame) {
    Runtime rt;
    Art art;
    auto clip = Clip::create(art.timeline);
    // There is no frame before 1, yet the call still stops a clip that was playing.
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndStop(10);
    // Stepping does not wrap, unlike playing, which goes from 10 round to 1.
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 10);

    auto plain = make<Clip>();
    plain->addChild(make<Container>());
    EXPECT_EQ(plain->totalFrames(), 1);
    EXPECT_EQ(plain->currentFrame(), 1);
    EXPECT_EQ(plain->currentLabel(), "");
    EXPECT_FALSE(plain->gotoAndStop(2));
    plain->play();
    rt.runFrame();
    EXPECT_EQ(plain->currentFrame(), 1);
    EXPECT_EQ(plain->numChildren(), 1);  // the timeline leaves code's children alone
}

TEST(ClipTimeline, ADroppedClipLeavesTheFrameCycle) {
    Runtime rt;
    Art art;
    std::weak_ptr<Clip> weak;
    {
        auto clip = Clip::create(art.timeline);
        weak = clip;
    }
    // The inner scope held the last strong pointer of the test, so expiry after this frame shows
    // that the runtime does not keep a dropped clip alive.
    rt.runFrame();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
