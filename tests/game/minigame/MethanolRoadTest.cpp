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
        const std::string shot = "synthesis/road-" + std::to_string(stop++) + "-" + name;
        screenshot(shot);
        if (name == "beam" || name == "menu") {
            // The help page over what the stop shows (the help tip, the menu
            // and its ammunition bar), and closed again by a second press.
            play("0 move 940 225\n1 click 940 225\n");
            screenshot(shot + "-help");
            play("0 click 940 225\n");
        }
    });
}

}  // namespace
}  // namespace game::test
