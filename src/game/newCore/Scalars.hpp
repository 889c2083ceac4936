#pragma once
// Scale of the level-select map's art against its file coordinates.

namespace game {

struct Scalars {
    static constexpr double LEVEL_ICON_SCALAR = 1.367;
};

}  // namespace game
