#pragma once
// The robot Zov. Built from the level file like every other object; it puts
// itself on layer "Player" and registers with the controller as it is made.
// It drives toward a held pointer, boosts on methanol, throws glucose and
// sprays tear gas from the HUD buttons, slides along the collision picture,
// stops at bridge and flimsy-wall barriers, runs on a respiration clock from
// level 4 on, and dies through the warning box.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/labyrinth/Actor.hpp"
#include "platform/runtime/Event.hpp"

namespace platform {
class Timer;
class Node;
}  // namespace platform

namespace game {

class Player : public Actor {
  public:
    static constexpr double BOX_WIDTH = 29;
    static constexpr double BOX_HEIGHT = 26;
    static constexpr double BOX_OFFSET_X = -15;
    static constexpr double BOX_OFFSET_Y = -32;
    static constexpr int CAPE_LEVEL = 16;
    static constexpr const char* ART_VEHICLE = "Vehicle_Res";
    static constexpr const char* ART_CAPE = "ZovCape_Res";
    static constexpr int BOUNCE_MAGNITUDE = 2;
    static constexpr int DEATH_FRAMES = 80;
    static constexpr unsigned DRIVING_VOLUME = 90;
    static constexpr double RESP_FAIL_TIME = 120000;
    static constexpr double INPUT_PERIOD_MS = 150;
    static constexpr double BOOST_FACTOR = 1.5;
    static constexpr int FIRST_CLOCK_LEVEL = 4;
    static constexpr int HALF_CLOCK_LEVEL = 3;
    static constexpr const char* LOG_NAME = "Player";

    // Registering with the controller needs the finished object: use create().
    static std::shared_ptr<Player> create();
    Player();
    ~Player() override;
    // Made by the level factory: registers with the controller once shared.
    void levelObjectCreated() { afterCreate(); }

    static constexpr double SPEED = 4;
    static constexpr double HALF_SPEED = 2;
    static constexpr int MAX_AMMO = 99;

    bool isPlayer() const override { return true; }

    // --- switches copied from the HUD when the robot is made ---
    bool godMode = false;
    bool inLightBeam = false;
    bool m_hasDied = false;

    // --- the per-frame protocol ---
    void addResource(std::shared_ptr<platform::Clip> clip = nullptr, double inset = 0) override;
    void activate() override;
    void reset() override;
    void dispose() override;
    void collideWith(Actor& other) override { (void)other; }
    void checkWorldCollision(const std::vector<std::shared_ptr<tessik::LevelVector>>& vectors) override;
    void handleWallCollision();
    void collisionCorrectionVertical(bool down);
    void collisionCorrectionHorizontal(bool right);

    // --- steering ---
    void startMovement();
    void endMovement();
    // One look at the pointer; (dx, dy) is its offset from the robot's clip origin.
    void sampleInput(double dx, double dy);
    void stopPlayerMovement();
    void stopBoosting();
    bool isOverHudButton(double dx, double dy) const;
    const std::shared_ptr<platform::Timer>& inputTimer() const { return m_inputTimer; }

    // --- ammunition ---
    void addButtonEvents();
    void removeButtonEvents();
    void onAmmoButton(platform::Event& e);
    void pressMethanol();
    void pressGlucose();
    void pressTearGas();
    void addAmmo(std::string_view type, int n = 0);
    void incGold(int n);
    int numGold() const { return m_goldCount; }
    int numGlucose() const { return m_ammoGlucose; }
    int numMethanol() const { return m_ammoMethanol; }
    int numTearGas() const { return m_ammoTearGas; }
    bool isBoosting() const { return m_isBoosting; }
    bool isAiming() const { return m_isAiming; }

    // --- vault and minigames ---
    void setIsEnteringVault(bool b);
    bool getIsEnteringVault() const { return m_isEnteringVault; }
    void setIsPlayingSynthGame(bool b);
    bool getIsPlayingSythGame() const { return m_isPlayingSynthGame; }

    // --- respiration and death ---
    void respFailure();
    void startRespTimer();
    void stopRespTimer();
    void unpauseRespTimer();
    void resetElapsedTime();
    int getPercentRespFail() const;
    void setIsPlayerDying(bool b) { m_isDying = b; }
    bool isPlayerDead() const { return m_isDying || m_hasDied; }
    bool isTrackingRespiration() const { return m_isTrackingRespiration; }
    std::int64_t elapsedTime() const { return m_elapsedTime; }
    int deathTimer() const { return m_deathTimer; }
    void kill();

    bool glucoseMode() const { return m_glucoseMode; }
    bool respirationMode() const { return m_respirationMode; }

  protected:
    void afterCreate();
    void update(double dt) override;
    bool move() override;
    void animationHandler() override;

  private:
    static std::int64_t now();
    void onInputTimer();
    void removeHelpTip();
    void refreshHud();
    void setRespirationLight();
    void addStep(double sx, double sy);
    std::vector<std::shared_ptr<platform::Node>> hudButtons() const;
    std::vector<std::shared_ptr<platform::Node>> ammoButtons() const;

    int m_ammoGlucose = 0;
    int m_ammoMethanol = 0;
    int m_ammoTearGas = 0;
    int m_goldCount = 0;
    bool m_isBoosting = false;
    bool m_isAiming = false;
    bool m_isEnteringVault = false;
    bool m_isPlayingSynthGame = false;
    bool m_glucoseMode = false;
    bool m_methanolMode = false;
    bool m_tearGasMode = false;
    bool m_respirationMode = false;
    std::shared_ptr<platform::Timer> m_inputTimer;
    std::vector<std::shared_ptr<platform::Node>> m_armedButtons;

    std::int64_t m_curTime = 0;
    std::int64_t m_beginTime = 0;
    std::int64_t m_elapsedTime = 0;
    bool m_isTrackingRespiration = false;
    int m_deathTimer = 0;
    bool m_isDying = false;
};

}  // namespace game
