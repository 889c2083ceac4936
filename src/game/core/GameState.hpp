#pragma once
// Base of the controller's game states. The game has one, the labyrinth state,
// entered once while the controller is built; the rest of the framework is
// kept because the controller's state changes go through it.

#include <cstdint>
#include <memory>
#include <string>

#include "tessik/utils/IDisposable.hpp"

namespace game {

class GameState : public tessik::IDisposable {
public:
    static constexpr std::uint32_t INVALID_GAMESTATE_ID = 0xFFFFFFFFu;

    // Two-step set-up: the creator constructs, then calls init, so that the most
    // derived init runs on a fully built object (use GameState::create).
    explicit GameState(std::string name);
    ~GameState() override = default;

    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto state = std::make_shared<T>(std::forward<Args>(args)...);
        state->init();
        return state;
    }

    std::uint32_t getID() const { return m_id; }
    const std::string& getName() const { return m_name; }

    void dispose() override {}
    virtual void init() {}
    virtual void quit() {}
    virtual void enter() {}
    virtual void exit() {}
    virtual void update() {}
    virtual void pauseUpdate() {}
    virtual void onPause() {}
    virtual void onUnpause() {}

    // The next free id goes back to 0 (tests).
    static void resetIdCounter() { ms_nextId = 0; }

protected:
    std::uint32_t m_id;
    std::string m_name;

private:
    static inline std::uint32_t ms_nextId = 0;
};

}  // namespace game
