// The methanol road on level 1 on its own, from the level's start: every stop
// is kept under test-artifacts/synthesis/.

#include "game/minigame/MethanolRoad.hpp"

namespace game::test {
namespace {

using MethanolRoad = MethanolRoadOf<BootedGame>;

TEST_F(MethanolRoad, IntoALitBeamThroughTheMethanolRecipeAndTheLeverBackWithTwentyFiveMore) {
    enterLevelThroughTheBox(1, "MethanolTester");
    int stop = 0;
    synthesiseMethanol([&](const std::string& name) {
        screenshot("synthesis/road-" + std::to_string(stop++) + "-" + name);
    });
}

}  // namespace
}  // namespace game::test
