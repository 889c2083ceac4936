// The pointer search and the bounds take shortcuts (kept subtree boxes, box
// tests before exact ones): these cases are where a shortcut could give
// another answer than the full walk.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/art/AuthoredObjects.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"

using namespace platform;

namespace {

std::shared_ptr<Shape> rect(const std::string& name, double x, double y, double w, double h) {
    auto s = make<Shape>();
    s->setName(name);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

template <class T>
std::shared_ptr<T> named(const std::string& name) {
    auto n = make<T>();
    n->setName(name);
    return n;
}

// A stage of things whose boxes hold points their content does not cover,
// over a background that takes whatever they let through.
class PointerShortcuts : public ::testing::Test {
  protected:
    void SetUp() override {
        Stage& stage = rt.stage();
        stage.addChild(rect("back", 0, 0, 600, 600));

        // A square ring: the hole is inside its box.
        auto ring = named<Shape>("ring");
        ring->setPosition(50, 50);
        ring->graphics().beginFill(0xFF0000);
        ring->graphics().drawRect(0, 0, 100, 100);
        ring->graphics().drawRect(25, 25, 50, 50);
        ring->graphics().endFill();
        stage.addChild(ring);

        // A disc: its box's corners are outside it.
        disc = named<Shape>("disc");
        disc->setPosition(200, 50);
        disc->graphics().beginFill(0x00FF00);
        disc->graphics().drawCircle(50, 50, 50);
        disc->graphics().endFill();
        stage.addChild(disc);

        // A child shown only through the left half of its mask.
        auto masked = named<Container>("masked");
        masked->setPosition(50, 200);
        masked->addChild(rect("maskedKid", 0, 0, 100, 100));
        auto maskShape = rect("maskShape", 50, 200, 50, 100);
        stage.addChild(maskShape);
        masked->setMask(maskShape);
        stage.addChild(masked);

        // A parent scaled up: the child's own box is a quarter of what it covers.
        auto scaled = named<Container>("scaled");
        scaled->setPosition(200, 200);
        scaled->setScale(2);
        scaledKid = rect("scaledKid", 0, 0, 40, 40);
        scaled->addChild(scaledKid);
        stage.addChild(scaled);

        // A square turned 45 degrees: a diamond inside a wider box.
        auto turned = named<Container>("turned");
        turned->setPosition(400, 200);
        turned->setRotation(45);
        turned->addChild(rect("turnedKid", 0, 0, 40, 40));
        stage.addChild(turned);

        // A button whose hit area reaches far beyond the look it shows.
        button = std::static_pointer_cast<SimpleButton>(
            createSimpleButton(rect("up", 0, 0, 20, 20), nullptr, nullptr, rect("hit", 0, 0, 100, 100)));
        button->setName("button");
        button->setPosition(400, 50);
        stage.addChild(button);

        // A pointer-blind cover and a group that takes its children's hits.
        auto blind = rect("blind", 50, 400, 100, 100);
        blind->setMouseEnabled(false);
        stage.addChild(blind);
        auto group = named<Container>("group");
        group->setPosition(200, 400);
        group->setMouseChildren(false);
        group->addChild(rect("groupKid", 10, 10, 30, 30));
        stage.addChild(group);
    }

    std::string targetAt(double x, double y) {
        const NodePtr t = rt.stage().pointerTargetAt(x, y);
        return t.get() == &rt.stage() ? "stage" : t->name();
    }

    Runtime rt;
    std::shared_ptr<Shape> disc, scaledKid;
    std::shared_ptr<SimpleButton> button;
};

TEST_F(PointerShortcuts, SameTargetWithAndWithoutKeptBoxes) {
    struct Case {
        double x, y;
        const char* target;
    };
    const Case cases[] = {
        {60, 60, "ring"},         {100, 100, "back"},        // the ring's hole
        {250, 100, "disc"},       {205, 55, "back"},         // the disc's box corner
        {60, 250, "maskedKid"},   {130, 250, "back"},        // outside the mask
        {270, 270, "scaledKid"},  {285, 285, "back"},        // scaled up past its own box
        {400, 220, "turnedKid"},  {425, 205, "back"},        // beside the diamond, inside its box
        {410, 60, "button"},      {490, 140, "button"},      // the hit area, past the look
        {100, 450, "back"},                                  // through the blind cover
        {220, 420, "group"},      {205, 405, "back"},        // the group has no content there
        {700, 700, "stage"},
    };
    // Fresh: nothing kept. Then as after the visibility pass: every box kept.
    for (int kept = 0; kept < 2; ++kept) {
        if (kept) rt.stage().getBounds(nullptr);
        for (const Case& c : cases) EXPECT_EQ(targetAt(c.x, c.y), c.target) << c.x << "," << c.y << " kept " << kept;
    }
}

TEST_F(PointerShortcuts, KeptBoxesFollowWhatMoves) {
    rt.stage().getBounds(nullptr);
    ASSERT_EQ(targetAt(330, 250), "back");
    scaledKid->setX(30);  // in its parent's space: now 260..340 across on the stage
    EXPECT_EQ(targetAt(330, 250), "scaledKid");

    rt.stage().getBounds(nullptr);
    disc->graphics().clear();
    disc->graphics().beginFill(0x00FF00);
    disc->graphics().drawCircle(150, 250, 20);  // now centred at (350, 300) on the stage
    EXPECT_EQ(targetAt(250, 100), "back");
    EXPECT_EQ(targetAt(350, 300), "disc");
}

// One box-test shortcut is inside the vector hit test itself: whatever the
// path can reach must stay hittable.
TEST(VectorHitTest, PointsTheDrawingReachesOutsideItsNamedCoordinates) {
    struct Case {
        const char* what;
        std::function<void(Graphics&)> draw;
        double x, y;
        bool hit;
    };
    const auto hairline = [](Graphics& g) {
        g.lineStyle(0, 0);
        g.moveTo(0, 0);
        g.lineTo(100, 0);
    };
    const Case cases[] = {
        {"a line from the pen's first place, the origin",
         [](Graphics& g) {
             g.lineStyle(10, 0);
             g.lineTo(100, 0);
         },
         -3, 1, true},
        {"a curve bulging towards its control point",
         [](Graphics& g) {
             g.beginFill(0);
             g.moveTo(0, 0);
             g.curveTo(50, 100, 100, 0);
             g.endFill();
         },
         50, 40, true},
        {"a thick outline past its fill",
         [](Graphics& g) {
             g.beginFill(0);
             g.lineStyle(20, 0);
             g.drawRect(0, 0, 10, 10);
         },
         -8, 5, true},
        {"a hairline, near", hairline, 50, 0.3, true},
        {"a hairline, beside", hairline, 50, 3, false},
        {"a rounded box drawn leftwards",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRoundRect(0, 0, -40, 20, 10, 10);
         },
         -20, 10, true},
        {"far from anything",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawCircle(0, 0, 10);
         },
         500, 500, false},
        {"styles and no path",
         [](Graphics& g) {
             g.lineStyle(4, 0);
             g.beginFill(0);
             g.endFill();
         },
         0, 0, false},
    };
    for (const Case& c : cases) {
        Graphics g;
        c.draw(g);
        EXPECT_EQ(g.hitTest(c.x, c.y), c.hit) << c.what;
    }
}

