#pragma once
// The small moving objects of the synthesis minigames. Each one carries its
// own per-tick step, registered with the frame cycle while it moves, so the
// paused labyrinth does not stop it; registering a running step again does
// nothing.

#include <memory>
#include <string>

#include "platform/art/Clip.hpp"

namespace game {

class MiniGame;

class Entity : public platform::Clip {
  public:
    static constexpr const char* CARBON = "C";
    static constexpr const char* OXYGEN = "O";
    static constexpr const char* HYDROGEN = "H";

    const std::shared_ptr<platform::Clip>& asset() const { return m_asset; }
    void setAsset(std::shared_ptr<platform::Clip> art) { m_asset = std::move(art); }
    MiniGame* miniGame() const { return m_miniGame; }

    // One tick of the object's own motion; nothing here.
    virtual void onEnterFrame() {}
    void registerStep();
    void unregisterStep();
    bool isStepRegistered() const;

  protected:
    std::shared_ptr<platform::Clip> m_asset;
    MiniGame* m_miniGame = nullptr;

  private:
    void tick() { onEnterFrame(); }
};

// A particle of the 700 x 600 field: it moves by (dx, dy) every tick.
class SynthesisParticle : public Entity {
  public:
    static constexpr double BOUND_LEFT = 0;
    static constexpr double BOUND_RIGHT = 700;
    static constexpr double BOUND_TOP = 0;
    static constexpr double BOUND_BOTTOM = 600;

    double dx = 0;
    double dy = 0;
    // Whether leaving the field sends it in again from a side.
    bool resetPosition = false;

    // Adds the art as the particle's child.
    virtual void init();
    void onEnterFrame() override;
    // Hidden for good: the art and the owning game are let go and the step ends.
    void removeFromScreen();
};

// A target molecule: it turns as it drifts, and at the field's edge it
// re-enters, bounces back or is gone, in that order of preference.
class Molecule : public SynthesisParticle {
  public:
    Molecule(MiniGame* miniGame, std::shared_ptr<platform::Clip> art);
    static std::shared_ptr<Molecule> create(MiniGame* miniGame, std::shared_ptr<platform::Clip> art);

    bool bounce = false;

    void onEnterFrame() override;
};

// A shot: it flies straight until it leaves the field, then hides; a hidden
// projectile is free to be fired again.
class Projectile : public SynthesisParticle {
  public:
    Projectile(MiniGame* miniGame, std::shared_ptr<platform::Clip> art);
    static std::shared_ptr<Projectile> create(MiniGame* miniGame, std::shared_ptr<platform::Clip> art);

    void onEnterFrame() override;
    // Hidden and still: a hit or the game's end.
    void stopFlying();
};

}  // namespace game
