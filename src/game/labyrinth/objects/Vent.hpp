#pragma once
// An air vent in the wall: decoration. It only shows its art, upright or lying.

#include "game/labyrinth/Actor.hpp"

namespace game {

class Vent : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Vent";
    static constexpr const char* SYMBOL_VERTICAL = "VentVertical_Res";
    static constexpr const char* SYMBOL_HORIZONTAL = "VentHorizontal_Res";

    Vent();

    // The level file's property: makes the upright or the lying art.
    void setIsVertical(bool vertical);
    bool isVertical() const { return m_isVertical; }

  private:
    bool m_isVertical = false;
};

}  // namespace game
