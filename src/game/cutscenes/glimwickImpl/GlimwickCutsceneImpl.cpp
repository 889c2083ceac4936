#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/labyrinth/ui/menus/Credits.hpp"
#include "platform/Runtime.hpp"

namespace game {

std::shared_ptr<GlimwickCutsceneImpl> GlimwickCutsceneImpl::create(Game& game, int id,
                                                                   std::shared_ptr<CutsceneData> data) {
    auto cutscene = platform::make<GlimwickCutsceneImpl>(game, id, std::move(data));
    cutscene->show();
    return cutscene;
}

GlimwickCutsceneImpl::GlimwickCutsceneImpl(Game& game, int id, std::shared_ptr<CutsceneData> data)
    : m_game(game), m_id(id), m_data(std::move(data)) {}

GlimwickCutsceneImpl::~GlimwickCutsceneImpl() {
    if (m_subscribed)
        if (platform::Runtime* rt = platform::Runtime::currentOrNull())
            rt->unsubscribeTick(this, &GlimwickCutsceneImpl::onFrame);
}

void GlimwickCutsceneImpl::show() {
    m_game.pauseBackgroundGame();
    if (m_game.getCutsceneWindow()) m_game.getCutsceneWindow()->addChild(shared_from_this());
    m_isCutsceneShown = true;
    if (m_game.userInterface()) m_game.userInterface()->toggleMenuButtons();
    if (platform::Runtime* rt = platform::Runtime::currentOrNull()) {
        m_shownAtFrame = rt->frameCount();
        rt->subscribeTick(this, &GlimwickCutsceneImpl::onFrame);
        m_subscribed = true;
    }
}

void GlimwickCutsceneImpl::onFrame() {
    platform::Runtime* rt = platform::Runtime::currentOrNull();
    if (rt && rt->frameCount() <= m_shownAtFrame) return;
    endCutscene();
}

void GlimwickCutsceneImpl::endCutscene() {
    if (!m_isCutsceneShown) return;
    if (m_subscribed) {
        if (platform::Runtime* rt = platform::Runtime::currentOrNull())
            rt->unsubscribeTick(this, &GlimwickCutsceneImpl::onFrame);
        m_subscribed = false;
    }
    const auto keep = shared_from_this();
    m_isCutsceneShown = false;
    // The vault's own cutscenes hand back to the vault, not to the level.
    if (m_id != CutsceneID::VaultTransition && m_id != CutsceneID::VaultTutorial) {
        m_game.unpauseBackgroundGame();
        m_game.completeCutscene();
    }
    removeFromParent();
    if (m_game.userInterface()) m_game.userInterface()->toggleMenuButtons();
    // The closing cutscene leaves the last level for the map and rolls the credits.
    if (m_id == CutsceneID::TMazeOutroCS20) {
        m_game.returnToLevelSelect();
        if (m_game.credits()) m_game.credits()->loadCredits();
    }
}

}  // namespace game
