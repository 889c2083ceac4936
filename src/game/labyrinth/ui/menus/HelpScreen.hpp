#pragma once
// The help pages shown over the labyrinth and the minigames.

#include <memory>
#include <string>

#include "platform/Clip.hpp"
#include "platform/Container.hpp"

namespace game {

class HelpScreen : public platform::Container {
public:
    HelpScreen();
    bool isShown() const { return m_isShown; }
    void showHelpScreen(const std::string& page) {
        m_page = page;
        m_isShown = true;
    }
    void hideHelpScreen() { m_isShown = false; }
    // The page last shown ("LevelSelect", "Labyrinth", "Glucose", ...).
    const std::string& currentPage() const { return m_page; }

private:
    std::shared_ptr<platform::Clip> m_art;
    bool m_isShown = false;
    std::string m_page;
};

}  // namespace game
