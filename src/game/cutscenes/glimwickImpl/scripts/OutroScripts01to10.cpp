// The outros of levels 1 to 10 (ids 22 to 31), played on the map after the
// level's vault lock is solved. One line per step, numbered from 0; the voice
// stops and voices are added when the scripts are registered. Outros 2, 5
// and 7 cut to the cave prison with the same narrator line; outros 8 to 10
// play there only. The earlier background stays beneath the cave, and who is
// drawn in front is decided by the order of the placements and the depths.
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/scripts/Scripts.hpp"

namespace game::cutscript {

namespace {

// Builds the first ten outros as ordered step lists and hands them to the script table. A script
// sets its background in step 0, plays its steps in order and closes with end(); steps that show a
// line or narration are tap steps, the rest run on by themselves. Actors keep their place, pose
// and facing from step to step, so a step relies on those before it. An actor is added off stage
// in one step and moved in a later one, never both at once. Actors left from an earlier scene must
// be deleted at a cut.
struct OutroScripts01to10 : ScriptBuilder {
    // Passed to add() for the WALL in the slot where other actors get their pose, so it is a state
    // of the wall and not a background.
    static constexpr std::string_view CAVE = "cave";
    // The background shared by the six outros that show the cave: 2, 5, 7, 8, 9 and 10. A new
    // value changes all of them.
    static constexpr std::string_view CAVE_PRISON = "Cavejailbars_top";
    // The key carries outro 2's number, but outros 5 and 7 play the same line, so a change made
    // for outro 2 reaches them too.
    static constexpr std::string_view CAVE_NARRATION = "OUT02_NARRATOR_01";

