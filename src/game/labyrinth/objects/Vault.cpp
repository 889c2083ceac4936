#include "game/labyrinth/objects/Vault.hpp"

#include <string>

#include "game/core/Game.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/literacy/LiteracyGame.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/LevelInfo.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

int Vault::artStyleOfLevel(int level) { return LevelInfo::artStyleOf(level); }

Vault::Look Vault::lookOf(int style, bool vertical) {
    switch (style) {
        case RESOURCE_LAVA:
            return vertical ? Look{"VaultVLava_Res", -15, -70} : Look{"VaultHLava_Res", -41, -31};
        case RESOURCE_CASTLE:
            return vertical ? Look{"VaultVCastle_Res", -8, -93} : Look{"VaultHCastle_Res", -24, -50};
        default:
            return vertical ? Look{"VaultV_Res", -15, -70} : Look{"VaultH_Res", -41, -31};
    }
}

Vault::Vault() {
    m_objectListFlags.resetFlags(ObjectType_Movable);
    m_artStyle = artStyleOfLevel(Game::s_currentLevel);
    m_loopAction = false;
    if (Game::s_currentLevel == LevelInfo::NUM_LEVELS) {
        // The last vault stands open: nothing is locked behind it.
        m_action = ACTION_OPEN;
        return;
    }
    m_action = ACTION_IDLE;
    if (Global::game)
        Game::s_pLiteracyGame = LiteracyGame::create(*Global::game);
    else
        tessik::Tracer::traceLog("No game to build the vault lock for", LOG_NAME);
}

void Vault::setIsVertical(bool vertical) {
    m_isVertical = vertical;
    const Look look = lookOf(m_artStyle, vertical);
    std::shared_ptr<platform::Clip> art = platform::ArtLibrary::makeSymbol(look.symbol);
    if (!art) {
        tessik::Tracer::traceLog("No vault art " + std::string(look.symbol), LOG_NAME);
        return;
    }
    // A second value replaces the art rather than stacking a second one.
    if (m_resource) m_resource->removeFromParent();
    m_resource = std::move(art);
    m_lastActionLabel.clear();
    m_boundingBox.offsetX = look.offsetX;
    m_boundingBox.offsetY = look.offsetY;
    addResource();
}

void Vault::collideWith(Actor& other) {
    if (m_hasOpened || !other.isPlayer()) return;
    auto& robot = static_cast<Player&>(other);
    // A robot already on its way to the death box must not open the lock
    // underneath it: the box's button would then reset the level under the lock.
    if (robot.isPlayerDead()) return;
    m_hasOpened = true;
    robot.setIsEnteringVault(true);
    m_action = ACTION_OPEN;
    m_loopAction = false;
    tessik::Audio::stopAllSounds();
    robot.stopRespTimer();
    if (Game::s_currentLevel != LevelInfo::NUM_LEVELS) {
        if (!Game::s_pLiteracyGame) {
            tessik::Tracer::traceLog("The vault has no lock to open", LOG_NAME);
        } else if (!Game::s_pLiteracyGame->showLiteracyGame()) {
            return;  // handed back: no door or tutorial over a lock that is not there
        }
        if (Global::game)
            Global::game->initCutsceneFromID(Game::s_currentLevel == 1 ? CutsceneID::VaultTutorial
                                                                       : CutsceneID::VaultTransition);
        tessik::Audio::playSound(Sfx::SFX_DOOROPENING.soundId);
    } else {
        tessik::Audio::playSound(Sfx::SFX_DOOROPENING.soundId);
        if (Global::game) Global::game->initCutsceneFromID(CutsceneID::TMazeOutroCS20);
    }
}

}  // namespace game
