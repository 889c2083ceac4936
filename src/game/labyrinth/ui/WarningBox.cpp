#include "game/labyrinth/ui/WarningBox.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/text/TextField.hpp"

namespace game {

WarningBox::WarningBox() {
    setPosition(POS_X, POS_Y);
    m_resource = platform::ArtLibrary::makeSymbol(ART);
    if (!m_resource) return;
    m_helpText = std::dynamic_pointer_cast<platform::TextField>(m_resource->getChildByName("textBox"));
    if (auto b = std::dynamic_pointer_cast<platform::Clip>(button())) b->gotoAndStop(1);
    addChild(m_resource);
}

std::shared_ptr<platform::Node> WarningBox::background() const {
    return m_resource ? m_resource->getChildByName("background") : nullptr;
}

std::shared_ptr<platform::Node> WarningBox::button() const {
    return m_resource ? m_resource->getChildByName("chkmarkBttn") : nullptr;
}

void WarningBox::showBox(std::string_view text, bool fatal) {
    // A second caller in the same frame finds the box up and adds nothing.
    if (isShown()) return;
    m_dead = fatal;
    const std::shared_ptr<Player>& player = Game::s_player;
    if (player && player->godMode) return;
    // The vault lock has the level now: a hazard later in the same collision pass
    // must not pause it, kill the robot and reset the level under the lock.
    if (player && player->getIsEnteringVault()) return;
    if (player) player->setIsPlayerDying(true);
    if (Global::game) {
        Global::game->pauseBackgroundGame();
        Global::game->getUIWindow()->addChild(shared_from_this());
    }
    layout(text);
    if (auto b = button()) b->addEventListener(platform::EventType::MouseDown, this, &WarningBox::onContinue);
    if (Global::game && Global::game->userInterface()) Global::game->userInterface()->disableHelp();
}

void WarningBox::layout(std::string_view text) {
    if (!m_resource) return;
    if (m_helpText) {
        m_helpText->setWordWrap(true);
        m_helpText->setMultiline(true);
        m_helpText->setText(text);
        m_helpText->setAutoSize(platform::AutoSize::Center);
        if (auto bg = background()) {
            bg->setWidth(m_helpText->width() + PAD_WIDTH);
            bg->setHeight(m_helpText->height() + PAD_HEIGHT);
        }
    }
    // The panel is the art's extent. Measuring the whole art would count the
    // button where the last, longer message put it.
    const auto bg = background();
    const double w = bg ? bg->width() : m_resource->width();
    const double h = bg ? bg->height() : m_resource->height();
    m_shiftX = w / 2;
    m_shiftY = h / 2;
    m_resource->setPosition(m_resource->x() - m_shiftX, m_resource->y() - m_shiftY);
    if (auto b = button()) b->setPosition(w / 2, h - BUTTON_RISE);
}

void WarningBox::onContinue(platform::Event& e) {
    (void)e;
    if (!isShown()) return;
    if (m_dead) {
        if (Global::game) Global::game->unpauseBackgroundGame();
        removeFromParent();
        if (Game::s_player) Game::s_player->kill();
    } else {
        removeFromParent();
        if (Game::s_pSynthesisGame) Game::s_pSynthesisGame->showSynthesisGame(false, false, false, true);
    }
    if (m_resource) m_resource->setPosition(m_resource->x() + m_shiftX, m_resource->y() + m_shiftY);
    m_shiftX = 0;
    m_shiftY = 0;
    if (Global::game && Global::game->userInterface()) Global::game->userInterface()->enableHelp();
}

}  // namespace game
