#pragma once
// The table of the twenty vault puzzles, one per level.

namespace game {

class LiteracyScript {
public:
    LiteracyScript() = default;
};

}  // namespace game
