#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"
#include "support/RendererPair.hpp"
#include "support/Shapes.hpp"

using namespace platform;

namespace {

using testsupport::filledBox;
using testsupport::softDisc;

constexpr int GROUPS = 6;
constexpr int SHAPES_PER_GROUP = 5;

// A world of groups of shapes a camera moves, one group holding a picture
// and a caption, and a HUD over it: most of it holds still from frame to
// frame, as a level's does. Two renderers watch it: one lists what did not
// change as it listed it the frame before, the other paints everything.
class SubtreeWalk {
  public:
    SubtreeWalk() {
        stage->addChild(filledBox(0, 0, STAGE_WIDTH, STAGE_HEIGHT, 0x203040));
        world = make<Container>();
        world->setPosition(40, 30);
        stage->addChild(world);
        for (int g = 0; g < GROUPS; ++g) {
            auto group = make<Container>();
            group->setPosition(60 + (g % 3) * 280, 80 + (g / 3) * 300);
            for (int i = 0; i < SHAPES_PER_GROUP; ++i) {
                auto inner = make<Container>();
                inner->setPosition(i * 36, (i % 2) * 40);
                inner->addChild(softDisc(20, 20, 14 + i, 0x40A0E0 + g * 0x101000, 0.9));
                group->addChild(inner);
            }
            world->addChild(group);
            groups.push_back(group);
        }
        picture = BitmapData::create(64, 48, true, 0xFF806040);
        auto shown = make<Bitmap>(picture);
        shown->setPosition(10, 120);
        groups[0]->addChild(shown);
        caption = make<TextField>();
        caption->setPosition(90, 120);
        caption->setWidth(140);
        caption->setHeight(30);
        caption->setText("Gold 3");
        groups[0]->addChild(caption);
        drawn = softDisc(150, 180, 20, 0xE0C040, 1);
        groups[1]->addChild(drawn);
        drawnGraphics = &drawn->graphics();
        hud = make<Container>();
        for (int i = 0; i < 8; ++i) hud->addChild(filledBox(880, 40 + i * 60, 120, 44, 0x506070 + i * 8));
        stage->addChild(hud);
    }

    void frame(const std::string& what) { pair.frame(*stage, what); }

