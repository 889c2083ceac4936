/*
 * Gives each cutscene a plain int number, grouped so that a level's intro and outro can be
 * computed instead of looked up. Ids 2 to 21 and 22 to 41 are two unbroken runs of twenty in level
 * order, and both helpers depend on that; the ids from 42 up are single scenes addressed by name.
 * An id put inside either run would shift the levels after it.
 */
#pragma once
// The ids of the cutscenes: the intro of level n is n + 1, its outro n + 21.
// Ids without a script of their own play the script of IntroCutscene.

namespace game {

struct CutsceneID {
    static constexpr int NONE = 0;
    static constexpr int IntroCutscene = 1;
    static constexpr int TMazeIntroCS01 = 2;
    static constexpr int TMazeIntroCS02 = 3;
    static constexpr int TMazeIntroCS03 = 4;
    static constexpr int TMazeIntroCS04 = 5;
    static constexpr int TMazeIntroCS05 = 6;
    static constexpr int TMazeIntroCS06 = 7;
    static constexpr int TMazeIntroCS07 = 8;
    static constexpr int TMazeIntroCS08 = 9;
    static constexpr int TMazeIntroCS09 = 10;
    static constexpr int TMazeIntroCS10 = 11;
    static constexpr int TMazeIntroCS11 = 12;
    static constexpr int TMazeIntroCS12 = 13;
    static constexpr int TMazeIntroCS13 = 14;
    static constexpr int TMazeIntroCS14 = 15;
    static constexpr int TMazeIntroCS15 = 16;
    static constexpr int TMazeIntroCS16 = 17;
    static constexpr int TMazeIntroCS17 = 18;
    static constexpr int TMazeIntroCS18 = 19;
    static constexpr int TMazeIntroCS19 = 20;
    static constexpr int TMazeIntroCS20 = 21;
    static constexpr int TMazeOutroCS01 = 22;
    static constexpr int TMazeOutroCS02 = 23;
    static constexpr int TMazeOutroCS03 = 24;
    static constexpr int TMazeOutroCS04 = 25;
    static constexpr int TMazeOutroCS05 = 26;
    static constexpr int TMazeOutroCS06 = 27;
    static constexpr int TMazeOutroCS07 = 28;
    static constexpr int TMazeOutroCS08 = 29;
    static constexpr int TMazeOutroCS09 = 30;
    static constexpr int TMazeOutroCS10 = 31;
    static constexpr int TMazeOutroCS11 = 32;
    static constexpr int TMazeOutroCS12 = 33;
    static constexpr int TMazeOutroCS13 = 34;
    static constexpr int TMazeOutroCS14 = 35;
    static constexpr int TMazeOutroCS15 = 36;
    static constexpr int TMazeOutroCS16 = 37;
    static constexpr int TMazeOutroCS17 = 38;
    static constexpr int TMazeOutroCS18 = 39;
    static constexpr int TMazeOutroCS19 = 40;
    static constexpr int TMazeOutroCS20 = 41;
    // First id past the outro run: outro(21) would land here, so a twenty-first level needs new
    // numbering.
    static constexpr int RobotSunshine = 42;
    static constexpr int RobotFeeding = 43;
    static constexpr int Respiration = 44;
    static constexpr int VaultTransition = 45;
    static constexpr int VaultTutorial = 46;
    static constexpr int VaultTutorialGlucose = 47;
    static constexpr int VaultTutorialMethanol = 48;
    static constexpr int VaultTutorialTearGas = 49;
    static constexpr int VaultHelp = 50;
    static constexpr int GameplayTutorial = 51;
    static constexpr int LevelSelectTutorial = 52;
    static constexpr int SynthesisMenuTutorial = 53;
    static constexpr int GlucoseTutorial = 54;
    static constexpr int MethanolTutorial = 55;
    static constexpr int TearGasTutorial = 56;
    static constexpr int AutoSynthGlucose = 57;
    static constexpr int AutoSynthMethanol = 58;
    static constexpr int AutoSynthTearGas = 59;
    static constexpr int FurtherTutorial = 60;
    // One past the highest id, 60, so a table of this size can be indexed by id, NONE included. It
    // is written by hand and must rise with an id added at the end.
    static constexpr int NUM_CUTSCENES = 61;

    // No range check: level 1 gives 2 and level 20 gives 21, but level 21 gives 22, the outro of
    // level 1.
    static constexpr int intro(int level) { return level + 1; }
    // Keeps 20 above intro for the same level: 1 gives 22, 20 gives 41, while 0 gives 21, the
    // intro of level 20.
    static constexpr int outro(int level) { return level + 21; }
};

}  // namespace game
