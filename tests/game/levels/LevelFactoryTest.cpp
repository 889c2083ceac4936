// Every generated level file run through the level factory, with stand-ins
// for the nineteen level classes that offer exactly the members a level file
// may set on them: no object may be skipped, and no property may be missing,
// unknown or read back differently from what the file wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "game/levels/LevelFile.hpp"
#include "tessik/content/GameFactory.hpp"
#include "tessik/support/LogCapture.hpp"

using namespace levels_test;
using tessik::LevelClassRegistry;
using tessik::LevelObject;

namespace {

// One stand-in for every class, with a field for every member any class has.
struct LevelStub {
    void setX(double v) { x = v; }
    void setY(double v) { y = v; }
    double x = 0, y = 0;
    std::string assetUrl, helpStr;
    std::uint32_t priority = 0, batType = 0, patrolId = 99, levelId = 0, beamType = 0, switchId = 0,
                  switchID = 0;
    std::int32_t pointPatrolId = 99, patrolSequence = 99, value = 0;
    bool canPatrol = false, isVertical = false, horzFlip = false, vertFlip = false, flipHorz = false,
         flipVert = false, makeGlucose = true, makeMethanol = true, makeTearGas = true, isOn = false;
};

using Builder = tessik::LevelClassBuilder<LevelStub>;

// The members every actor takes.
Builder& actor(Builder&& b) {
    return b.member("assetUrl", &LevelStub::assetUrl).member("priority", &LevelStub::priority);
}

LevelClassRegistry levelClasses() {
    LevelClassRegistry r;
    const std::string o = "game.labyrinth.objects.";
    actor(r.add<LevelStub>("game.labyrinth.Player"));
    actor(r.add<LevelStub>("game.labyrinth.enemies.Bat")).member("batType", &LevelStub::batType);
    actor(r.add<LevelStub>("game.labyrinth.enemies.Vampire"))
        .member("canPatrol", &LevelStub::canPatrol)
        .member("patrolId", &LevelStub::patrolId);
    r.add<LevelStub>(o + "VampPatrolPoint")
        .member("patrolId", &LevelStub::pointPatrolId)
        .member("patrolSequence", &LevelStub::patrolSequence);
    actor(r.add<LevelStub>(o + "LevelIcon")).member("levelId", &LevelStub::levelId);
    for (const char* name : {"Bridge", "Vault", "FlimsyWall", "Vent"})
        actor(r.add<LevelStub>(o + name)).member("isVertical", &LevelStub::isVertical);
    actor(r.add<LevelStub>(o + "Gold")).member("value", &LevelStub::value);
    actor(r.add<LevelStub>(o + "HelpTrigger")).member("helpStr", &LevelStub::helpStr);
    for (const char* name : {"DeadlyGas", "HazardTrigger", "Guano", "RespirationTrigger", "Torch"})
        actor(r.add<LevelStub>(o + name));
    actor(r.add<LevelStub>(o + "LightBeam"))
        .member("beamType", &LevelStub::beamType)
        .member("horzFlip", &LevelStub::horzFlip)
        .member("vertFlip", &LevelStub::vertFlip)
        .member("flipHorz", &LevelStub::flipHorz)
        .member("flipVert", &LevelStub::flipVert)
        .member("makeGlucose", &LevelStub::makeGlucose)
        .member("makeMethanol", &LevelStub::makeMethanol)
        .member("makeTearGas", &LevelStub::makeTearGas)
        .member("isOn", &LevelStub::isOn)
        .member("switchId", &LevelStub::switchId);
    actor(r.add<LevelStub>(o + "Treasure")).member("horzFlip", &LevelStub::horzFlip);
    actor(r.add<LevelStub>(o + "Switch"))
        .member("switchID", &LevelStub::switchID)
        .member("isOn", &LevelStub::isOn);
    return r;
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// How a member reads back what the file gave it: Booleans as "true" and "false".
std::string readBack(const std::string& value) {
    if (value == "True") return "true";
    if (value == "False") return "false";
    return value;
}

struct LevelCase {
    std::string url;
    std::string path;
};

class EveryLevelFile : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(EveryLevelFile, BuildsThroughTheFactoryWithoutAFault) {
    const int number = GetParam();
    const LevelCase c = number == 0 ? LevelCase{"data/m1a/levels/levelSelectMap.map", selectMapPath()}
                                    : LevelCase{"data/m1a/levels/labyrinth/" + levelFileName(number) + ".map",
                                                levelFilePath(number)};
    const auto record = readLevelFile(c.path);
    ASSERT_TRUE(record);

    const LevelClassRegistry registry = levelClasses();
    tessik::GameFactory factory;
    factory.setRegistry(&registry);
    tessik::test::LogCapture log;
    ASSERT_TRUE(factory.buildFromText(c.url, readText(c.path)));

    // No class has a member "definition", so that one line per object is expected; nothing else may go wrong.
    std::size_t definitionLines = 0;
    for (const auto& line : log.lines()) {
        if (line.message.rfind("! ", 0) != 0) continue;
        const bool definition =
            line.message.rfind("! ReferenceError: Property 'definition' does not exist in Class [", 0) == 0;
        definitionLines += definition;
        EXPECT_TRUE(definition) << line.message;
    }
    EXPECT_EQ(definitionLines, record->objects.size()) << "the factory's log was not heard";

    std::vector<LevelObject> objects;
    std::size_t layers = 0, vectors = 0;
    for (const auto& thing : factory.levelObjects()) {
        if (const auto* o = std::get_if<LevelObject>(&thing)) objects.push_back(*o);
        layers += std::holds_alternative<std::shared_ptr<tessik::LevelBackground>>(thing);
        vectors += std::holds_alternative<std::shared_ptr<tessik::LevelVector>>(thing);
    }
    EXPECT_EQ(layers, record->layerPaths.size());
    EXPECT_EQ(vectors, record->vectors.size());
    ASSERT_EQ(objects.size(), record->objects.size()) << "objects were skipped";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const LevelObjectRecord& r = record->objects[i];
        const auto stub = objects[i].as<LevelStub>();
        ASSERT_TRUE(stub);
        EXPECT_EQ(stub->x, r.x);
        EXPECT_EQ(stub->y, r.y);
        // Each value must survive its member's type: a whole number stays whole, a flag stays a flag.
        for (const auto& [name, value] : r.properties)
            EXPECT_EQ(objects[i].levelClass->getMember(objects[i], name).value_or("<none>"), readBack(value))
                << r.typeName << "." << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelFile, ::testing::Range(0, 21), [](const auto& info) {
    return info.param == 0 ? std::string("SelectMap") : "Level" + std::to_string(info.param);
});
