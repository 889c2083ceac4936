#pragma once
// A piece of gold the robot collects: a coin or a pile, worth its value. A
// collected piece stays hidden until the level restarts.

#include <cstdint>

#include "game/labyrinth/Actor.hpp"

namespace game {

class Gold : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Gold";
    static constexpr const char* LOG_NAME = "Gold";
    static constexpr std::int32_t TYPE_GOLD = 1;
    static constexpr std::int32_t TYPE_GOLDPILE = 3;
    static constexpr const char* SYMBOL_GOLD = "Gold_Res";
    static constexpr const char* SYMBOL_GOLDPILE = "GoldPile_Res";
    static constexpr double GOLD_OFFSET_X = -14;
    static constexpr double GOLD_OFFSET_Y = -11;
    static constexpr double GOLDPILE_OFFSET_X = -15;
    static constexpr double GOLDPILE_OFFSET_Y = -30;

    Gold();

    // The level file's property: picks the art and records what the piece is worth.
    void setValue(std::int32_t value);
    std::int32_t value() const { return m_value; }

    void collideWith(Actor& other) override;
    void reset() override;
    // A collected piece refuses to be shown, so the cull cannot bring it back.
    void setVisible(bool v) override;

  private:
    std::int32_t m_value = 0;
};

}  // namespace game
