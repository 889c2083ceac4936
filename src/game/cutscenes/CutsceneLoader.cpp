#include "game/cutscenes/CutsceneLoader.hpp"

namespace game {

// The backgrounds are queued here once the cutscene table lists them.
CutsceneLoader::CutsceneLoader() = default;

}  // namespace game
