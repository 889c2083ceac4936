#pragma once
// The frame around the chosen level on the level-select map; a press on it
// starts that level. Made once by the controller, in no actor list.

#include "game/labyrinth/Actor.hpp"
#include "tessik/geom/Vector2.hpp"

namespace game {

class LevelSelectBox : public Actor {
  public:
    static constexpr double SCALE = 1.367;
    LevelSelectBox();
    void addResource(std::shared_ptr<platform::Clip> clip = nullptr, double inset = 0) override;
    void setInfo(double x, double y, int level);
    void setInfo(const tessik::Vector2& position, int level) { setInfo(position.x, position.y, level); }
    int getLevel() const { return m_level; }

  private:
    int m_level = 0;
};

}  // namespace game
