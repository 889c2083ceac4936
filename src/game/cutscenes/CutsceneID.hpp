#pragma once
// The ids of the cutscenes: the intro of level n is n + 1, its outro n + 21.

namespace game {

struct CutsceneID {
    static constexpr int TMazeIntroCS01 = 2;
    static constexpr int TMazeIntroCS20 = 21;
    static constexpr int TMazeOutroCS01 = 22;
    static constexpr int TMazeOutroCS20 = 41;
    static constexpr int VaultTransition = 45;
    static constexpr int VaultTutorial = 46;
    static constexpr int NUM_CUTSCENES = 61;

    static constexpr int intro(int level) { return level + 1; }
    static constexpr int outro(int level) { return level + 21; }
};

}  // namespace game
