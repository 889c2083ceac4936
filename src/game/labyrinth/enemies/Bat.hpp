#pragma once
// A bat that hovers in its corridor and kills the robot on contact. A resting
// glucose cube in sight and in range lures it away; a boosting robot passes
// through a small bat, which spins once, but never through a big one.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Bat : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.enemies.Bat";
    static constexpr const char* ART_BAT = "Bat_Res";
    static constexpr const char* ART_BIGBAT = "BatBig_Res";

    static constexpr double RANGE_CUTOFF = 300;
    static constexpr double BAT_SPEED = 4;
    static constexpr double SMALL_BAT_OFFSET = -14;
    static constexpr double BIG_BAT_X_OFFSET = -28;
    static constexpr double BIG_BAT_Y_OFFSET = -20;
    static constexpr double PIXEL_INCREMENT = 5;
    static constexpr int SFX_COOLDOWN = 500;
    static constexpr std::uint32_t TYPE_BAT = 0;
    static constexpr std::uint32_t TYPE_BIGBAT = 1;
    // One turn of the spin, in degrees per update.
    static constexpr double SPIN_STEP = 10;
    // The robot is near enough to hear a bat inside this squared distance.
    static constexpr double SFX_RANGE_SQUARED = 10000;

    Bat();

    void levelObjectCreated();
    std::uint32_t batType() const { return m_batType; }
    void setBatType(std::uint32_t type);

    void objectComplete() override;
    void collideWith(Actor& other) override;
    void reset() override;

    bool isStunned() const { return m_stunned; }
    bool isAtGlucose() const { return m_isAtGlucose; }

    static int sfxTimer() { return sm_sfx_timer; }
    static void resetStatics() { sm_sfx_timer = -1; }

  protected:
    void update(double dt) override;

  private:
    bool isInLineOfSight(double x1, double y1, double x2, double y2) const;
    void spin();
    void playSound();

    std::uint32_t m_batType = TYPE_BAT;
    bool m_stunned = false;
    bool m_isAtGlucose = false;

    static inline int sm_sfx_timer = -1;
};

}  // namespace game
