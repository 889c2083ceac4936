#pragma once
// The help pages shown over the labyrinth and the minigames: one labelled frame
// of the help art at a time. It takes no pointer input, so presses reach the
// HUD beneath it (whose help button closes it).

#include <memory>
#include <string>
#include <string_view>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"

namespace game {

class HelpScreen : public platform::Container {
  public:
    HelpScreen();
    void showHelpScreen(std::string_view frameLabel);
    void hideHelpScreen();
    bool isShown() const { return m_art && m_art->visible(); }
    const std::shared_ptr<platform::Clip>& art() const { return m_art; }
    // The label of the page on show ("LevelSelect", "Labyrinth", "Glucose", ...).
    std::string currentPage() const { return m_art ? m_art->currentLabel() : std::string(); }

  private:
    std::shared_ptr<platform::Clip> m_art;
};

}  // namespace game