// World (100, 0) > actor (10, 20) > { a: 10 x 10 square, b (50, 0) > g: 10 x 10 square }
// gives the actor the stage box (110, 20, 60, 10). Each case may add to the tree,
// asks for the box (which is then kept), changes something, and asks again.
struct BoundsTree {
    std::shared_ptr<Container> world = named<Container>("world");
    std::shared_ptr<Container> actor = named<Container>("actor");
    std::shared_ptr<Shape> a = rect("a", 0, 0, 10, 10);
    std::shared_ptr<Container> b = named<Container>("b");
    std::shared_ptr<Shape> g = rect("g", 0, 0, 10, 10);
    NodePtr extra;

    explicit BoundsTree(Stage& stage) {
        world->setX(100);
        actor->setPosition(10, 20);
        b->setX(50);
        b->addChild(g);
        actor->addChild(a);
        actor->addChild(b);
        world->addChild(actor);
        stage.addChild(world);
    }
};

TEST(KeptBounds, FollowEveryChangeBelowAndAbove) {
    struct Case {
        const char* what;
        std::function<void(BoundsTree&)> before, change;
        Rect expected;
    };
    const auto none = [](BoundsTree&) {};
    const Case cases[] = {
        {"a child moves", none, [](BoundsTree& t) { t.a->setX(-20); }, {90, 20, 80, 10}},
        {"a grandchild grows", none, [](BoundsTree& t) { t.g->setScale(3); }, {110, 20, 80, 30}},
        {"a grandchild is added", none,
         [](BoundsTree& t) { t.b->addChild(rect("late", 0, 40, 10, 10)); }, {110, 20, 60, 50}},
        {"a child is taken away", none, [](BoundsTree& t) { t.actor->removeChild(t.b.get()); },
         {110, 20, 10, 10}},
        {"a drawing is redrawn", none,
         [](BoundsTree& t) {
             t.a->graphics().clear();
             t.a->graphics().beginFill(0);
             t.a->graphics().drawRect(-40, 0, 30, 5);
         },
         {70, 20, 100, 10}},
        {"an ancestor moves", none, [](BoundsTree& t) { t.world->setX(0); }, {10, 20, 60, 10}},
        {"a child turns a quarter", none, [](BoundsTree& t) { t.b->setRotation(90); }, {110, 20, 50, 10}},
        {"a picture is replaced",
         [](BoundsTree& t) {
             t.extra = make<Bitmap>(BitmapData::create(4, 4));
             t.b->addChild(t.extra);
         },
         [](BoundsTree& t) { std::static_pointer_cast<Bitmap>(t.extra)->setBitmapData(BitmapData::create(20, 30)); },
         {110, 20, 70, 30}},
        {"a picture is disposed of",
         [](BoundsTree& t) {
             auto picture = make<Bitmap>(BitmapData::create(40, 4));
             picture->setY(-10);
             t.extra = picture;
             t.actor->addChild(picture);
         },
         [](BoundsTree& t) { std::static_pointer_cast<Bitmap>(t.extra)->bitmapData()->dispose(); },
         {110, 20, 60, 10}},
        {"a text box widens",
         [](BoundsTree& t) {
             auto field = make<TextField>();
             field->setWidth(5);
             field->setHeight(5);
             t.extra = field;
             t.a->parent()->addChild(field);
         },
         [](BoundsTree& t) { t.extra->setWidth(200); }, {110, 20, 200, 10}},
    };
    for (const Case& c : cases) {
        Runtime rt;
        BoundsTree t(rt.stage());
        c.before(t);
        t.actor->getBounds(nullptr);
        t.world->getBounds(nullptr);
        c.change(t);
        const Rect b = t.actor->getBounds(nullptr);
        EXPECT_NEAR(b.x, c.expected.x, 1e-9) << c.what;
        EXPECT_NEAR(b.y, c.expected.y, 1e-9) << c.what;
        EXPECT_NEAR(b.width, c.expected.width, 1e-9) << c.what;
        EXPECT_NEAR(b.height, c.expected.height, 1e-9) << c.what;
        // The same box, through the parent that kept its own.
        const Rect inWorld = t.actor->getBounds(t.world.get());
        EXPECT_NEAR(inWorld.width, c.expected.width, 1e-9) << c.what;
    }
}

// Through a turned ancestor the kept boxes cannot simply be mapped: the box
// must be the one round the turned pieces, not the turned box round them.
TEST(KeptBounds, ThroughATurnedAncestorBoxTheTurnedPieces) {
    Runtime rt;
    auto turned = make<Container>();
    turned->setRotation(45);
    auto holder = make<Container>();
    // Two small squares on a diagonal: turned by 45 degrees they line up on the y axis.
    holder->addChild(rect("p", 0, 0, 1, 1));
    holder->addChild(rect("q", 99, 99, 1, 1));
    turned->addChild(holder);
    rt.stage().addChild(turned);
    ASSERT_TRUE(holder->subtreeBounds());  // the holder's own 100 x 100 box, kept
    const Rect b = turned->getBounds(nullptr);
    EXPECT_NEAR(b.width, std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(b.height, 100 * std::sqrt(2.0), 1e-9);
}

}  // namespace
