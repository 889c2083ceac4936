// The respiration road on level 4 on its own, from the level's start: every
// stop is kept under test-artifacts/respiration/.

#include "game/minigame/RespirationRoad.hpp"

namespace game::test {
namespace {

using RespirationRoad = RespirationRoadOf<BootedGame>;

TEST_F(RespirationRoad, SixShotsOfOxygenLetTheRobotBreatheOnLevelFour) {
    enterLevelThroughTheBox(4, "BreathTester");
    int stop = 1;
    breathe([&](const std::string& name) { screenshot("respiration/" + std::to_string(stop++) + "-" + name); });
}

}  // namespace
}  // namespace game::test
