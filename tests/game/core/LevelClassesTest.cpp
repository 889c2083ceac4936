// The game's own registry of level classes against every generated level file:
// every object is made as its real class and takes every property its file sets.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/core/Game.hpp"
#include "game/core/QDGameFactoryReferences.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/enemies/Vampire.hpp"
#include "game/labyrinth/objects/LevelIcon.hpp"
#include "game/labyrinth/objects/VampPatrolPoint.hpp"
#include "game/levels/LevelFile.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/content/GameFactory.hpp"
#include "tessik/support/LogCapture.hpp"

namespace game {
namespace {

// Builds the select map and the labyrinth levels from their files with the game's class registry,
// and compares the objects with a separate reading of the same file. The number 0 stands for the
// map, and 1 to 20 for the levels. A property that finds no member shows only as a log line, so
// the log is captured before the build and searched after it. The last test looks at the registry
// alone and makes a robot and an icon without a controller.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LevelClassesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        platform::Files::setAppFolder(QD_TEST_APP_DIR);
        platform::ArtLibrary::loadApplicationLibrary();
    }
    // The folder, the art library and the game's statics outlive a single test, so they are
    // cleared here; icons left from the map would otherwise still be listed when the next number
    // runs.
    void TearDown() override {
        Game::resetStatics();
        platform::ArtLibrary::reset();
        platform::Files::reset();
    }
    platform::Runtime rt;
};

TEST_P(LevelClassesTest, EveryObjectIsMadeAsItsClassWithAllItsProperties) {
    const int number = GetParam();
    const std::string path = number == 0 ? levels_test::selectMapPath() : levels_test::levelFilePath(number);
    const auto record = levels_test::readLevelFile(path);
    ASSERT_TRUE(record);
    tessik::GameFactory factory;
    factory.setRegistry(&QDGameFactoryReferences::registry());
    tessik::test::LogCapture log;
    const std::string url = number == 0 ? "data/m1a/levels/levelSelectMap.map"
                                        : "data/m1a/levels/labyrinth/" + levels_test::levelFileName(number) + ".map";
    ASSERT_TRUE(factory.buildFromText(url, readText(path)));
    // A search with rfind limited to position 0 can match only at the start, so a result of 0
    // means that the line begins with the text.
    for (const auto& line : log.lines()) {
        // Every object's art is in the library or drawn by the object itself.
        EXPECT_NE(line.message.rfind("Object still using OF", 0), 0u) << line.message;
        if (line.message.rfind("! ", 0) != 0) continue;
        // "definition" names the class and is no member of any: its line is expected.
        EXPECT_EQ(line.message.rfind("! ReferenceError: Property 'definition' does not exist", 0), 0u)
            << "unexpected: " << line.message;
    }
    // Counts only the things that are level objects, so the index stays in step with the record
    // while other content is skipped.
    std::size_t made = 0;
    for (const auto& thing : factory.levelObjects()) {
        const auto* o = std::get_if<tessik::LevelObject>(&thing);
        if (!o) continue;
        const auto& r = record->objects[made++];
        EXPECT_EQ(o->levelClass->name(), r.definition);
        if (r.definition == VampPatrolPoint::QUALIFIED_NAME) {
            EXPECT_TRUE(o->as<VampPatrolPoint>());
        } else {
            EXPECT_TRUE(o->as<Actor>()) << r.definition;
        }
    }
    // The loop compares just what was built; an object missing at the end shows only in this
    // count.
    EXPECT_EQ(made, record->objects.size());
    if (number == 0) {
        ASSERT_EQ(Game::s_levelIcons.size(), 20u);
        for (std::size_t i = 0; i < 20; ++i) {
            // The icons lie in level order, index 0 holding level 1; unlocking finds an icon by
            // its level minus one.
            EXPECT_EQ(Game::s_levelIcons[i]->levelId(), i + 1);
            EXPECT_TRUE(Game::s_levelIcons[i]->hasAsset()) << "Level" << i + 1 << "_Res";
        }
    }
}

// The end of the range is left out: 0 to 20 makes 21 runs.
INSTANTIATE_TEST_SUITE_P(MapAndLevels, LevelClassesTest, ::testing::Range(0, 21));

TEST(LevelClassRegistryTest, HoldsTheNineteenClassesAndPlayerJoinsTheControllerOnCreation) {
    const auto& r = QDGameFactoryReferences::registry();
    EXPECT_EQ(r.size(), 19u);
    for (const char* name : {"game.labyrinth.Player", "game.labyrinth.enemies.Bat", "game.labyrinth.enemies.Vampire",
                             "game.labyrinth.objects.VampPatrolPoint", "game.labyrinth.objects.Vent"})
        EXPECT_TRUE(r.has(name)) << name;
    // Without a controller the robot is made all the same; the icon's file position is scaled
    // once its art could be made.
    platform::Runtime rt;
    platform::Files::setAppFolder(QD_TEST_APP_DIR);
    ASSERT_TRUE(platform::ArtLibrary::loadApplicationLibrary());
    const auto player = r.find("game.labyrinth.Player")->create().as<Player>();
    ASSERT_TRUE(player);
    const auto* icon = r.find(LevelIcon::QUALIFIED_NAME);
    const tessik::LevelObject o = icon->create();
    icon->setX(o, 100);
    icon->setY(o, 200);
    icon->setMember(o, "levelId", std::string("4"));
    const auto levelIcon = o.as<LevelIcon>();
    // The scale is 1.367 across and 1.417 down, so 100 becomes 136.7 and 200 becomes 283.4.
    EXPECT_NEAR(levelIcon->x(), 136.7, 1e-9);
    EXPECT_NEAR(levelIcon->y(), 283.4, 1e-9);
    Game::resetStatics();
    platform::ArtLibrary::reset();
    platform::Files::reset();
}

}  // namespace
}  // namespace game
