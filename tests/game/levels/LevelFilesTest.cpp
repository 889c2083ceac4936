// The generated level files: their structure as the level factory reads it,
// the classes they name and how the levels are furnished.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "game/levels/LevelFile.hpp"

using namespace levels_test;

namespace {

// Used in two directions: a file may name no class outside this set, and each class in it must be
// used by some file. A new class therefore needs both an entry here and a level that contains it.
const std::set<std::string> kRegisteredClasses = {
    "game.labyrinth.Player",
    "game.labyrinth.enemies.Bat",
    "game.labyrinth.enemies.Vampire",
    "game.labyrinth.objects.VampPatrolPoint",
    "game.labyrinth.objects.LevelIcon",
    "game.labyrinth.objects.Bridge",
    "game.labyrinth.objects.Gold",
    "game.labyrinth.objects.Vault",
    "game.labyrinth.objects.HelpTrigger",
    "game.labyrinth.objects.FlimsyWall",
    "game.labyrinth.objects.DeadlyGas",
    "game.labyrinth.objects.HazardTrigger",
    "game.labyrinth.objects.Guano",
    "game.labyrinth.objects.RespirationTrigger",
    "game.labyrinth.objects.Torch",
    "game.labyrinth.objects.LightBeam",
    "game.labyrinth.objects.Vent",
    "game.labyrinth.objects.Treasure",
    "game.labyrinth.objects.Switch",
};

// Members of Boolean type: the factory takes only the exact texts "True" and
// "False" as Booleans, so any other spelling would silently mean true.
const std::set<std::string> kBooleanProperties = {
    "isVertical", "canPatrol", "isOn",        "horzFlip",     "vertFlip",
    "flipHorz",   "flipVert",  "makeGlucose", "makeMethanol", "makeTearGas",
};

// The exact spellings allowed for a vector's direction; the two walls are upright segments and the
// other two are level ones.
const std::set<std::string> kDirections = {"RightWall", "LeftWall", "Ceiling", "Floor"};

// Gives 21 paths: the select map first, then levels 1 to 20.
std::vector<std::string> allLevelFiles() {
    std::vector<std::string> files{selectMapPath()};
    for (int level = 1; level <= 20; ++level) files.push_back(levelFilePath(level));
    return files;
}

// Matches the short type name exactly, so "Bat" does not count a longer name that contains it.
int count(const LevelFileRecord& level, const std::string& typeName) {
    return static_cast<int>(
        std::count_if(level.objects.begin(), level.objects.end(),
                      [&](const LevelObjectRecord& o) { return o.typeName == typeName; }));
}

// Uses EXPECT because the ASSERT macros need a function returning void. An unreadable file is
// reported here and the caller goes on with an empty record, so its own checks may fail as well.
LevelFileRecord mustRead(const std::string& path) {
    auto level = readLevelFile(path);
    EXPECT_TRUE(level.has_value()) << path << " is not well-formed XML";
    return level.value_or(LevelFileRecord{});
}

}  // namespace

