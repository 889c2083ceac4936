#pragma once
// The molecule a recipe builds: its art with the drop zones for the atoms. It
// stands still as bare art until its carbon chain is shown, then drifts. The
// concrete templates (glucose, methanol, tear gas) fill in the zones.

#include "game/minigame/Entity.hpp"

namespace game {

class Template : public Entity {
  public:
    double dx = 0;
    double dy = 0;

    // Adds the art, sets the drift and builds the zones; nothing in the base.
    virtual void init() {}
    // Hides every zone, so the template first shows as its bare art.
    virtual void hide() {}
    // Reveals the next carbon zone and starts the drift.
    virtual void showCarbonChain() { registerStep(); }
    // Stops the drift and lets the zones go.
    virtual void exit() { unregisterStep(); }
    void onEnterFrame() override {
        setX(x() + dx);
        setY(y() + dy);
    }
};

}  // namespace game
