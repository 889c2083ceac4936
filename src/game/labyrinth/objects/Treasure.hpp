#pragma once
// A heap of treasure: decoration. It only shows its art.

#include "game/labyrinth/Actor.hpp"

namespace game {

class Treasure : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Treasure";
    static constexpr const char* SYMBOL = "Treasure_Res";
    static constexpr double BOX_OFFSET_X = -24;
    static constexpr double BOX_OFFSET_Y = -38;

    Treasure();

    // The level file's property: true mirrors the art left to right.
    void setHorzFlip(bool flip);
    bool horzFlip() const { return m_horzFlip; }

  private:
    bool m_horzFlip = false;
};

}  // namespace game
