#pragma once
// A switch on a wall that turns one light beam on and off. The player throws it
// by clicking the robot while the robot touches it; it acts on every second
// click, the first of them arming it.

#include <cstdint>
#include <memory>
#include <string>

#include "game/labyrinth/Actor.hpp"
#include "platform/runtime/Event.hpp"

namespace game {

class LightBeam;

class Switch : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Switch";
    static constexpr const char* ART = "Switch_Res";
    static constexpr double OFFSET_X = -22;
    static constexpr double OFFSET_Y = -19;
    static constexpr const char* ACTION_ON = "Activate";
    static constexpr const char* ACTION_OFF = "Idle";

    Switch();
    void levelObjectCreated();

    // --- level-file properties ---
    std::uint32_t getSwitchID() const { return static_cast<std::uint32_t>(m_myId); }
    void setSwitchID(std::uint32_t id) { m_myId = static_cast<int>(id); }
    bool getIsOn() const { return m_startsOn; }
    // The start state; it also arms the switch.
    void setIsOn(bool on);

    // Finds the first light beam whose switch id is this switch's.
    void linkLightsToSwitch();
    std::shared_ptr<LightBeam> lightBeam() const { return m_myLight.lock(); }
    bool isSwitchEnabled() const { return m_switchEnabled; }
    bool isSwitchReady() const { return m_switchReady; }

    void collideWith(Actor& other) override;
    void dispose() override;
    void reset() override;

    // The click on the cover over the robot.
    void onCoverClick(platform::Event& e);

  protected:
    void update(double dt) override;

  private:
    void applyState(bool on);

    int m_myId = 0;
    bool m_switchEnabled = false;
    bool m_switchReady = false;
    bool m_startsOn = false;
    std::weak_ptr<LightBeam> m_myLight;
};

}  // namespace game
