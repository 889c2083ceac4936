#include "game/labyrinth/objects/HelpTrigger.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/AuthoredObjects.hpp"
#include "platform/art/Clip.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/text/TextField.hpp"

namespace game {

namespace {

UserInterface* hud() {
    return Global::game ? Global::game->userInterface().get() : nullptr;
}

std::shared_ptr<platform::Clip> messageBox() {
    const UserInterface* ui = hud();
    return ui ? ui->getMessageBox() : nullptr;
}

// Takes the box's child "text" out and the box off the display, when the art has one.
void dropTextChild(platform::Container& box) {
    if (auto text = box.getChildByName(HelpTrigger::TEXT_CHILD)) {
        box.removeChild(text.get());
        box.removeFromParent();
    }
}

}  // namespace

HelpTrigger::HelpTrigger() {
    m_objectListFlags.resetFlags(ObjectType_Movable);  // nothing moves it
    addInvisibleZone(ZONE_SIZE);
    if (auto box = messageBox())
        m_helpText = std::dynamic_pointer_cast<platform::TextField>(box->getChildByName(HELP_TEXT));
}

void HelpTrigger::setHelpStr(const std::string& key) {
    m_helpStr = key;
    m_message = GameStrings::lookup(key);
}

void HelpTrigger::collideWith(Actor& other) {
    auto* player = dynamic_cast<Player*>(&other);
    UserInterface* ui = hud();
    const auto box = messageBox();
    if (!player || !ui || !box || !m_helpText) return;

    m_helpText->setText(m_message);
    m_helpText->setAutoSize(platform::AutoSize::Center);
    if (auto bg = box->getChildByName(HELP_BG)) {
        bg->setWidth(m_helpText->width() + BG_PAD_WIDTH);
        bg->setHeight(m_helpText->height() + BG_PAD_HEIGHT);
    }
    dropTextChild(*box);

    // The vault lock and the minigames cover the labyrinth; a tip over them would be noise.
    if (player->getIsEnteringVault() || player->getIsPlayingSythGame()) return;
    if (const auto& art = ui->getUIasset()) art->addChild(box);
    m_helpText->setX(-m_helpText->width() / 2);
    m_helpText->setY(-m_helpText->height() / 2);
    box->addChild(m_helpText);
    box->setAlpha(1);
    m_wasVisible = true;
}

void HelpTrigger::update(double dt) {
    (void)dt;
    const std::shared_ptr<Player>& player = Game::s_player;
    const bool touching = player && m_boundingBox.isCollidingWithAABB(&player->boundingBox());
    if (!touching && m_wasVisible) {
        m_isFading = true;
        m_wasVisible = false;
    }
    if (!m_isFading) return;
    const auto box = messageBox();
    if (!box) {
        m_isFading = false;
        return;
    }
    // Tenths do not add up exactly in binary: ten steps from 1 leave a trace
    // above zero, which would keep the box up for one more frame.
    box->setAlpha(box->alpha() - FADE_STEP);
    if (box->alpha() > FADE_STEP / 1000) return;
    if (auto text = box->getChildByName(TEXT_CHILD); text && text == m_helpText) box->removeChild(text.get());
    box->removeFromParent();
    m_isFading = false;
}

}  // namespace game
