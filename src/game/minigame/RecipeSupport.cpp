/*
 * Puts a template on a game, counts a play in the profile and makes the clips for a recipe's
 * stage, handing these back through the caller's pointers.
 */
#include "game/minigame/RecipeSupport.hpp"

#include "game/minigame/MiniGame.hpp"
#include "game/minigame/Template.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"

namespace game::recipe {

void placeTemplate(MiniGame& game, Template& t, double x, double y) {
    t.init();
    t.hide();
    game.addChild(t.shared_from_this());
    t.setPosition(x, y);
}

void countPlay(std::uint32_t QuarnelGameSave::*counter) {
    // With no profile loaded, the play goes uncounted.
    if (Global::currentProfile) ++((*Global::currentProfile).*counter);
}

void setStage(std::shared_ptr<platform::Clip>& background, std::shared_ptr<platform::Clip>& launcher,
              std::shared_ptr<platform::Clip>& line, bool top) {
    background = platform::ArtLibrary::makeSymbol("MethanolBottom_Res");
    launcher = platform::ArtLibrary::makeSymbol(top ? "LauncherTop_Res" : "LauncherBottom_Res");
    // The launcher and line may come back null, so each is tested before its frame is set.
    if (launcher) launcher->gotoAndStop(1);
    line = platform::ArtLibrary::makeSymbol("Line_Res");
    if (line) line->gotoAndStop(top ? 1 : 2);
}

}  // namespace game::recipe
