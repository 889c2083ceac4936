#pragma once
// The last screen of a molecule minigame: a lever the player drags round. A
// glow inside the art grows with the lever's angle; at 55 degrees the robot
// gets 25 units of the recipe's ammunition, the molecule's animation plays,
// and at its last frame the labyrinth comes back.

#include <memory>
#include <string>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"

namespace game {

class SynthesisLever : public platform::Container {
  public:
    static constexpr const char* GLUCOSE = "GLUCOSE";
    static constexpr const char* METHANOL = "METHANOL";
    static constexpr const char* TEARGAS = "TEAR GAS";
    static constexpr const char* ART = "SynthesisLever_Res";
    static constexpr double ART_X = -45;
    static constexpr int AMMO_PER_LEVER = 25;
    static constexpr int MIN_ROTATION = -80;
    static constexpr int MAX_ROTATION = 80;
    static constexpr int DONE_ROTATION = 55;

    SynthesisLever();

    void setGameType(std::string type) { m_gameType = std::move(type); }
    const std::string& gameType() const { return m_gameType; }
    void show();

    // The glow frame for a handle rotation: 0 leaves the glow as it is, -1 means done.
    static int glowFrameFor(int rotation);

    // --- read access ---
    const std::shared_ptr<platform::Clip>& resource() const { return m_resource; }
    const std::shared_ptr<platform::Clip>& lever() const { return m_lever; }
    const std::shared_ptr<platform::Clip>& glow() const { return m_glow; }
    const std::shared_ptr<platform::Clip>& animation() const { return m_animation; }
    bool isRotating() const { return m_isRotating; }
    bool isShowingAnimation() const { return m_isShowingAnimation; }

  private:
    void onLeverPress(platform::Event& e);
    void onLeverRelease(platform::Event& e);
    void onEnterFrame();
    void applyRotation(int rotation);
    void finish();
    void returnToLabyrinth();

    std::shared_ptr<platform::Clip> m_resource;
    std::shared_ptr<platform::Clip> m_lever;
    std::shared_ptr<platform::Clip> m_glow;
    std::shared_ptr<platform::Clip> m_animation;
    bool m_isRotating = false;
    bool m_isShowingAnimation = false;
    int m_startMouseX = 0;
    int m_startMouseY = 0;
    int m_startRotation = 0;
    std::string m_gameType;
};

}  // namespace game
