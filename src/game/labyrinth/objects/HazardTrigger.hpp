/*
 * A touch by the player starts the trap; update() then counts its own calls and takes the jaws
 * through the snap to the reopening. Contact while they are shut raises the warning box with the
 * death text, while contact before the snap only renews the shaking.
 */
#pragma once
// A clamp trap that shakes when touched and snaps shut soon after.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace game {

class HazardTrigger : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.HazardTrigger";
    static constexpr const char* ART = "Trap_Res";
    static constexpr const char* ACTION_IDLE = "Idle";
    static constexpr const char* ACTION_SHAKE = "Shake";
    static constexpr const char* ACTION_ACTIVATE = "Activate";
    static constexpr const char* ACTION_RESET = "Reset";
    static constexpr const char* DEATH_TEXT = "TMAZE_DIE_HAZARD";
    // Counts of updates after the triggering contact.
    static constexpr int JINGLE_COUNT = 1;
    static constexpr int SNAP_COUNT = 55;
    static constexpr int OPEN_COUNT = 100;

    HazardTrigger();

    void collideWith(Actor& other) override;
    void reset() override;

    bool isTriggered() const { return m_triggered; }
    int triggerTimer() const { return m_triggerTimer; }

  protected:
    void update(double dt) override;

  private:
    void setAction(const char* action, bool loop);

    bool m_triggered = false;
    // Grows by one per update while triggered and returns to zero at OPEN_COUNT, so the jaws stay
    // shut from count 55 through 99.
    int m_triggerTimer = 0;
};

}  // namespace game
