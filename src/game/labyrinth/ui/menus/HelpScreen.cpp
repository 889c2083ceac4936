/*
 * Shows one labelled frame of a single art clip as a help page. The constructor takes the clip
 * from the resource manager and hides it; showHelpScreen and hideHelpScreen then switch only the
 * clip, so the container's own visibility is left to its owner.
 */
#include "game/labyrinth/ui/menus/HelpScreen.hpp"

#include <string>

#include "game/newCore/Global.hpp"
#include "game/newCore/Ui.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace game {

HelpScreen::HelpScreen() {
    m_art = std::dynamic_pointer_cast<platform::Clip>(
        Global::resourceManager().getResource(std::string(Ui::NAME_HELP)).display);
    if (m_art) {
        addChild(m_art);
        m_art->gotoAndStop(1);
        m_art->setVisible(false);
        m_art->setMouseEnabled(false);
        m_art->setMouseChildren(false);
    } else {
        tessik::Tracer::traceLog("no help art", "HelpScreen");
    }
    setMouseEnabled(false);
    setMouseChildren(false);
    // The HUD shows the container around each page it asks for.
    setVisible(false);
}

void HelpScreen::showHelpScreen(std::string_view frameLabel) {
    if (!m_art) return;
    // An unknown label is logged, yet the clip is still shown on whatever frame it then holds.
    if (!m_art->gotoAndStop(frameLabel))
        tessik::Tracer::traceLog("no help page " + std::string(frameLabel), "HelpScreen");
    m_art->setVisible(true);
}

void HelpScreen::hideHelpScreen() {
    if (m_art) m_art->setVisible(false);
}

}  // namespace game