    // Isabelle's first line and TJ's line name no pose, so both speak in the one they entered
    // with; only step 6 changes hers. The line keys here spell ISABELLA where the later outros
    // spell ISABELLE, so a search for one spelling misses the other.
    static Script tmazeOutroCS01() {
        return script({
            /* 0 */ autoStep({bg("Outro01_top"), add(ISABELLE, OFFSCREENLEFT, ACTIONSTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT01_ISABELLA_01", WordBubbleLEFT, WORD_LEFT_POSITION)}),
            /* 3 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("OUT01_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 6 */ tap({say("OUT01_ISABELLA_02", WordBubbleLEFT, WORD_LEFT_POSITION, ANNOYEDSTATE)}),
            /* 7 */ end(),
        });
    }

    // Both heroes come in together, then the first cut to the cave: the
    // Vampire in its shadow pose, Will and Tia put behind the bars by depth.
    static Script tmazeOutroCS02() {
        // The bars are placed in step 4 and the prisoners only in step 6, so by order alone the
        // prisoners would stand in front; depth 2 puts them behind. The Vampire keeps the default
        // depth and stays before the bars. Will and Tia are added off stage during the Vampire's
        // line, ready to slide in at step 7. Balloons follow the places: Will at the right of the
        // jail speaks at RIGHTLOW, Tia at its left speaks at CENTERLOW.
        return script({
            /* 0 */ autoStep({bg("Outro02_top"), add(ISABELLE, OFFSCREENRIGHT, PAPERSTATE, MIRRORED),
                              add(TJ, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_RIGHT_POSITION), move(TJ, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT02_ISABELLE_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, PAPERSTATE)}),
            /* 3 */ tap({say("OUT02_TJ_01", WordBubbleLEFT, WORD_LEFT_POSITION)}),
            /* 4 */ tap({delBubble(), bg(CAVE_PRISON), del(TJ), del(ISABELLE),
                         add(WALL, ACTOR_CENTERSCREEN_POSITION, CAVE), add(JAIL, ACTOR_CENTERSCREEN_POSITION),
                         add(VAMPIRE, OFFSCREENLEFT, SHADOWSTATE), narr(CAVE_NARRATION)}),
            /* 5 */ autoStep({delText(), move(VAMPIRE, ACTOR_LEFT_POSITION)}),
            /* 6 */ tap({say("OUT02_SHADOW_01", WordBubbleDOWN, WORD_LEFTLOW_POSITION, SHADOWSTATE),
                         add(WILL, OFFSCREENRIGHT, IDLESTATE, MIRRORED, 2),
                         add(TIA, OFFSCREENRIGHT, IDLESTATE, MIRRORED, 2)}),
            /* 7 */ autoStep({delBubble(), move(WILL, ACTOR_JAILRIGHT_POSITION), move(TIA, ACTOR_JAILLEFT_POSITION)}),
            /* 8 */ tap({say("OUT02_WILL_01", WordBubbleDOWN, WORD_RIGHTLOW_POSITION, IDLESTATE)}),
            /* 9 */ tap({say("OUT02_TIA_01", WordBubbleDOWN, WORD_CENTERLOW_POSITION, IDLESTATE)}),
            /* 10 */ tap({say("OUT02_SHADOW_02", WordBubbleDOWN, WORD_LEFTLOW_POSITION, SHADOWSTATE)}),
            /* 11 */ end(),
        });
    }

    // TJ is added in an automatic step of his own after the first tap, so the slide needs one more
    // step: three lines end at step 7, where outro 4 fits four lines into the same count.
    static Script tmazeOutroCS03() {
        return script({
            /* 0 */ autoStep({bg("Outro03_top"), add(ISABELLE, OFFSCREENLEFT, ACTIONSTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT03_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, ACTIONSTATE)}),
            /* 3 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("OUT03_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 6 */ tap({say("OUT03_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, SCAREDSTATE)}),
            /* 7 */ end(),
        });
    }

    // Isabelle waits off stage from TJ's first line; TJ turns round before his second.
    static Script tmazeOutroCS04() {
        // Adding Isabelle during TJ's line lets step 3 clear the balloon and slide her in at once.
        // TJ was added unmirrored, so the single mirror() in step 5 leaves him mirrored to the
        // end; a second call would turn him back.
        return script({
            /* 0 */ autoStep({bg("Outro04_top"), add(TJ, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(TJ, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT04_TJ_01", WordBubbleLEFT, WORD_LEFT_POSITION),
                         add(ISABELLE, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(ISABELLE, ACTOR_RIGHT_POSITION)}),
            /* 4 */ tap({say("OUT04_ISABELLE_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 5 */ tap({mirror(TJ), say("OUT04_TJ_02", WordBubbleLEFT, WORD_LEFT_POSITION)}),
            /* 6 */ tap({say("OUT04_ISABELLE_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 7 */ end(),
        });
    }

    // The cave cut places Will and Tia before the bars, so they stand behind
    // them; the Vampire comes, speaks, and is taken off 20 ms into its exit.
    static Script tmazeOutroCS05() {
        // This outro uses the background of outro 1. At the cut both heroes are deleted, or they
        // would still stand in the cave. Will and Tia need no depth here because the bars come
        // after them in the same step; moving their add() calls below JAIL would bring them to the
        // front. The Vampire is added at step 8, after the bars, and so passes before them. Once
        // he is deleted, Tia's last line has only the prisoners on stage.
        return script({
            /* 0 */ autoStep({bg("Outro01_top"), add(ISABELLE, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT05_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION),
                         add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 4 */ tap({say("OUT05_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 5 */ tap({delBubble(), bg(CAVE_PRISON), del(TJ), del(ISABELLE),
                         add(WILL, OFFSCREENRIGHT, SCAREDSTATE, MIRRORED), add(TIA, OFFSCREENRIGHT, SCAREDSTATE, MIRRORED),
                         add(JAIL, ACTOR_CENTERSCREEN_POSITION), add(WALL, ACTOR_CENTERSCREEN_POSITION, CAVE),
                         narr(CAVE_NARRATION)}),
            /* 6 */ autoStep({delText(), move(WILL, ACTOR_JAILRIGHT_POSITION), move(TIA, ACTOR_MIDDLE_POSITION)}),
            /* 7 */ tap({say("OUT05_WILL_01", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, SCAREDSTATE)}),
            /* 8 */ autoStep({delBubble(), add(VAMPIRE, OFFSCREENLEFT, SHADOWSTATE)}),
            /* 9 */ autoStep({move(VAMPIRE, ACTOR_LEFT_POSITION)}),
            /* 10 */ tap({say("OUT05_SHADOW_01", WordBubbleDOWN, WORD_LEFTLOW_POSITION, SHADOWSTATE)}),
            /* 11 */ autoStep({delBubble(), move(VAMPIRE, OFFSCREENLEFT)}),
            /* 12 */ autoStep({del(VAMPIRE)}),
            /* 13 */ tap({say("OUT05_TIA_01", WordBubbleDOWN, WORD_CENTERLOW_POSITION, SCAREDSTATE)}),
            /* 14 */ end(),
        });
    }

    // TJ enters and speaks his first line in the pose the intro left him in.
    static Script tmazeOutroCS06() {
        // No pose is set for TJ before COOLSTATE in step 6, so his look in steps 0 to 5 depends on
        // what was shown earlier. Isabelle gets her pose on entry and does not depend on it.
        return script({
            /* 0 */ autoStep({bg("Outro06_top"), add(TJ, OFFSCREENLEFT)}),
            /* 1 */ autoStep({move(TJ, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT06_TJ_01", WordBubbleLEFT, WORD_LEFT_POSITION)}),
            /* 3 */ autoStep({delBubble(), add(ISABELLE, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(ISABELLE, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("OUT06_ISABELLE_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 6 */ tap({say("OUT06_TJ_02", WordBubbleLEFT, WORD_LEFT_POSITION, COOLSTATE)}),
            /* 7 */ end(),
        });
    }

    // Isabelle on the right; TJ enters without a pose; after the cave cut the
    // Vampire walks in mirrored and Will turns round to face him.
    static Script tmazeOutroCS07() {
        // TJ's pose is first set with his line in step 4, so he slides in with the one he had
        // before. Will is added unmirrored, unlike in outros 2 and 5, which is why one mirror() in
        // step 9 turns him towards the left, where the Vampire comes in; Tia is not turned.
        return script({
            /* 0 */ autoStep({bg("Outro07_top"), add(ISABELLE, OFFSCREENRIGHT, SCAREDSTATE, MIRRORED)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_RIGHT_POSITION)}),
            /* 2 */ tap({say("OUT07_ISABELLE_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, SCAREDSTATE),
                         add(TJ, OFFSCREENLEFT)}),
            /* 3 */ autoStep({delBubble(), move(TJ, ACTOR_LEFT_POSITION)}),
            /* 4 */ tap({say("OUT07_TJ_01", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 5 */ tap({say("OUT07_ISABELLE_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, SCAREDSTATE)}),
            /* 6 */ tap({delBubble(), bg(CAVE_PRISON), del(TJ), del(ISABELLE), add(WILL, OFFSCREENRIGHT, SCAREDSTATE),
                         add(TIA, OFFSCREENRIGHT, SCAREDSTATE), add(WALL, ACTOR_CENTERSCREEN_POSITION, CAVE),
                         add(JAIL, ACTOR_CENTERSCREEN_POSITION), narr(CAVE_NARRATION)}),
            /* 7 */ autoStep({delText(), move(WILL, ACTOR_JAILRIGHT_POSITION), move(TIA, ACTOR_MIDDLE_POSITION)}),
            /* 8 */ tap({say("OUT07_WILL_01", WordBubbleDOWN, WORD_RIGHTLOW_POSITION, SCAREDSTATE),
                         add(VAMPIRE, OFFSCREENLEFT, IDLESTATE, MIRRORED)}),
            /* 9 */ autoStep({delBubble(), move(VAMPIRE, ACTOR_LEFT_POSITION), mirror(WILL)}),
            /* 10 */ tap({say("OUT07_VAMPIRE_01", WordBubbleDOWN, WORD_LEFTLOW_POSITION, IDLESTATE)}),
            /* 11 */ end(),
        });
    }

    // The cave only: Will and Tia slide in at depth 1, Tia from farther out;
    // the Vampire slides off at the end and stays off stage.
    static Script tmazeOutroCS08() {
        // The bars stand from step 0 and the prisoners come at step 4, so depth 1 is what keeps
        // them behind. Their places are swapped against outros 2, 9 and 10: Will goes to the left
        // of the jail and Tia to the right, and so her line uses the RIGHTLOW balloon.
        return script({
            /* 0 */ autoStep({bg(CAVE_PRISON), add(JAIL, ACTOR_CENTERSCREEN_POSITION),
                              add(WALL, ACTOR_CENTERSCREEN_POSITION, CAVE)}),
            /* 1 */ autoStep({add(VAMPIRE, OFFSCREENLEFT, IDLESTATE)}),
            /* 2 */ autoStep({move(VAMPIRE, ACTOR_LEFT_POSITION)}),
            /* 3 */ tap({say("OUT08_VAMPIRE_01", WordBubbleDOWN, WORD_LEFTLOW_POSITION, IDLESTATE)}),
            /* 4 */ autoStep({delBubble(), add(WILL, OFFSCREENRIGHT, IDLESTATE, MIRRORED, 1),
                              add(TIA, OFFSCREENRIGHT2, IDLESTATE, MIRRORED, 1)}),
            /* 5 */ autoStep({move(WILL, ACTOR_JAILLEFT_POSITION), move(TIA, ACTOR_JAILRIGHT_POSITION)}),
            /* 6 */ tap({say("OUT08_VAMPIRE_02", WordBubbleDOWN, WORD_LEFTLOW_POSITION, IDLESTATE)}),
            /* 7 */ autoStep({delBubble(), move(VAMPIRE, OFFSCREENLEFT)}),
            /* 8 */ tap({say("OUT08_TIA_01", WordBubbleDOWN, WORD_RIGHTLOW_POSITION, IDLESTATE)}),
            /* 9 */ end(),
        });
    }

    // The prisoners only: the shortest outro.
    static Script tmazeOutroCS09() {
        // The prisoners are listed before JAIL and WALL, so the order alone puts them behind and
        // no depth is given. Tia enters unmirrored and Will mirrored.
        return script({
            /* 0 */ autoStep({bg(CAVE_PRISON), add(WILL, OFFSCREENRIGHT, IDLESTATE, MIRRORED),
                              add(TIA, OFFSCREENRIGHT, SCAREDSTATE), add(JAIL, ACTOR_CENTERSCREEN_POSITION),
                              add(WALL, ACTOR_CENTERSCREEN_POSITION, CAVE)}),
            /* 1 */ autoStep({move(WILL, ACTOR_JAILRIGHT_POSITION), move(TIA, ACTOR_JAILLEFT_POSITION)}),
            /* 2 */ tap({say("OUT09_TIA_01", WordBubbleDOWN, WORD_CENTERLOW_POSITION, SCAREDSTATE)}),
            /* 3 */ tap({say("OUT09_WILL_01", WordBubbleDOWN, WORD_RIGHTLOW_POSITION, IDLESTATE)}),
            /* 4 */ tap({say("OUT09_TIA_02", WordBubbleDOWN, WORD_CENTERLOW_POSITION, SCAREDSTATE)}),
            /* 5 */ end(),
        });
    }

    // The Vampire's two lines frame Will's.
    static Script tmazeOutroCS10() {
        // Again the order of step 0 puts the prisoners behind the bars. Step 1 saves a step by
        // adding the Vampire off stage while the prisoners slide. Step 4 only clears the balloon,
        // so the Vampire's words are gone before Will answers; elsewhere one line follows another
        // directly.
        return script({
            /* 0 */ autoStep({bg(CAVE_PRISON), add(TIA, OFFSCREENRIGHT, SCAREDSTATE),
                              add(WILL, OFFSCREENRIGHT, IDLESTATE, MIRRORED), add(JAIL, ACTOR_CENTERSCREEN_POSITION),
                              add(WALL, ACTOR_CENTERSCREEN_POSITION, CAVE)}),
            /* 1 */ autoStep({add(VAMPIRE, OFFSCREENLEFT, IDLESTATE), move(WILL, ACTOR_JAILRIGHT_POSITION),
                              move(TIA, ACTOR_JAILLEFT_POSITION)}),
            /* 2 */ autoStep({move(VAMPIRE, ACTOR_LEFT_POSITION)}),
            /* 3 */ tap({say("OUT10_VAMPIRE_01", WordBubbleDOWN, WORD_LEFTLOW_POSITION, IDLESTATE)}),
            /* 4 */ autoStep({delBubble()}),
            /* 5 */ tap({say("OUT10_WILL_01", WordBubbleDOWN, WORD_RIGHTLOW_POSITION, IDLESTATE)}),
            /* 6 */ tap({say("OUT10_VAMPIRE_02", WordBubbleDOWN, WORD_LEFTLOW_POSITION, IDLESTATE)}),
            /* 7 */ end(),
        });
    }
};

}  // namespace

// Lies outside the unnamed namespace so that other source files can call it, while the builders
// stay private to this one.
void registerOutroScripts01to10(ScriptTable& table) {
    using S = OutroScripts01to10;
    // Outro n has id n + 21: outro 1 gets 22 and outro 10 gets 31. The pairs are matched by hand,
    // and since all builders return the same type, a swapped pair would still compile and play the
    // wrong outro.
    table.add(CutsceneID::TMazeOutroCS01, S::tmazeOutroCS01());
    table.add(CutsceneID::TMazeOutroCS02, S::tmazeOutroCS02());
    table.add(CutsceneID::TMazeOutroCS03, S::tmazeOutroCS03());
    table.add(CutsceneID::TMazeOutroCS04, S::tmazeOutroCS04());
    table.add(CutsceneID::TMazeOutroCS05, S::tmazeOutroCS05());
    table.add(CutsceneID::TMazeOutroCS06, S::tmazeOutroCS06());
    table.add(CutsceneID::TMazeOutroCS07, S::tmazeOutroCS07());
    table.add(CutsceneID::TMazeOutroCS08, S::tmazeOutroCS08());
    table.add(CutsceneID::TMazeOutroCS09, S::tmazeOutroCS09());
    table.add(CutsceneID::TMazeOutroCS10, S::tmazeOutroCS10());
}

}  // namespace game::cutscript
