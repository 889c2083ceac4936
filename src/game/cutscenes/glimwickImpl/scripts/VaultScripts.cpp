// Ids 45 and 46, the vault's cutscenes. Both end without telling the
// controller, so the vault lock beneath carries on under a paused labyrinth.
#include <memory>
#include <string>

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/cutscenes/CutsceneData.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/CutsceneStrings.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/cutscenes/glimwickImpl/scripts/Scripts.hpp"
#include "game/literacy/LiteracyGame.hpp"
#include "platform/art/Clip.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/display/AnimUtils.hpp"

namespace game::cutscript {

std::string_view vaultDoorOf(int level) {
    if (level > 15) return "vaultdoor_palace";
    if (level > 7) return "vaultdoor_purple";
    return "vaultdoor_blue";
}

namespace {

struct VaultScripts : ScriptBuilder {
    // The door of the current level's style.
    static Action door() {
        return call([](GlimwickCutsceneImpl& cs) { cs.setBg(vaultDoorOf(Game::s_currentLevel)); });
    }

    static Script vaultTransition() {
        return script(
            {
                tap({door()}),
                endQuietly(),
            },
            false);
    }

    // --- the tutorial works on the lock, the HUD and the game window ---

    static std::shared_ptr<platform::Clip> hint() {
        return Game::s_pLiteracyGame ? Game::s_pLiteracyGame->hint() : nullptr;
    }
    static Action stepHint() {
        return call([](GlimwickCutsceneImpl&) { tessik::AnimUtils::smartNextFrame(hint()); });
    }
    static Action restHint() {
        return call([](GlimwickCutsceneImpl&) { tessik::AnimUtils::gotoAndStop(hint(), 1); });
    }
    static Action hudText(std::string_view key) {
        return call([key](GlimwickCutsceneImpl& cs) {
            if (const auto& hud = cs.game().userInterface())
                if (const auto& field = hud->zovText()) field->setText(CutsceneStrings::lookup(key));
        });
    }
    static Action clearBackdrop() {
        return call([](GlimwickCutsceneImpl& cs) { cs.clearBackdrop(); });
    }
    // Over the lock, at the same place, now in the game window's coordinates.
    static Action tutorialIntoTheGameWindow() {
        return call([](GlimwickCutsceneImpl& cs) {
            const auto clip = cs.cutsceneData() ? cs.cutsceneData()->getData(LITERACYTUTORIAL) : nullptr;
            if (clip && cs.game().getGameWindow()) cs.game().getGameWindow()->addChild(clip);
        });
    }
    static Action tutorialBack() {
        return call([](GlimwickCutsceneImpl& cs) {
            const auto clip = cs.cutsceneData() ? cs.cutsceneData()->getData(LITERACYTUTORIAL) : nullptr;
            if (clip && cs.cutsceneClip()) cs.cutsceneClip()->addChild(clip);
        });
    }
    static Action hideHelp() {
        return call([](GlimwickCutsceneImpl& cs) {
            if (const auto& hud = cs.game().userInterface()) hud->hideHelp();
        });
    }

    static Action restoreHelpButton() {
        return call([](GlimwickCutsceneImpl& cs) {
            if (const auto& hud = cs.game().userInterface()) hud->restoreHelpButton();
        });
    }

    static Script vaultTutorial() {
        Script s = script(
            {
                timed(4800, {clearBackdrop(), stepHint(), add(LITERACYTUTORIAL, LITERACY_POS, LITERACYTUTORIAL01),
                             hudText("LIT_TUT01_HELP_01"), tutorialIntoTheGameWindow(),
                             voice("SFX_PUZZLELOCK_MODULE1_WAVE_LIT_TUT01_HELP_01")}),
                timed(4600, {pose(LITERACYTUTORIAL, LITERACYTUTORIAL02), hudText("LIT_TUT01_HELP_02"), stopVoice(),
                             stepHint(), voice("SFX_PUZZLELOCK_MODULE1_WAVE_LIT_TUT01_HELP_02")}),
                timed(6000, {stopVoice(), pose(LITERACYTUTORIAL, LITERACYTUTORIAL03), hudText("LIT_TUT01_HELP_03"),
                             stepHint(), voice("SFX_PUZZLELOCK_MODULE1_WAVE_LIT_TUT01_HELP_03"),
                             sound("SFX_CHIME")}),
                endQuietly({tutorialBack(), stopVoice(), del(LITERACYTUTORIAL), restHint(), hideHelp()}),
            },
            false);
        // Cut short (the lock solved, the level unloaded, another cutscene over
        // it), it cleans up the same way and gives the help button back, but
        // leaves the pause alone: hideHelp would unpause under the outro.
        s.onCutShort = {tutorialBack(), del(LITERACYTUTORIAL), restHint(), restoreHelpButton()};
        return s;
    }
};

}  // namespace

void registerVaultScripts(ScriptTable& table) {
    table.add(CutsceneID::VaultTransition, VaultScripts::vaultTransition());
    table.add(CutsceneID::VaultTutorial, VaultScripts::vaultTutorial());
}

}  // namespace game::cutscript
