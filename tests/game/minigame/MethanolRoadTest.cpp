// The methanol road on level 1, played as a player plays it, every step an
// input-script line: the robot drives to the switch and throws it, drives
// into the lit beam, a click on the cover opens the synthesis menu, the
// methanol recipe is shot apart and built, the lever is pulled, and the robot
// is back in the labyrinth with 25 methanol more. The recipe's shots and drags
// are aimed from the field as it stands at each step.

#include <cmath>
#include <sstream>

#include "game/core/BootedGame.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/objects/LightBeam.hpp"
#include "game/labyrinth/objects/Switch.hpp"
#include "game/minigame/CarbonWaterGame.hpp"
#include "game/minigame/RecipeDriver.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/minigame/SynthesisLever.hpp"
#include "game/minigame/SynthesisUI.hpp"

namespace game::test {
namespace {

using game::testing::RecipeDriver;

std::string line(int frame, const char* verb, double x, double y) {
    std::ostringstream out;
    out << frame << " " << verb << " " << x << " " << y << "\n";
    return out.str();
}

class MethanolRoad : public BootedGame {
  protected:
    // Holds the pointer ahead of the robot, towards a world point, until `there`.
    bool driveTowards(const tessik::Vector2& world, const std::function<bool()>& there) {
        Player& robot = *Game::s_player;
        bool down = false;
        for (int frame = 0; frame < 600; ++frame) {
            if (there()) break;
            const double dx = world.x - robot.worldCenterX(), dy = world.y - robot.worldCenterY();
            const double d = std::max(1.0, std::hypot(dx, dy));
            const platform::Point at = robot.localToGlobal({0, 0});
            const double reach = std::min(120.0, 40 + d);
            play(line(0, down ? "move" : "down", at.x + dx / d * reach, at.y + dy / d * reach));
            down = true;
        }
        const platform::Point at = robot.localToGlobal({0, 0});
        play(line(0, "up", at.x, at.y) + line(6, "move", at.x, at.y));
        return there();
    }
    void clickOn(const platform::Node& node) {
        const platform::Rect r = node.getBounds(nullptr);
        play(line(0, "move", r.x + r.width / 2, r.y + r.height / 2) +
             line(1, "click", r.x + r.width / 2, r.y + r.height / 2));
    }
    static bool near(const Actor& a, const tessik::Vector2& p, double within) {
        return std::hypot(a.worldCenterX() - p.x, a.worldCenterY() - p.y) < within;
    }
};

TEST_F(MethanolRoad, IntoALitBeamThroughTheMethanolRecipeAndTheLeverBackWithTwentyFiveMore) {
    enterLevelThroughTheBox(1, "MethanolTester");
    Player& robot = *Game::s_player;
    ASSERT_EQ(Game::s_switchContainer.size(), 1u);
    ASSERT_EQ(Game::s_lightShaftContainer.size(), 1u);
    const auto lever = Game::s_switchContainer.front();
    const auto beam = Game::s_lightShaftContainer.front();
    const int methanol = robot.numMethanol();
    const auto played = Global::currentProfile->methanolPlayed;

    ASSERT_TRUE(driveTowards(lever->worldCenter(), [&] {
        return UserInterface::playerCover->visible() && near(robot, lever->worldCenter(), 20);
    })) << "the robot never reached the switch";
    clickOn(*UserInterface::playerCover);
    ASSERT_TRUE(beam->isTurnedOn());
    ASSERT_TRUE(driveTowards(beam->worldCenter(), [&] {
        return UserInterface::playerCover->visible() && near(robot, beam->worldCenter(), 20);
    })) << "the robot never reached the lit beam";
    screenshot("synthesis/road-0-beam");
    clickOn(*UserInterface::playerCover);
    ASSERT_TRUE(Game::s_pSynthesisGame->synthUI()) << "the cover opened no menu";
    auto menu = Game::s_pSynthesisGame->synthUI();
    EXPECT_TRUE(menu->methanolIcon()->visible());
    screenshot("synthesis/road-1-menu");

    clickOn(*menu->methanolIcon());
    const std::weak_ptr<MiniGame> weak = menu->synthGame();
    auto recipe = std::dynamic_pointer_cast<MethanolGame>(weak.lock());
    ASSERT_TRUE(recipe) << "the methanol icon started no methanol game";
    menu.reset();
    EXPECT_EQ(Global::currentProfile->methanolPlayed, played + 1);

    // Each pointer event of the play is one script line.
    RecipeDriver driver(*runtime, [this](platform::InputEvent::Kind k, double x, double y) {
        const char* verb = k == platform::InputEvent::Kind::Down ? "down" : k == platform::InputEvent::Kind::Up ? "up" : "move";
        play(line(0, verb, x, y));
    });
    const auto target = [&]() -> const SynthesisParticle* {
        const auto& pool = recipe->currentState() == MiniGame::FIRE_AT_CO2 ? recipe->co2Pool() : recipe->h2oPool();
        for (const auto& m : pool)
            if (m->visible() && m->x() > 60 && m->x() < 640 && m->y() > 60 && m->y() < 540) return m.get();
        return nullptr;
    };
    bool shotOnce = false;
    ASSERT_TRUE(driver.shootUntil(*recipe, [&] {
        if (!shotOnce && recipe->currentState() == MiniGame::FIRE_AT_H2O) {
            shotOnce = true;
            screenshot("synthesis/road-2-play");
        }
        return target();
    }, [&] { return recipe->currentState() == MiniGame::CARBON_CONSTRUCTION_STATE; }))
        << "still firing in state " << recipe->currentState();
    ASSERT_TRUE(driver.build(*recipe, 300)) << "still building in state " << recipe->currentState();
    recipe.reset();
    ASSERT_TRUE(runUntil([] { return Game::s_pSynthesisGame->isLeverShown(); }, 90));
    runFrames(2);
    screenshot("synthesis/road-3-lever");

    // The handle rests at -60 degrees; it is taken near its knob and swung
    // round its place in the art, which the turn measures from.
    auto g = weak.lock();
    ASSERT_TRUE(g);
    SynthesisLever& l = *g->synthLever();
    const platform::Point knob = l.lever()->localToGlobal({120, 0});
    const platform::Point pivot = l.localToGlobal({l.lever()->x(), l.lever()->y()});
    g.reset();
    std::string pull = line(0, "move", knob.x, knob.y) + line(1, "down", knob.x, knob.y);
    const double r = std::hypot(knob.x - pivot.x, knob.y - pivot.y);
    const double from = std::atan2(knob.y - pivot.y, knob.x - pivot.x);
    for (int step = 1; step <= 12; ++step) {
        const double a = from + step * 10.0 * M_PI / 180;
        pull += line(1 + step, "move", pivot.x + r * std::cos(a), pivot.y + r * std::sin(a));
    }
    play(pull);
    ASSERT_TRUE(runUntil([] { return !Game::s_pSynthesisGame->hasSynthGameStarted(); }, 200))
        << "the lever never handed back";
    const platform::Point at = robot.localToGlobal({0, 0});
    play(line(0, "up", at.x, at.y));
    runFrames(10);
    screenshot("synthesis/road-4-labyrinth");
    EXPECT_EQ(robot.numMethanol(), methanol + 25);
    EXPECT_FALSE(game().getIsGamePaused());
    EXPECT_FALSE(robot.getIsPlayingSythGame());
    EXPECT_TRUE(weak.expired()) << "nothing of the synthesis is kept";
}

}  // namespace
}  // namespace game::test
