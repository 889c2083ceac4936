#pragma once
// The robot Zov. Built from the level file like every other object; it puts
// itself on layer "Player" and registers with the controller as it is made.
// Steering, ammunition, walls and respiration build on this class.

#include <memory>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Player : public Actor {
public:
    static constexpr int MAX_AMMO = 99;

    // Registering with the controller needs the finished object: use create().
    static std::shared_ptr<Player> create();
    Player();
    // Made by the level factory: registers with the controller once shared.
    void levelObjectCreated() { afterCreate(); }

    bool isPlayer() const override { return true; }

    bool isPlayerDead() const { return m_isDying || m_isDead; }
    bool isBoosting() const { return m_isBoosting; }
    bool getIsEnteringVault() const { return m_isEnteringVault; }
    void setIsEnteringVault(bool v) { m_isEnteringVault = v; }
    bool getIsPlayingSythGame() const { return m_isPlayingSynthGame; }
    void setIsPlayingSynthGame(bool v) { m_isPlayingSynthGame = v; }

    void startMovement() {}
    void endMovement() {}
    void stopPlayerMovement() {
        m_velX = 0;
        m_velY = 0;
        m_action = "Idle";
    }
    void addButtonEvents() {}
    void removeButtonEvents() {}
    void startRespTimer() { m_isDying = false; }
    void stopRespTimer() {}
    void unpauseRespTimer() {}
    void handleWallCollision() {}

    int numGold() const { return m_numGold; }
    int numGlucose() const { return m_numGlucose; }
    int numMethanol() const { return m_numMethanol; }
    int numTearGas() const { return m_numTearGas; }

protected:
    void afterCreate();

    bool m_isDying = false;
    bool m_isDead = false;
    bool m_isBoosting = false;
    bool m_isEnteringVault = false;
    bool m_isPlayingSynthGame = false;
    int m_numGold = 0;
    int m_numGlucose = 0;
    int m_numMethanol = 0;
    int m_numTearGas = 0;
};

}  // namespace game
