#pragma once
// The pause menu over the labyrinth, or over a synthesis minigame; it adds
// itself to the controller's UI window and stays hidden until shown.

#include <memory>

#include "platform/Clip.hpp"
#include "platform/Container.hpp"

namespace game {

class Game;

class PauseMenu : public platform::Container {
public:
    static constexpr int TYPE_PAUSE = 0;
    static constexpr int TYPE_LIT_PAUSE = 1;

    static std::shared_ptr<PauseMenu> create(Game& game, int type);
    PauseMenu(Game& game, int type);
    int type() const { return m_type; }
    bool isShown() const { return m_isShown; }
    // Pauses the labyrinth and has the HUD lay its buttons out; hiding undoes both.
    void showPauseMenu();
    void hidePauseMenu();

private:
    Game& m_game;
    int m_type;
    bool m_isShown = false;
    std::shared_ptr<platform::Clip> m_art;
};

}  // namespace game
