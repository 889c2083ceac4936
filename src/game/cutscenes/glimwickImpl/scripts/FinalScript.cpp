// Id 41, the final cutscene: the vault of the last level plays it instead of a
// lock; after its end the game goes back to the map and the credits roll.
#include "game/core/Game.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/cutscenes/glimwickImpl/scripts/Scripts.hpp"
#include "game/labyrinth/ui/menus/Credits.hpp"
#include "game/newCore/Global.hpp"

namespace game::cutscript {

namespace {

// Lays out the last cutscene as a fixed list of twenty steps, built as it is registered and added
// to the table under its id. A tap step waits for a press, an autoStep goes on by itself, and the
// end step carries the action that leaves for the map and the credits. An actor that comes back
// has been taken off by a del before its next add, so a cut must name its whole old cast.
struct FinalScript : ScriptBuilder {
    static Action backToTheMapAndTheCredits() {
        return call([](GlimwickCutsceneImpl&) {
            // The action is built at registration and runs much later, so it captures nothing and
            // looks the game up when it runs; with no game it does nothing.
            if (!Global::game) return;
            Global::game->returnToLevelSelect();
            // With no credits object the game is still back on the map, just without the credits.
            if (Global::game->credits()) Global::game->credits()->loadCredits();
        });
    }

    static Script tmazeOutroCS20() {
        // Steps 10, 12, 14 and 16 cut between two places. Each shows the background before its
        // adds, so that the new cast stands on top of it, and puts the actors straight at their
        // spots, while TIA, TJ and BIOBOT first slide in over two steps. Step 18 takes the balloon
        // away itself because a narrator box follows it, not another balloon.
        return script({
            /* 0 */ autoStep({bg("CaveExit_Night"), add(TIA, OFFSCREENLEFT, ACTIONSTATE)}),
            /* 1 */ autoStep({move(TIA, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT20_TIA_01", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 3 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("OUT20_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, BRISKFOGSTATE)}),
            /* 6 */ autoStep({delBubble(), add(BIOBOT, OFFSCREENRIGHT, CAPESTATE)}),
            /* 7 */ autoStep({move(BIOBOT, ACTOR_MIDDLE_POSITION)}),
            /* 8 */ tap({say("OUT20_BIOBOT_RING", WordBubbleCENTER, WORD_CENTER_POSITION, CAPESTATE)}),
            /* 9 */ tap({say("OUT20_BIOBOT_01", WordBubbleCENTER, WORD_CENTER_POSITION, CAPESTATE)}),
            /* 10 */ autoStep({delBubble(), bg("JadeBG_Night"), del(TJ), del(TIA), del(BIOBOT),
                              add(JADE, ACTOR_LEFT_POSITION, IDLESTATE)}),
            /* 11 */ tap({say("OUT20_JADE_01", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 12 */ autoStep({delBubble(), bg("CaveExit_Night"), del(JADE),
                              add(TJ, ACTOR_RIGHT_POSITION, BRISKFOGSTATE), add(TIA, ACTOR_LEFT_POSITION, IDLESTATE),
                              add(BIOBOT, ACTOR_MIDDLE_POSITION, CAPESTATE)}),
            /* 13 */ tap({say("OUT20_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, BRISKFOGSTATE)}),
            /* 14 */ autoStep({delBubble(), bg("JadeBG_Night"), del(TJ), del(TIA), del(BIOBOT),
                              add(JADE, ACTOR_LEFT_POSITION, IDLESTATE)}),
            /* 15 */ tap({say("OUT20_JADE_02", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 16 */ autoStep({delBubble(), bg("CaveExit_Night"), del(JADE), add(TIA, ACTOR_LEFT_POSITION, IDLESTATE),
                              add(TJ, ACTOR_RIGHT_POSITION, BRISKFOGSTATE, MIRRORED, 2),
                              add(VGHAYSTACK, ACTOR_MIDDLE_POSITION, IDLESTATE)}),
            /* 17 */ tap({say("OUT20_V.G.HAYSTACK_01", WordBubbleCENTER, WORD_CENTER_POSITION, SMILESTATE)}),
            /* 18 */ tap({delBubble(), stopVoice(), narr("OUT20_NARRATOR_01", TXT_POS_CENTER_POSITION)}),
            /* 19 */ end({}, {backToTheMapAndTheCredits()}),
        });
    }
};

}  // namespace

void registerFinalScript(ScriptTable& table) { table.add(CutsceneID::TMazeOutroCS20, FinalScript::tmazeOutroCS20()); }

}  // namespace game::cutscript
