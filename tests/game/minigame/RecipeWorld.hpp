#pragma once
// A robot on a level with a signed-in profile, the recipe driver at hand and
// real clicks on the synthesis menu.

#include <memory>

#include "game/minigame/MinigameWorld.hpp"
#include "game/minigame/RecipeDriver.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/QuarnelGameSave.hpp"

namespace game::testing {

class RecipeWorld : public MinigameWorld {
  protected:
    void SetUp() override {
        MinigameWorld::SetUp();
        if (HasFatalFailure()) return;
        Global::currentProfile = std::make_shared<QuarnelGameSave>();
        driver = std::make_unique<RecipeDriver>(*runtime, [this](platform::InputEvent::Kind k, double x, double y) {
            runtime->queueInput({k, x, y, 0, {}});
        });
    }
    void TearDown() override {
        game.reset();
        driver.reset();
        Global::currentProfile.reset();
        MinigameWorld::TearDown();
    }

    // A real click on the middle of a node.
    void clickOn(const platform::Node& node) {
        const platform::Rect r = node.getBounds(nullptr);
        const double x = r.x + r.width / 2, y = r.y + r.height / 2;
        runtime->queueInput({platform::InputEvent::Kind::Move, x, y, 0, {}});
        runtime->queueInput({platform::InputEvent::Kind::Down, x, y, 0, {}});
        runtime->queueInput({platform::InputEvent::Kind::Up, x, y, 0, {}});
        runtime->runFrame();
    }

    std::unique_ptr<RecipeDriver> driver;
    // The recipe the menu started.
    std::shared_ptr<MiniGame> game;
};

}  // namespace game::testing
