#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;

namespace {

// A stage with:  back (0..100 square)  and  front container at (50,50) holding
// a 100x100 "button" whose 40x40 "icon" child sits at its top-left.
class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        back = square("back", 0, 0, 100);
        front = make<Container>();
        front->setName("front");
        front->setPosition(50, 50);
        button = make<Container>();
        button->setName("button");
        button->graphics().beginFill(0xFF0000);
        button->graphics().drawRect(0, 0, 100, 100);
        icon = square("icon", 0, 0, 40);
        button->addChild(icon);
        front->addChild(button);
        rt.stage().addChild(back);
        rt.stage().addChild(front);
        for (Node* n : std::initializer_list<Node*>{&rt.stage(), back.get(), front.get(), button.get(), icon.get()})
            record(n);
    }

    static NodePtr square(const std::string& name, double x, double y, double size) {
        auto s = make<Shape>();
        s->setName(name);
        s->setPosition(x, y);
        s->graphics().beginFill(0x00FF00);
        s->graphics().drawRect(0, 0, size, size);
        return s;
    }

    void record(Node* n) {
        const std::string who = n == &rt.stage() ? "stage" : n->name();
        for (EventType t : {EventType::MouseDown, EventType::MouseUp, EventType::Click, EventType::MouseOver,
                            EventType::MouseOut, EventType::RollOver, EventType::RollOut}) {
            n->addEventListener(t, ListenerKey::tagged(this, static_cast<int>(t)), [this, who](Event& e) {
                log.push_back(std::string(eventTypeName(e.type)) + ":" + who + "<" +
                              (e.target.get() == &rt.stage() ? "stage" : e.target->name()));
            });
        }
    }

    Runtime rt;
    NodePtr back, icon;
    std::shared_ptr<Container> front, button;
    std::vector<std::string> log;
};

TEST_F(RoutingTest, PressBubblesFromTargetToStageLast) {
    rt.stage().pointerDown(60, 60);  // over the icon
    const std::vector<std::string> downs(log.end() - 4, log.end());
    EXPECT_EQ(downs, (std::vector<std::string>{"mouseDown:icon<icon", "mouseDown:button<icon", "mouseDown:front<icon",
                                               "mouseDown:stage<icon"}));
}

TEST_F(RoutingTest, TargetTable) {
    struct Case {
        double x, y;
        bool buttonChildren;
        bool iconEnabled;
        const char* target;
    };
    const Case cases[] = {
        {60, 60, true, true, "icon"},     // topmost painted node
        {120, 120, true, true, "button"}, // button's own fill
        {20, 20, true, true, "back"},     // only the back square
        {300, 300, true, true, "stage"},  // nothing: the stage
        {60, 60, false, true, "button"},  // children-pointer off: the container takes it
        {60, 60, true, false, "button"},  // a disabled node lets the press through to what is below
    };
    for (const Case& c : cases) {
        button->setMouseChildren(c.buttonChildren);
        icon->setMouseEnabled(c.iconEnabled);
        NodePtr t = rt.stage().pointerTargetAt(c.x, c.y);
        EXPECT_EQ(t.get() == &rt.stage() ? std::string("stage") : t->name(), c.target) << c.x << "," << c.y;
    }
}

TEST_F(RoutingTest, HiddenNodesAreNotTargets) {
    icon->setVisible(false);
    EXPECT_EQ(rt.stage().pointerTargetAt(60, 60), button);
    front->setVisible(false);
    EXPECT_EQ(rt.stage().pointerTargetAt(60, 60), back);
}

TEST_F(RoutingTest, OverOutSequence) {
    rt.stage().pointerMove(60, 60);  // onto icon
    log.clear();
    rt.stage().pointerMove(120, 120);  // icon -> button
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOut:icon<icon", "mouseOut:button<icon", "mouseOut:front<icon",
                                             "mouseOut:stage<icon", "rollOut:icon<icon", "mouseOver:button<button",
                                             "mouseOver:front<button", "mouseOver:stage<button"}));
    log.clear();
    rt.stage().pointerMove(20, 20);  // button -> back: leaving button and front
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOut:button<button", "mouseOut:front<button", "mouseOut:stage<button",
                                             "rollOut:button<button", "rollOut:front<front", "mouseOver:back<back",
                                             "mouseOver:stage<back", "rollOver:back<back"}));
}

