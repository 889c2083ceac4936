/*
 * Drives a hand-stepped runtime one frame at a time and checks what runs in each frame and in what
 * order. Nothing happens between calls to runFrame: input, timers, posted work, timelines, tick
 * subscribers and the render handler all wait for it, and its clock moves by 1000/30 ms a frame.
 * Most tests therefore count frames and compare a log of strings or a counter with the result
 * worked out by hand. The later tests need few frames or none and cover bounds, coordinate
 * conversion, rotation and dragging on display nodes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/runtime/Timer.hpp"

using namespace platform;

namespace {

TEST(ManualClock, KeepsTheFrameFractionExact) {
    ManualClock c;
    // At 30 frames a second, 3000 frames make exactly 100000 ms. A clock that stepped by a whole
    // 33 ms would read 99000 here, so the third of a millisecond has to be carried.
    for (int i = 0; i < 3000; ++i) c.beginFrame();
    EXPECT_DOUBLE_EQ(c.nowMs(), 100000.0);
    c.beginFrame();
    EXPECT_NEAR(c.nowMs(), 100033.3333333, 1e-6);
}

// A timeline node that logs when it advances.
class Ticker : public Container {
public:
    explicit Ticker(std::vector<std::string>& log) : m_log(log) {}
    void advanceTimeline() override { m_log.push_back("timeline"); }
    bool timelineActive() const override { return true; }

private:
    std::vector<std::string>& m_log;
};

TEST(FrameCycle, PhasesRunInOrder) {
    Runtime rt;
    std::vector<std::string> log;
    // A key pairs an address with a tag number. Tag 0 here and tag 1 for the tick below keep two
    // keys on the same log apart.
    rt.stage().addEventListener(EventType::MouseDown, ListenerKey::tagged(&log, 0),
                                [&](Event&) { log.push_back("input"); });
    // Due at 1 ms, so it is already due when the first frame reaches 33.3 ms.
    auto timer = Timer::create(1, 1);
    timer->onTimer([&](Timer&) { log.push_back("timer"); });
    timer->start();
    rt.post([&] { log.push_back("posted"); });
    auto clip = make<Ticker>(log);
    // The clip is not added to the stage; registering it is enough to have its timeline advanced.
    rt.registerTimeline(clip);
    rt.subscribeTick(ListenerKey::tagged(&log, 1), [&] { log.push_back("tick"); });
    rt.setRenderHandler([&] { log.push_back("render"); });
    // Queued input is not delivered until runFrame. The stage has no children, so the press lands
    // on the stage's own listener.
    rt.queueInput({InputEvent::Kind::Down, 5, 5, 0, {}});
    rt.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "timer", "posted", "timeline", "tick", "render"}));
}

TEST(Timers, DueOrderTiesInStartOrderAndHandlerStartedTimersWait) {
    Runtime rt;
    std::vector<std::string> log;
    // The slow timer is created and started first, so a runtime that fired in start order alone
    // would log it ahead of A and B.
    auto slow = Timer::create(60, 1), fastA = Timer::create(40, 1), fastB = Timer::create(40, 1);
    std::shared_ptr<Timer> late = Timer::create(0, 1);
    // The frame number in each entry tells a timer that fired late from one that merely fired out
    // of order.
    late->onTimer([&](Timer&) { log.push_back("late@" + std::to_string(rt.frameCount())); });
    slow->onTimer([&](Timer&) { log.push_back("slow@" + std::to_string(rt.frameCount())); });
    fastA->onTimer([&](Timer&) {
        log.push_back("A@" + std::to_string(rt.frameCount()));
        late->start();  // a zero delay still waits for the next frame
    });
    fastB->onTimer([&](Timer&) { log.push_back("B@" + std::to_string(rt.frameCount())); });
    slow->start();
    fastA->start();
    fastB->start();
    for (int i = 0; i < 3; ++i) rt.runFrame();  // 33.3, 66.7, 100 ms
    // At 66.7 ms both 40 ms timers and the 60 ms one are due: by due time, ties by start.
    EXPECT_EQ(log, (std::vector<std::string>{"A@2", "B@2", "slow@2", "late@3"}));
}

TEST(Timers, RepeatCountStopAndReset) {
    Runtime rt;
    int ticks = 0, completes = 0;
    auto t = Timer::create(100, 3);
    t->onTimer([&](Timer&) { ++ticks; });
    t->onComplete([&](Timer&) { ++completes; });
    // Due at 100, 200 and 300 ms. The third firing uses up the repeat count, so the timer
    // completes and stops itself, and the remaining frames add nothing.
    t->start();
    for (int i = 0; i < 30; ++i) rt.runFrame();  // 1000 ms
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->running());
    EXPECT_EQ(t->currentCount(), 3);

    // Zeroing the count makes all three repeats available again. The handlers stay attached, as
    // the next tick shows.
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
    t->start();
    rt.runFrame();
    rt.runFrame();
    rt.runFrame();  // 100 ms after the restart
    EXPECT_EQ(ticks, 4);
    t->stop();
    for (int i = 0; i < 30; ++i) rt.runFrame();
    EXPECT_EQ(ticks, 4);
    // The count stands at 1 of 3. Six frames are 200 ms, enough for two firings 100 ms apart,
    // which bring ticks from 4 to 6 and complete the timer a second time.
    t->start();  // a stopped timer keeps its count and waits a full delay again
    for (int i = 0; i < 6; ++i) rt.runFrame();
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(completes, 2);
}

TEST(Timers, RepeatingTimerKeepsItsRhythmAndFiresAtMostOnceAFrame) {
    Runtime rt;
    int fired = 0;
    // 135 ms is not a whole number of frames. Each due time must follow from the previous due
    // time, giving 2700 / 135 = 20 firings. Counting from the frame that fired would stretch every
    // interval to five frames, 166.7 ms, and give 16.
    auto t = Timer::create(135, 0);
    t->onTimer([&](Timer&) { ++fired; });
    t->start();
    for (int i = 0; i < 81; ++i) rt.runFrame();  // 2700 ms
    EXPECT_EQ(fired, 20);
    // Ten frames cover 333 ms, so a 1 ms timer falls due many times in each of them. The missed
    // firings are dropped instead of being made up in a burst.
    auto fast = Timer::create(1, 0);
    int fastFired = 0;
    fast->onTimer([&](Timer&) { ++fastFired; });
    fast->start();
    for (int i = 0; i < 10; ++i) rt.runFrame();
    EXPECT_EQ(fastFired, 10);
}

TEST(Timers, SetDelayCountsFromNowAndADroppedTimerStops) {
    Runtime rt;
    int fired = 0;
    auto t = Timer::create(1000, 1);
    t->onTimer([&](Timer&) { ++fired; });
    t->start();
    for (int i = 0; i < 3; ++i) rt.runFrame();  // 100 ms
    // Counted from the start of the timer, a 100 ms delay would already be over and the next frame
    // would fire it.
    t->setDelay(100);                           // due at 200 ms
    for (int i = 0; i < 2; ++i) rt.runFrame();  // 166.7
    EXPECT_EQ(fired, 0);
    rt.runFrame();  // 200
    EXPECT_EQ(fired, 1);

    auto dropped = Timer::create(10, 0);
    dropped->onTimer([&](Timer&) { fired += 100; });
    dropped->start();
    // This was the last owning pointer, so a started timer is not kept alive by the runtime. It
    // would have been due at 210 ms, within the next frame, and a firing would show as 101.
    dropped.reset();
    rt.runFrame();
    EXPECT_EQ(fired, 1);
}

TEST(Timers, HandlerMayDropItsOwnTimer) {
    Runtime rt;
    auto t = Timer::create(10, 0);
    // A weak pointer does not keep the timer alive, so it can show at the end that nothing else
    // does either.
    std::weak_ptr<Timer> watch = t;
    int fired = 0;
    t->onTimer([&](Timer&) {
        ++fired;
        // The handler captures t by reference, so this releases the test's own pointer while the
        // timer is still calling. The timer and its handler must survive until the call returns,
        // then go.
        t.reset();
    });
    t->start();
    rt.runFrame();
    rt.runFrame();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(watch.expired());
}

TEST(PostedWork, WorkPostedByWorkWaitsAFrame) {
    Runtime rt;
    std::vector<std::string> log;
    rt.post([&] {
        log.push_back("first@" + std::to_string(rt.frameCount()));
        // Runs in frame 2, not later in the same pass, so work that keeps posting itself cannot
        // hold up a frame.
        rt.post([&] { log.push_back("second@" + std::to_string(rt.frameCount())); });
    });
    rt.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first@1"}));
    rt.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "second@2"}));
}

TEST(Ticks, SnapshotOrderAndSubscribeOnce) {
    Runtime rt;
    std::vector<std::string> log;
    const ListenerKey a = ListenerKey::tagged(&log, 1), b = ListenerKey::tagged(&log, 2),
                      c = ListenerKey::tagged(&log, 3);
    rt.subscribeTick(a, [&] {
        log.push_back("a");
        // The list is fixed when the pass begins, so c is not called in frame 1. This line runs
        // again in frame 2, where the key is already subscribed and c is still logged once.
        rt.subscribeTick(c, [&] { log.push_back("c"); });  // joins next frame
    });
    rt.subscribeTick(b, [&] { log.push_back("b"); });
    // The key is already in the list, so the first callback stays and this one is ignored:
    // "a-again" does not appear in either frame.
    rt.subscribeTick(a, [&] { log.push_back("a-again"); });
    rt.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    rt.unsubscribeTick(b);
    rt.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

// What one subscriber does to the list in the first frame's pass, and who is
// called in that pass and in the next.
struct TickPassChange {
    // Also used as the suffix of the test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    char actor;  // the subscriber whose call makes the change
    enum { Drop, DropAndResubscribe, Add } change;
    char target;  // the subscriber dropped ('n' for a new one when adding)
    // One letter per call, in call order: "ac" means a ran, then c, and b was not called.
    std::string firstPass, secondPass;
    // GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of
    // the struct.
    friend void PrintTo(const TickPassChange& c, std::ostream* os) { *os << c.name; }
};

class TickPass : public ::testing::TestWithParam<TickPassChange> {};

TEST_P(TickPass, EachCallIsItsOwnDispatch) {
    const TickPassChange& c = GetParam();
    Runtime rt;
    std::string log;
    // The letter serves as the tag, so the same letter gives the same key each time and a
    // subscriber can be dropped by its letter alone.
    const auto keyOf = [&](char who) { return ListenerKey::tagged(&log, who); };
    // A std::function, because the callback has to call subscribe again and a lambda held in auto
    // cannot name itself. The inner lambda copies who, since the parameter is gone by the time the
    // tick runs.
    std::function<void(char)> subscribe = [&](char who) {
        rt.subscribeTick(keyOf(who), [&, who] {
            log += who;
            // The change is made once, in frame 1, so the second pass shows its lasting effect.
            if (who != c.actor || rt.frameCount() != 1) return;
            switch (c.change) {
                case TickPassChange::Drop:
                    rt.unsubscribeTick(keyOf(c.target));
                    break;
                case TickPassChange::DropAndResubscribe:
                    rt.unsubscribeTick(keyOf(c.target));
                    // When the actor is its own target, this still reads the closure's captures
                    // after its subscription was removed, so the running callback must stay alive
                    // until it returns.
                    subscribe(c.target);
                    break;
                case TickPassChange::Add:
                    subscribe(c.target);
                    break;
            }
        });
    };
    for (char who : {'a', 'b', 'c'}) subscribe(who);
    rt.runFrame();
    EXPECT_EQ(log, c.firstPass);
    log.clear();
    rt.runFrame();
    EXPECT_EQ(log, c.secondPass);
}

// A drop takes effect at once: a dropped later subscriber is skipped in the same pass, while one
// that has already run keeps its letter. An addition waits for the next pass and goes to the end.
INSTANTIATE_TEST_SUITE_P(
    Ticks, TickPass,
    ::testing::Values(TickPassChange{"ItselfDropped", 'b', TickPassChange::Drop, 'b', "abc", "ac"},
                      TickPassChange{"AnEarlierOneDropped", 'c', TickPassChange::Drop, 'a', "abc", "bc"},
                      TickPassChange{"ALaterOneDropped", 'a', TickPassChange::Drop, 'c', "ab", "ab"},
                      TickPassChange{"OneAdded", 'a', TickPassChange::Add, 'n', "abc", "abcn"},
                      // Subscribed anew, it is a new subscription: at the end of the list, from next frame.
                      TickPassChange{"ALaterOneDroppedAndSubscribedAgain", 'a',
                                     TickPassChange::DropAndResubscribe, 'b', "ac", "acb"},
                      TickPassChange{"ItselfDroppedAndSubscribedAgain", 'b',
                                     TickPassChange::DropAndResubscribe, 'b', "abc", "acb"}),
    [](const auto& info) { return std::string(info.param.name); });

class TickingNode : public Container {
public:
    void onTick() { ++ticks; }
    int ticks = 0;
};

// A subscription may hold the last reference to something whose end
// unsubscribes another key (a slide that is dropped mid-way): the list stays
// whole, whether the subscription goes by unsubscribing or with the runtime.
TEST(Ticks, ASubscriberWhoseEndUnsubscribesAnotherLeavesTheListWhole) {
    struct Unsubscriber {
        Runtime& rt;
        ListenerKey key;
        ~Unsubscriber() { rt.unsubscribeTick(key); }
    };
    std::vector<std::string> log;
    const ListenerKey a = ListenerKey::tagged(&log, 1), b = ListenerKey::tagged(&log, 2),
                      c = ListenerKey::tagged(&log, 3), d = ListenerKey::tagged(&log, 4);
    {
        Runtime rt;
        // The temporary copied into the shared object also runs the destructor, unsubscribing c on
        // this line. That does nothing yet, because c is subscribed further down; moving that
        // subscription above this line would change the test.
        auto holder = std::make_shared<Unsubscriber>(Unsubscriber{rt, c});
        rt.subscribeTick(a, [holder] {});
        // From here the callback of a holds the only reference.
        holder.reset();
        rt.subscribeTick(b, [&] { log.push_back("b"); });
        rt.subscribeTick(c, [&] { log.push_back("c"); });
        rt.subscribeTick(d, [&] { log.push_back("d"); });
        // Removing a destroys its callback, and with it the holder, whose destructor calls
        // unsubscribeTick(c) from inside this call. The list therefore changes while it is already
        // being changed, and b and d must both survive.
        rt.unsubscribeTick(a);
        EXPECT_FALSE(rt.isTickSubscribed(c));
        rt.runFrame();
        EXPECT_EQ(log, (std::vector<std::string>{"b", "d"}));
        auto last = std::make_shared<Unsubscriber>(Unsubscriber{rt, b});
        rt.subscribeTick(a, [last] {});
        // The subscription is now the sole owner, so the holder ends while the runtime is being
        // destroyed and calls back into it.
        last.reset();
    }
    EXPECT_EQ(log.size(), 2u) << "the runtime went without running anything more";
}

TEST(Ticks, NodeSubscribersRunOffStageAndStopWhenDestroyed) {
    Runtime rt;
    auto n = make<TickingNode>();
    // The node is passed as a plain pointer and is never put on the stage. The subscription does
    // not own it, so the reset below destroys it.
    rt.subscribeTick(n.get(), &TickingNode::onTick);
    rt.runFrame();
    EXPECT_EQ(n->ticks, 1);
    EXPECT_TRUE(rt.isTickSubscribed(n.get(), &TickingNode::onTick));
    n.reset();
    rt.runFrame();  // the expired owner is skipped, not called
}

TEST(Geometry, BoundsOfARotatedScaledNestedNodeInStageSpace) {
    Runtime rt;
    auto outer = make<Container>();
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto inner = make<Shape>();
    inner->setPosition(10, 0);
    inner->setRotation(90);
    inner->graphics().beginFill(0);
    inner->graphics().drawRect(0, 0, 20, 10);
    outer->addChild(inner);
    rt.stage().addChild(outer);
    // Rotated 90 degrees the rect spans x -10..0, y 0..20 around (10, 0); scaled by 2 at (100, 50).
    const Rect b = inner->getBounds(nullptr);
    EXPECT_NEAR(b.x, 100, 1e-9);
    EXPECT_NEAR(b.y, 50, 1e-9);
    EXPECT_NEAR(b.width, 20, 1e-9);
    EXPECT_NEAR(b.height, 40, 1e-9);
    // Measured in outer's space, outer's own scale and position are left out: x runs 0..10, not
    // 100..120.
    const Rect inOuter = inner->getBounds(outer.get());
    EXPECT_NEAR(inOuter.x, 0, 1e-9);
    EXPECT_NEAR(inOuter.width, 10, 1e-9);
    // A node's width is measured in its parent's space, so outer's scale of 2 counts and 10
    // becomes 20.
    EXPECT_NEAR(outer->width(), 20, 1e-9);
    inner->setVisible(false);  // hidden children still count
    EXPECT_NEAR(outer->getBounds(nullptr).height, 40, 1e-9);

    // Undoes the transforms from the outside in: (105, 60) less (100, 50) is (5, 10), halved (2.5,
    // 5), less (10, 0) is (-7.5, 5), and turned back by 90 degrees (5, 7.5).
    const Point local = inner->globalToLocal({105, 60});
    EXPECT_NEAR(local.x, 5, 1e-9);
    EXPECT_NEAR(local.y, 7.5, 1e-9);
    const Point back = inner->localToGlobal(local);
    EXPECT_NEAR(back.x, 105, 1e-9);
    EXPECT_NEAR(back.y, 60, 1e-9);
}

TEST(Geometry, RotationReadsBackNormalised) {
    Shape s;
    // Angles read back in the range above -180 up to and including 180, so both -180 and 540 give
    // 180.
    const std::pair<double, double> cases[] = {{270, -90}, {-180, 180}, {180, 180}, {540, 180}, {-190, 170}, {45, 45}};
    for (auto [in, out] : cases) {
        s.setRotation(in);
        EXPECT_DOUBLE_EQ(s.rotation(), out) << in;
    }
}

TEST(Dragging, KeepsTheGrabOffsetAndItsBounds) {
    Runtime rt;
    auto n = make<Shape>();
    n->setPosition(100, 100);
    rt.stage().addChild(n);
    rt.stage().pointerMove(110, 105);
    // The pointer is at (110, 105) and the node at (100, 100), so the grab offset is (10, 5).
    // Moving to (150, 150) puts the node at (140, 145).
    n->startDrag(false, Rect{0, 0, 200, 200});
    rt.stage().pointerMove(150, 150);
    EXPECT_DOUBLE_EQ(n->x(), 140);
    EXPECT_DOUBLE_EQ(n->y(), 145);
    // Less the offset this is (490, 5). The bounds cut x to 200 and leave y alone.
    rt.stage().pointerMove(500, 10);
    EXPECT_DOUBLE_EQ(n->x(), 200);
    EXPECT_DOUBLE_EQ(n->y(), 5);
    n->stopDrag();
    rt.stage().pointerMove(0, 0);
    EXPECT_DOUBLE_EQ(n->x(), 200);
    // The pointer is still tracked after the drag: stage x 0 is -200 as seen from a node at x 200.
    EXPECT_DOUBLE_EQ(n->mouseX(), -200);
}

}  // namespace
