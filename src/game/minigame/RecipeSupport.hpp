#pragma once
// Small steps every molecule recipe takes in the same way.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/minigame/Entity.hpp"
#include "game/newCore/QuarnelGameSave.hpp"

namespace game {

class MiniGame;
class Template;

namespace recipe {

// The template set up as bare art and put on the game at its place; drawn
// over what the game holds so far.
void placeTemplate(MiniGame& game, Template& t, double x, double y);
// One more play of the recipe in the signed-in profile.
void countPlay(std::uint32_t QuarnelGameSave::*counter);
// The lab, a launcher at the top or the bottom and the aim line at its frame.
void setStage(std::shared_ptr<platform::Clip>& background, std::shared_ptr<platform::Clip>& launcher,
              std::shared_ptr<platform::Clip>& line, bool top);

}  // namespace recipe
}  // namespace game