TEST(LevelFiles, EveryFileHasTheStructureTheFactoryReads) {
    for (const std::string& path : allLevelFiles()) {
        SCOPED_TRACE(path);
        const LevelFileRecord level = mustRead(path);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(level.problems.empty()) << level.problems.front();
        ASSERT_FALSE(level.layerPaths.empty());
        EXPECT_LE(level.layerPaths.size(), 2u);
        for (const std::string& layer : level.layerPaths) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. ".\art\a.art" passes, while "art\a.art" and "./art/a.art" do not.
            EXPECT_EQ(layer.rfind(".\\", 0), 0u) << layer << " is not relative to the level file";
            EXPECT_EQ(layer.find('/'), std::string::npos) << layer;
        }
        ASSERT_FALSE(level.objects.empty());
        for (const LevelObjectRecord& o : level.objects) {
            EXPECT_TRUE(kRegisteredClasses.count(o.definition)) << o.typeName << ": " << o.definition;
            // Takes what follows the last dot: "game.labyrinth.objects.Gold" gives "Gold". Without
            // a dot, npos + 1 wraps to 0 and the whole text is compared.
            EXPECT_EQ(o.typeName, o.definition.substr(o.definition.rfind('.') + 1))
                << "the type name, shown in the factory's log, should name the class";
            for (const auto& [name, value] : o.properties) {
                if (kBooleanProperties.count(name)) {
                    EXPECT_TRUE(value == "True" || value == "False")
                        << o.typeName << "." << name << " = " << value;
                }
            }
        }
        // Vectors are optional here, as the select map is read by this loop too; the numbered
        // levels are required to have some in the next test.
        for (const LevelVectorRecord& v : level.vectors) {
            EXPECT_EQ(v.type, "Normal");
            ASSERT_TRUE(kDirections.count(v.direction)) << v.direction;
            const bool upright = v.direction == "RightWall" || v.direction == "LeftWall";
            // The pair of checks demands one equal coordinate and one that differs. A floor from
            // (10, 50) to (90, 50) passes; a slanted segment fails one check, and so does a
            // segment of zero length.
            EXPECT_EQ(upright, v.x1 == v.x2) << v.direction << " segment is not drawn the way it stops";
            EXPECT_EQ(!upright, v.y1 == v.y2) << v.direction << " segment is not drawn the way it stops";
        }
    }
}

TEST(LevelFiles, EveryLevelHasOneRobotAndOneVaultInsideTheLevel) {
    for (int number = 1; number <= 20; ++number) {
        SCOPED_TRACE(number);
        const LevelFileRecord level = mustRead(levelFilePath(number));
        EXPECT_EQ(count(level, "Player"), 1);
        EXPECT_EQ(count(level, "Vault"), 1);
        EXPECT_FALSE(level.vectors.empty());
        // The bounds are inclusive. An object without a position passes here as 0, 0, and is
        // caught by the structure test through the problem list instead.
        for (const LevelObjectRecord& o : level.objects) {
            EXPECT_GE(o.x, 0) << o.typeName;
            EXPECT_GE(o.y, 0) << o.typeName;
            EXPECT_LE(o.x, 1280) << o.typeName;
            EXPECT_LE(o.y, 960) << o.typeName;
        }
    }
}

// Collects the classes over all files before checking, so a class needs to appear in only one of
// them. The select map counts as well, which lets a class used only there pass.
TEST(LevelFiles, EveryRegisteredClassAppearsInSomeLevel) {
    std::set<std::string> used;
    for (const std::string& path : allLevelFiles())
        for (const LevelObjectRecord& o : mustRead(path).objects) used.insert(o.definition);
    for (const std::string& name : kRegisteredClasses)
        EXPECT_TRUE(used.count(name)) << name << " is used nowhere";
}

TEST(LevelFiles, SelectMapHoldsTheTwentyIconsInLevelOrder) {
    const LevelFileRecord map = mustRead(selectMapPath());
    ASSERT_EQ(map.objects.size(), 20u);
    for (std::size_t i = 0; i < map.objects.size(); ++i) {
        const LevelObjectRecord& icon = map.objects[i];
        EXPECT_EQ(icon.definition, "game.labyrinth.objects.LevelIcon");
        // Ids start at 1 while the index starts at 0, so the first icon must carry "1" and the
        // last "20". Icons that are all present but out of order fail.
        EXPECT_EQ(icon.property("levelId").value_or(""), std::to_string(i + 1));
        // Scaled by 1.367 the icon must still stand inside the 700 x 600 game window.
        EXPECT_GT(icon.x * 1.367, 0);
        EXPECT_LT(icon.x * 1.367, 700);
        // The 10 is added after scaling, so the vertical limits differ from the horizontal ones: y
        // may reach about 431 in level units, x about 512.
        EXPECT_GT(icon.y * 1.367 + 10, 0);
        EXPECT_LT(icon.y * 1.367 + 10, 600);
    }
    EXPECT_EQ(map.layerPaths.size(), 1u);
}