TEST_F(RoutingTest, NoCaptureReleaseGoesToWhatIsUnderThePointer) {
    rt.stage().pointerDown(60, 60);
    log.clear();
    rt.stage().pointerUp(20, 20);
    std::vector<std::string> ups;
    for (const auto& l : log)
        if (l.rfind("mouseUp", 0) == 0 || l.rfind("click", 0) == 0) ups.push_back(l);
    // No click: press and release were on different targets.
    EXPECT_EQ(ups, (std::vector<std::string>{"mouseUp:back<back", "mouseUp:stage<back"}));

    rt.stage().pointerDown(60, 60);
    log.clear();
    rt.stage().pointerUp(300, 300);
    EXPECT_EQ(log.back(), "mouseUp:stage<stage");
}

TEST_F(RoutingTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
    rt.stage().pointerDown(60, 60);
    rt.stage().pointerUp(61, 61);
    EXPECT_EQ(log.back(), "click:stage<icon");
    EXPECT_EQ(std::count(log.begin(), log.end(), "click:icon<icon"), 1);
}

TEST(ListenerIdentity, AddOnceAndRemoveDuringDispatch) {
    Runtime rt;
    auto n = make<Shape>();
    int a = 0, b = 0;
    const ListenerKey ka = ListenerKey::tagged(&a, 1), kb = ListenerKey::tagged(&b, 1);
    n->addEventListener(EventType::Click, ka, [&](Event&) {
        ++a;
        n->removeEventListener(EventType::Click, kb);  // b still runs in this dispatch
    });
    n->addEventListener(EventType::Click, ka, [&](Event&) { a += 100; });  // same key: kept once
    n->addEventListener(EventType::Click, kb, [&](Event&) { ++b; });
    Event e;
    e.type = EventType::Click;
    n->dispatchEvent(e);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    Event e2;
    e2.type = EventType::Click;
    n->dispatchEvent(e2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    n->removeEventListener(EventType::Click, ListenerKey::tagged(&b, 99));  // absent: harmless
}

TEST(ListenerIdentity, ListenerAddedDuringDispatchRunsNextTime) {
    Runtime rt;
    auto n = make<Shape>();
    int late = 0;
    n->addEventListener(EventType::Click, ListenerKey::tagged(&late, 1), [&](Event&) {
        n->addEventListener(EventType::Click, ListenerKey::tagged(&late, 2), [&](Event&) { ++late; });
    });
    Event e;
    e.type = EventType::Click;
    n->dispatchEvent(e);
    EXPECT_EQ(late, 0);
    Event e2;
    e2.type = EventType::Click;
    n->dispatchEvent(e2);
    EXPECT_EQ(late, 1);
}

// A button that removes itself from the stage and drops the last reference to
// itself inside its own click handler.
class SelfRemover : public Container {
public:
    void arm() { addEventListener(EventType::Click, this, &SelfRemover::onClick); }
    void onClick(Event&) {
        removeFromParent();
        holder->reset();
        clicked = true;  // still alive: the dispatch holds us until we return
    }
    std::shared_ptr<SelfRemover>* holder = nullptr;
    bool clicked = false;
};

TEST(Ownership, NodeRemovesAndDropsItselfInsideItsHandler) {
    Runtime rt;
    auto node = make<SelfRemover>();
    std::weak_ptr<SelfRemover> watch = node;
    node->holder = &node;
    node->graphics().beginFill(0);
    node->graphics().drawRect(0, 0, 10, 10);
    node->arm();
    rt.stage().addChild(node);
    int stageClicks = 0;
    rt.stage().addEventListener(EventType::Click, ListenerKey::tagged(&stageClicks, 0), [&](Event&) { ++stageClicks; });
    rt.stage().pointerDown(5, 5);
    rt.stage().pointerUp(5, 5);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(rt.stage().numChildren(), 0);
    EXPECT_EQ(stageClicks, 1);  // the bubbling path was fixed before the handler ran
}

TEST(Ownership, DestroyedContainerDetachesItsChildren) {
    auto child = make<Shape>();
    {
        auto parent = make<Container>();
        parent->addChild(child);
        EXPECT_EQ(child->parent(), parent.get());
    }
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(StageNotifications, AddedAndRemovedReachTheWholeSubtree) {
    Runtime rt;
    auto outer = make<Container>();
    auto inner = make<Shape>();
    outer->addChild(inner);
    std::vector<std::string> seen;
    for (auto [n, name] : {std::pair<Node*, const char*>{outer.get(), "outer"}, {inner.get(), "inner"}}) {
        const std::string who = name;
        n->addEventListener(EventType::AddedToStage, ListenerKey::tagged(&seen, 1),
                            [&seen, who](Event&) { seen.push_back("added:" + who); });
        n->addEventListener(EventType::RemovedFromStage, ListenerKey::tagged(&seen, 2),
                            [&seen, who](Event&) { seen.push_back("removed:" + who); });
    }
    auto offStage = make<Container>();
    offStage->addChild(outer);  // not on the stage: nothing
    EXPECT_TRUE(seen.empty());
    rt.stage().addChild(outer);
    rt.stage().removeChild(outer.get());
    EXPECT_EQ(seen, (std::vector<std::string>{"added:outer", "added:inner", "removed:outer", "removed:inner"}));
}

TEST(Focus, KeysGoToTheFocusedNodeAndFocusMovesWithEvents) {
    Runtime rt;
    auto a = make<Shape>(), b = make<Shape>();
    rt.stage().addChild(a);
    rt.stage().addChild(b);
    std::vector<std::string> seen;
    for (auto [n, name] : {std::pair<Node*, const char*>{a.get(), "a"}, {b.get(), "b"}}) {
        const std::string who = name;
        for (EventType t : {EventType::FocusIn, EventType::FocusOut, EventType::KeyDown}) {
            n->addEventListener(t, ListenerKey::tagged(&seen, static_cast<int>(t)), [&seen, who](Event& e) {
                seen.push_back(std::string(eventTypeName(e.type)) + ":" + who + ":" + std::to_string(e.keyCode));
            });
        }
    }
    rt.stage().setFocus(a);
    rt.stage().keyDown(13);
    rt.stage().setFocus(b);
    rt.stage().setFocus(nullptr);
    rt.stage().keyDown(65);  // to the stage alone
    EXPECT_EQ(seen, (std::vector<std::string>{"focusIn:a:0", "keyDown:a:13", "focusOut:a:0", "focusIn:b:0",
                                              "focusOut:b:0"}));
}

}  // namespace

namespace {

// A look that a clip swaps away while the pointer rests on it: its former
// ancestors must still hear that the pointer left.
TEST_F(RoutingTest, AncestorsOfATargetTakenOutOfTheTreeStillHearTheOut) {
    rt.stage().pointerMove(60, 60);  // over the icon inside the button
    log.clear();
    button->removeChild(icon.get());
    rt.stage().pointerMove(20, 20);  // now over the back square
    const std::vector<std::string> outs(log.begin(), log.begin() + 4);
    EXPECT_EQ(outs, (std::vector<std::string>{"mouseOut:icon<icon", "mouseOut:button<icon", "mouseOut:front<icon",
                                              "mouseOut:stage<icon"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "rollOut:button<button"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "rollOut:front<front"), log.end());
}

}  // namespace

namespace {

// A button whose over handler swaps the look under the pointer, as a clip
// button going to its "over" frame does: the press in the same frame still
// reaches the button through the new look.
TEST_F(RoutingTest, APressReachesTheButtonWhenItsOverHandlerSwapsTheLook) {
    button->addEventListener(EventType::MouseOver, ListenerKey::tagged(&log, 99), [this](Event&) {
        if (icon->parent() != button.get()) return;
        button->removeChild(icon.get());
        auto look = square("overLook", 0, 0, 40);
        button->addChild(look);
    });
    log.clear();
    rt.stage().pointerDown(60, 60);  // no move before: over and press in one go
    EXPECT_NE(std::find(log.begin(), log.end(), "mouseDown:button<overLook"), log.end());
}

}  // namespace
