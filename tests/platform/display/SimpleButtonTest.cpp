#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/art/AuthoredObjects.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/SimpleButton.hpp"

using namespace platform;

namespace {

NodePtr square(double x, double y, double size) {
    auto s = make<Shape>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(x, y, size, size);
    return s;
}

// A 100 x 100 button at (100, 100) inside a holder, with a count of clicks
// heard by the button and by its holder.
class SimpleButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        up = square(0, 0, 100);
        over = square(0, 0, 100);
        down = square(0, 0, 100);
        button =
            std::static_pointer_cast<SimpleButton>(createSimpleButton(up, over, down, square(0, 0, 100)));
        button->setPosition(100, 100);
        holder = make<Container>();
        holder->addChild(button);
        rt.stage().addChild(holder);
        button->addEventListener(EventType::Click, ListenerKey::tagged(this, 1),
                                 [this](Event&) { ++clicks; });
        holder->addEventListener(EventType::Click, ListenerKey::tagged(this, 2),
                                 [this](Event&) { ++holderClicks; });
    }
    Node* shown() const { return button->numChildren() ? button->getChildAt(0).get() : nullptr; }

    Runtime rt;
    NodePtr up, over, down;
    std::shared_ptr<SimpleButton> button;
    std::shared_ptr<Container> holder;
    int clicks = 0;
    int holderClicks = 0;
};

TEST_F(SimpleButtonTest, LookFollowsThePointer) {
    Stage& st = rt.stage();
    struct Step {
        const char* what;
        void (Stage::*input)(double, double);
        double x, y;
        Node* look;
    };
    const std::vector<Step> steps{
        {"start away", &Stage::pointerMove, 10, 10, up.get()},
        {"come over", &Stage::pointerMove, 150, 150, over.get()},
        {"press", &Stage::pointerDown, 150, 150, down.get()},
        {"leave pressed", &Stage::pointerMove, 10, 10, up.get()},
        {"come back pressed", &Stage::pointerMove, 150, 150, down.get()},
        {"release over", &Stage::pointerUp, 150, 150, over.get()},
        {"leave", &Stage::pointerMove, 10, 10, up.get()},
        // A press that began elsewhere does not press the button.
        {"press away", &Stage::pointerDown, 10, 10, up.get()},
        {"drag over", &Stage::pointerMove, 150, 150, over.get()},
        {"release", &Stage::pointerUp, 150, 150, over.get()},
        // A press that leaves and ends elsewhere is forgotten.
        {"press again", &Stage::pointerDown, 150, 150, down.get()},
        {"leave again", &Stage::pointerMove, 10, 10, up.get()},
        {"release away", &Stage::pointerUp, 10, 10, up.get()},
        {"hover later", &Stage::pointerMove, 150, 150, over.get()},
    };
    for (const Step& s : steps) {
        (st.*s.input)(s.x, s.y);
        EXPECT_EQ(shown(), s.look) << s.what;
        EXPECT_EQ(button->numChildren(), 1) << s.what;
    }
    EXPECT_EQ(clicks, 1);  // only "release over" completed a click on the button
    EXPECT_EQ(holderClicks, 1);
}

TEST_F(SimpleButtonTest, DisabledButtonShowsUpAndSwallowsClicks) {
    rt.stage().pointerMove(150, 150);
    ASSERT_EQ(shown(), over.get());
    button->setEnabled(false);
    EXPECT_EQ(shown(), up.get());
    rt.stage().pointerDown(150, 150);
    EXPECT_EQ(shown(), up.get());
    rt.stage().pointerUp(150, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(holderClicks, 0);
    // Still the pointer's target: what lies beneath does not get the press.
    EXPECT_EQ(rt.stage().pointerTargetAt(150, 150).get(), button.get());

    button->setEnabled(true);
    rt.stage().pointerMove(10, 10);
    rt.stage().pointerMove(150, 150);
    EXPECT_EQ(shown(), over.get());
    rt.stage().pointerDown(150, 150);
    rt.stage().pointerUp(150, 150);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SimpleButtonTest, OnlyTheHitLookDecidesWhereItIsHit) {
    // A small hit area in the corner of the big looks.
    auto hit = square(0, 0, 10);
    hit->setPosition(5, 5);
    button->setHitTestState(hit);
    EXPECT_EQ(rt.stage().pointerTargetAt(150, 150).get(), &rt.stage());
    EXPECT_EQ(rt.stage().pointerTargetAt(110, 110).get(), button.get());
    rt.stage().pointerMove(150, 150);
    EXPECT_EQ(shown(), up.get());
    rt.stage().pointerMove(110, 110);
    EXPECT_EQ(shown(), over.get());
    // The hit look is never shown; the bounds are those of the look on show.
    EXPECT_EQ(hit->parent(), nullptr);
    EXPECT_EQ(button->getBounds(nullptr), (Rect{100, 100, 100, 100}));
}

TEST_F(SimpleButtonTest, LooksCanBeReplacedAndMayBeMissing) {
    auto pressedLook = square(0, 0, 100);
    rt.stage().pointerMove(150, 150);
    rt.stage().pointerDown(150, 150);
    button->setDownState(pressedLook);
    EXPECT_EQ(shown(), pressedLook.get());
    EXPECT_EQ(down->parent(), nullptr);
    rt.stage().pointerUp(150, 150);
    button->setOverState(nullptr);
    EXPECT_EQ(button->numChildren(), 0);  // nothing to show for "over"
    rt.stage().pointerMove(10, 10);
    EXPECT_EQ(shown(), up.get());

    // Without a hit look the up look is the hit area.
    auto plain = std::static_pointer_cast<SimpleButton>(
        createSimpleButton(square(0, 0, 20), nullptr, nullptr, nullptr));
    rt.stage().addChild(plain);
    EXPECT_EQ(rt.stage().pointerTargetAt(10, 10).get(), plain.get());
    rt.stage().pointerMove(10, 10);
    EXPECT_EQ(plain->look(), SimpleButton::Look::Over);
    EXPECT_EQ(plain->numChildren(), 0);
}

}  // namespace