TEST(LevelFiles, PatrolPointsAndSwitchesFindTheirPartners) {
    for (int number = 1; number <= 20; ++number) {
        SCOPED_TRACE(number);
        const LevelFileRecord level = mustRead(levelFilePath(number));
        // Keyed by patrol id, so vampires that share an id share one count of points.
        std::map<std::string, int> pointsPerVampire;
        std::set<std::string> beamIds;
        std::set<std::string> switchIds;
        for (const LevelObjectRecord& o : level.objects) {
            if (o.typeName == "Vampire") {
                EXPECT_EQ(o.property("canPatrol").value_or(""), "True");
                // Adding 0 creates the entry without disturbing a count already there. A vampire
                // with no points is then still in the map and fails the minimum below, instead of
                // going unnoticed.
                pointsPerVampire[o.property("patrolId").value_or("99")] += 0;
            } else if (o.typeName == "LightBeam") {
                EXPECT_EQ(o.properties.front().first, "beamType") << "the art must come before the flips";
                // The property is spelled switchId on a beam and switchID on a switch, and the
                // lookup is case-sensitive, so the two names must not be merged. A missing id
                // counts as "0" on either side.
                beamIds.insert(o.property("switchId").value_or("0"));
            } else if (o.typeName == "Switch") {
                switchIds.insert(o.property("switchID").value_or("0"));
            }
        }
        // A second pass is needed because a point may stand before its vampire in the file; by now
        // each vampire's id is known.
        for (const LevelObjectRecord& o : level.objects)
            if (o.typeName == "VampPatrolPoint") {
                const std::string id = o.property("patrolId").value_or("99");
                ASSERT_TRUE(pointsPerVampire.count(id)) << "patrol point " << id << " has no vampire";
                ++pointsPerVampire[id];
            }
        // Two points are the least that give a vampire somewhere to go and come back from.
        for (const auto& [id, points] : pointsPerVampire)
            EXPECT_GE(points, 2) << "vampire " << id << " cannot patrol";
        // On a level with neither beams nor switches both sets are empty and the check passes.
        EXPECT_EQ(beamIds, switchIds) << "every beam needs its own switch and every switch a beam";
    }
}

// Fixes where the tutorial triggers belong: level 3 has the one respiration trigger, and the
// sampled levels before and after it have none.
TEST(LevelFiles, TutorialsSitOnTheirLevelsAndDifficultyGrows) {
    EXPECT_GE(count(mustRead(levelFilePath(1)), "HelpTrigger"), 3);
    EXPECT_EQ(count(mustRead(levelFilePath(3)), "RespirationTrigger"), 1);
    for (int number : {1, 2, 4, 10, 20})
        EXPECT_EQ(count(mustRead(levelFilePath(number)), "RespirationTrigger"), 0);

    // Adds up the objects of the listed types, each counting as one whatever its kind. A new kind
    // of danger has to be added to this list to affect the growth check.
    auto dangers = [](int number) {
        const LevelFileRecord level = mustRead(levelFilePath(number));
        int n = 0;
        for (const char* type : {"Bat", "Vampire", "FlimsyWall", "HazardTrigger", "DeadlyGas", "Bridge"})
            n += count(level, type);
        return n;
    };
    // Integer division sorts the levels into four bands of five: levels 1 to 5 give 0, level 6
    // gives 1 and level 20 gives 3.
    std::array<int, 4> perBand{};
    for (int number = 1; number <= 20; ++number) perBand[(number - 1) / 5] += dangers(number);
    // Compares the totals of neighbouring bands, so a single level may have fewer dangers than the
    // one before it. The growth must be strict: two equal bands fail.
    for (std::size_t band = 1; band < perBand.size(); ++band)
        EXPECT_GT(perBand[band], perBand[band - 1]) << "levels " << band * 5 + 1 << " to " << band * 5 + 5;
}