    std::shared_ptr<Stage> stage = make<Stage>();
    std::shared_ptr<Container> world, hud;
    std::vector<std::shared_ptr<Container>> groups;
    std::shared_ptr<BitmapData> picture;
    std::shared_ptr<TextField> caption;
    std::shared_ptr<Shape> drawn;
    Graphics* drawnGraphics = nullptr;  // kept, as code drawing again later may keep it
    testsupport::RendererPair pair;
};

// The nodes of the scene that a walk visits: the stage, the world, its
// groups and theirs, the HUD and its plates.
constexpr std::size_t ALL_NODES = 1 + 1 + 1 + GROUPS * (1 + 2 * SHAPES_PER_GROUP) + 3 + 1 + 8;

TEST(SubtreeWalkTest, AFrameWithOneChangeWalksOnlyThePathToIt) {
    SubtreeWalk scene;
    for (int f = 0; f < 3; ++f) scene.frame("still " + std::to_string(f));
    ASSERT_EQ(scene.pair.everything.lastWalked(), ALL_NODES);
    // One shape deep in one group moves: the stage and its backdrop, the
    // world, that group and its own are walked; every other group and the
    // HUD are listed as before.
    const NodePtr deep = scene.groups[4]->getChildAt(2);
    deep->setX(deep->x() + 3.5);
    scene.frame("one shape moved");
    EXPECT_EQ(scene.pair.damaged.lastWalked(), std::size_t{1 + 1 + 1 + 1 + 2 * SHAPES_PER_GROUP});
    EXPECT_EQ(scene.pair.damaged.lastListed(), scene.pair.everything.lastListed());
    // A shape that changed is drawn directly, and its picture made the frame
    // it holds still: its group is walked until then.
    scene.frame("the shape holds still");
    EXPECT_EQ(scene.pair.damaged.lastWalked(), std::size_t{1 + 1 + 1 + 1 + 2 * SHAPES_PER_GROUP});
    // The camera moves the world by whole pixels: the groups move with it,
    // listed as before at their new place.
    scene.world->setPosition(37, 34);
    scene.frame("the world moved by whole pixels");
    EXPECT_EQ(scene.pair.damaged.lastWalked(), std::size_t{1 + 1 + 1});
    EXPECT_EQ(scene.pair.damaged.lastListed(), scene.pair.everything.lastListed());
    // A plate of the HUD fades: the HUD is walked, the world is not.
    scene.hud->getChildAt(3)->setAlpha(0.5);
    scene.frame("a plate faded");
    EXPECT_EQ(scene.pair.damaged.lastWalked(), std::size_t{1 + 1 + 1 + 8});
    scene.frame("the plate holds still");
    // Moved by a fraction, every offset below moves by it: walked again.
    scene.world->setPosition(37.25, 34);
    scene.frame("the world moved by a fraction");
    EXPECT_EQ(scene.pair.damaged.lastWalked(), scene.pair.everything.lastWalked() - (1 + 8));
}

// The lists kept of a walk have their room from the start, for a scene as
// large as the game's largest: made on the first visit of a larger
// scene, each new room would lie among that scene's blocks after it went.
TEST(SubtreeWalkTest, TheKeptListsHoldALevelsWalkWithoutMakingRoom) {
    Renderer renderer;
    const std::size_t room = renderer.walkListRoom();
    auto stage = make<Stage>();
    stage->addChild(filledBox(0, 0, STAGE_WIDTH, STAGE_HEIGHT, 0x203040));
    constexpr int NODES = 1700;
    for (int i = 0; i < NODES / 2; ++i) {
        auto inner = make<Container>();
        inner->setPosition((i % 40) * 25, (i / 40) * 30);
        inner->addChild(softDisc(10, 10, 8, 0x40A0E0, 0.9));
        stage->addChild(inner);
    }
    renderer.render(*stage);
    ASSERT_GE(renderer.lastWalked(), std::size_t{NODES});
    renderer.render(*stage);
    EXPECT_EQ(renderer.walkListRoom(), room);
}

// A change somewhere in a subtree that did not change otherwise, and what
// the renderer must see of it.
struct WalkCase {
    friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::function<void(SubtreeWalk&)> change;
};

const WalkCase WALK_CASES[] = {
    {"a shape deep inside moves", [](SubtreeWalk& s) { s.groups[2]->getChildAt(1)->setY(9); }},
    {"a shape deep inside is drawn anew",
     [](SubtreeWalk& s) {
         Graphics& g = s.groups[3]->getChildAt(4)->asContainer()->getChildAt(0)->graphics();
         g.beginFill(0xFF2020);
         g.drawRect(0, 0, 30, 12);
         g.endFill();
     }},
    // A drawing changed through a reference kept from before: no node hears of it.
    {"a drawing changes without its node hearing",
     [](SubtreeWalk& s) {
         s.drawnGraphics->clear();
         s.drawnGraphics->beginFill(0x20FF20);
         s.drawnGraphics->drawCircle(0, 0, 26);
         s.drawnGraphics->endFill();
     }},
    {"a picture's pixels change",
     [](SubtreeWalk& s) {
         s.picture->fillRect({8, 8, 20, 10}, 0xFF00FF00);
     }},
    {"a caption's text changes", [](SubtreeWalk& s) { s.caption->setText("Gold 4"); }},
    {"a group is masked",
     [](SubtreeWalk& s) {
         auto mask = filledBox(0, 0, 90, 50, 0xFFFFFF);
         s.groups[1]->addChild(mask);
         s.groups[1]->setMask(mask);
     }},
    {"a group's colour transform changes",
     [](SubtreeWalk& s) {
         ColorTransform ct;
         ct.redMultiplier = 0.3;
         ct.blueOffset = 60;
         s.groups[5]->setColorTransform(ct);
     }},
    {"an ancestor of a group is hidden", [](SubtreeWalk& s) { s.world->setVisible(false); }},
    {"a group is hidden", [](SubtreeWalk& s) { s.groups[0]->setVisible(false); }},
    {"a group fades", [](SubtreeWalk& s) { s.groups[4]->setAlpha(0.4); }},
    {"a shape moves to another group",
     [](SubtreeWalk& s) { s.groups[5]->addChild(s.groups[2]->getChildAt(0)); }},
    {"a shape is removed", [](SubtreeWalk& s) { s.groups[3]->removeChildAt(2); }},
    {"a shape becomes another's mask",
     [](SubtreeWalk& s) { s.groups[1]->getChildAt(0)->setMask(s.groups[4]->getChildAt(1)); }},
    {"the world moves partly off the stage by whole pixels",
     [](SubtreeWalk& s) { s.world->setPosition(-120, -90); }},
    {"the world moves by whole pixels and a shape in it changes",
     [](SubtreeWalk& s) {
         s.world->setPosition(44, 26);
         s.groups[0]->getChildAt(3)->setScale(1.5);
     }},
    {"the world turns", [](SubtreeWalk& s) { s.world->setRotation(4); }},
};

class SubtreeWalkChangeTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SubtreeWalkChangeTest, IsPaintedAsPaintingEverythingPaintsIt) {
    SubtreeWalk scene;
    for (int f = 0; f < 3; ++f) scene.frame("still " + std::to_string(f));
    GetParam().change(scene);
    for (int f = 0; f < 3; ++f) {
        scene.frame(std::string(GetParam().name) + ", frame " + std::to_string(f));
        EXPECT_EQ(scene.pair.damaged.lastListed(), scene.pair.everything.lastListed()) << "frame " << f;
    }
    // And back, or on again: still the same pixels.
    scene.world->setPosition(40, 30);
    scene.world->setVisible(true);
    scene.world->setRotation(0);
    for (int f = 0; f < 2; ++f)
        scene.frame(std::string(GetParam().name) + ", then back " + std::to_string(f));
}

INSTANTIATE_TEST_SUITE_P(Changes, SubtreeWalkChangeTest, ::testing::ValuesIn(WALK_CASES),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
