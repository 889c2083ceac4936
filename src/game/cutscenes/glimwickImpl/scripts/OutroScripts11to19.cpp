// The outros of levels 11 to 19 (ids 32 to 40): conversations of Isabelle
// and TJ, and in outro 18 a narrated cut to the vampire queen's court. One
// line per step, numbered from 0; the voice stops and voices are added when
// the scripts are registered, so only outro 18's steps that keep a voice
// running over a slide say so (runsOn) and stop it themselves after.
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/scripts/Scripts.hpp"

namespace game::cutscript {

namespace {

// Builds outros 11 to 19 as step lists and puts them into the script table under their ids. The
// usual course is that one hero slides in and speaks, the other is added off stage, slides in, and
// the two then answer each other until end(). Position, pose and facing carry over between steps,
// so changing an entry also changes the lines after it that name no pose. Balloons are cleared
// before a slide or a cut, and a line that follows another directly needs no clearing; outro 18
// leaves two balloons up on purpose.
struct OutroScripts11to19 : ScriptBuilder {
    // TJ comes in unmirrored at depth 1, behind Isabelle.
    static Script tmazeOutroCS11() {
        // TJ is placed after Isabelle and would by order be drawn over her; depth 1 puts him
        // behind. UNMIRRORED is written out only because the depth comes after the facing in the
        // argument list and cannot be given without it.
        return script({
            /* 0 */ autoStep({bg("Outro11_top"), add(ISABELLE, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT11_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 3 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, COOLSTATE, UNMIRRORED, 1)}),
            /* 4 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("OUT11_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 6 */ tap({say("OUT11_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 7 */ end(),
        });
    }

    // Isabelle slides in with ACTIONSTATE and changes to IDLESTATE when she first speaks in step
    // 5, so the entry pose shows only during the slide. ANNOYEDSTATE comes with her last line and
    // stays until the end.
    static Script tmazeOutroCS12() {
        return script({
            /* 0 */ autoStep({bg("Outro12_top"), add(TJ, OFFSCREENRIGHT, COOLSTATE, MIRRORED)}),
            /* 1 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 2 */ tap({say("OUT12_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 3 */ autoStep({delBubble(), add(ISABELLE, OFFSCREENLEFT, ACTIONSTATE)}),
            /* 4 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 5 */ tap({say("OUT12_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 6 */ tap({say("OUT12_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 7 */ tap({say("OUT12_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 8 */ tap({say("OUT12_TJ_03", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 9 */ tap({say("OUT12_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, ANNOYEDSTATE)}),
            /* 10 */ end(),
        });
    }

    // TJ's two lines name no pose, so the IDLESTATE from step 3 holds throughout, and a new pose
    // for him need be set only there. Isabelle turns annoyed in step 6 and stays so while TJ
    // answers in step 7.
    static Script tmazeOutroCS13() {
        return script({
            /* 0 */ autoStep({bg("Outro13_top"), add(ISABELLE, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT13_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 3 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("OUT13_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 6 */ tap({say("OUT13_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, ANNOYEDSTATE)}),
            /* 7 */ tap({say("OUT13_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 8 */ tap({say("OUT13_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, ANNOYEDSTATE)}),
            /* 9 */ end(),
        });
    }

    // Ten lines; Isabelle speaks twice in a row at steps 10 and 11.
    static Script tmazeOutroCS14() {
        // The number in a line key counts per speaker, not per step: step 11 is Isabelle's fifth
        // line and step 12 is TJ's fourth. Steps 10 and 11 use the same balloon and place, so only
        // the text shows that a new line has begun, and each waits for its own tap.
        return script({
            /* 0 */ autoStep({bg("Outro14_top"), add(ISABELLE, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT14_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 3 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("OUT14_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 6 */ tap({say("OUT14_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 7 */ tap({say("OUT14_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 8 */ tap({say("OUT14_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 9 */ tap({say("OUT14_TJ_03", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 10 */ tap({say("OUT14_ISABELLE_04", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 11 */ tap({say("OUT14_ISABELLE_05", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 12 */ tap({say("OUT14_TJ_04", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 13 */ tap({say("OUT14_ISABELLE_06", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 14 */ end(),
        });
    }

    // TJ first; Isabelle enters mirrored from the left.
    static Script tmazeOutroCS15() {
        // Isabelle slides in with IDLESTATE and takes CAPESTATE with her first line in step 5, so
        // the cape pose appears when she speaks and not when she enters. Her later lines repeat
        // it, so a different pose must be changed in three lines.
        return script({
            /* 0 */ autoStep({bg("Outro15_top"), add(TJ, OFFSCREENRIGHT, COOLSTATE, MIRRORED)}),
            /* 1 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 2 */ tap({say("OUT15_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 3 */ autoStep({delBubble(), add(ISABELLE, OFFSCREENLEFT, IDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 5 */ tap({say("OUT15_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, CAPESTATE)}),
            /* 6 */ tap({say("OUT15_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 7 */ tap({say("OUT15_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, CAPESTATE)}),
            /* 8 */ tap({say("OUT15_TJ_03", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 9 */ tap({say("OUT15_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, CAPESTATE)}),
            /* 10 */ end(),
        });
    }

    // TJ first and unmirrored; Isabelle enters mirrored from the left.
    static Script tmazeOutroCS16() {
        // Both heroes enter in the pose they speak in, so nothing changes when a line starts. The
        // pose is repeated with each line: to replace TJ's, change step 0 and steps 2, 6 and 8
        // together, or he will switch in the middle of the talk.
        return script({
            /* 0 */ autoStep({bg("Outro16_top"), add(TJ, OFFSCREENRIGHT, BRISKFOGSTATE)}),
            /* 1 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 2 */ tap({say("OUT16_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, BRISKFOGSTATE)}),
            /* 3 */ autoStep({delBubble(), add(ISABELLE, OFFSCREENLEFT, CAPEIDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 5 */ tap({say("OUT16_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEIDLESTATE)}),
            /* 6 */ tap({say("OUT16_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, BRISKFOGSTATE)}),
            /* 7 */ tap({say("OUT16_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEIDLESTATE)}),
            /* 8 */ tap({say("OUT16_TJ_03", WordBubbleRIGHT, WORD_RIGHT_POSITION, BRISKFOGSTATE)}),
            /* 9 */ end(),
        });
    }

    // TJ's pose is given only on entry in step 3 and carries through his lines in steps 5 and 7.
    // Isabelle's is named again with each line, so hers has to be changed in step 0 and in steps
    // 2, 6 and 8.
    static Script tmazeOutroCS17() {
        return script({
            /* 0 */ autoStep({bg("Outro17_top"), add(ISABELLE, OFFSCREENLEFT, CAPEMAPSTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT17_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEMAPSTATE)}),
            /* 3 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, CAPEIDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("OUT17_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 6 */ tap({say("OUT17_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEMAPSTATE)}),
            /* 7 */ tap({say("OUT17_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 8 */ tap({say("OUT17_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEMAPSTATE)}),
            /* 9 */ end(),
        });
    }

    // The heroes, a narrated cut to the queen's court, and four newcomers; twice
    // a voice and its balloon go on while the cast slides, and the next line
    // stops it 20 ms later.
    static Script tmazeOutroCS18() {
        // The queen is added unmirrored, so the mirror() after it in step 6 turns her. The cast
        // then shifts to the right: in step 12 VAMPTALL takes the middle and Will the left, in
        // step 15 VAMPTALL leaves, Will takes the middle and Tia the left. That is why Will's
        // balloon is at LEFTLOW in step 13 and at CENTERLOW in step 18. Without runsOn()
        // registration would stop the voice as the slide starts. stopVoice() stands before say()
        // in steps 13 and 16, so that it ends the old voice and not the new one.
        return script({
            /* 0 */ autoStep({bg("Outro18_top"), add(ISABELLE, OFFSCREENLEFT, CAPEIDLESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT18_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEIDLESTATE)}),
            /* 3 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, CAPEIDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("OUT18_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE)}),
            /* 6 */ tap({delBubble(), bg("Intro13_top"), del(TJ), del(ISABELLE), narr("OUT18_NARRATOR_01"),
                         add(QUEENVAMP, OFFSCREENRIGHT, IDLESTATE), mirror(QUEENVAMP)}),
            /* 7 */ autoStep({delText(), move(QUEENVAMP, ACTOR_RIGHT_POSITION)}),
            /* 8 */ tap({say("OUT18_QUEENVAMP_01", WordBubbleLOWERRIGHT, WORD_LOWERRIGHT2_POSITION, IDLESTATE)}),
            /* 9 */ autoStep({delBubble(), add(VAMPTALL, OFFSCREENLEFT, IDLESTATE, MIRRORED)}),
            /* 10 */ autoStep({move(VAMPTALL, ACTOR_VAMPLEFT_POSITION)}),
            /* 11 */ tap({say("OUT18_VAMPTALL_01", WordBubbleCENTER, WORD_LEFT2_POSITION, IDLESTATE),
                          add(WILL, OFFSCREENLEFT, COOLSTATE, MIRRORED)}),
            /* 12 */ autoStep({move(VAMPTALL, ACTOR_MIDDLE_POSITION), move(WILL, ACTOR_LEFT_POSITION)}).runsOn(),
            /* 13 */ tap({stopVoice(), say("OUT18_WILL_01", WordBubbleDOWN, WORD_LEFTLOW_POSITION, COOLSTATE)}),
            /* 14 */ tap({say("OUT18_QUEENVAMP_02", WordBubbleDOWN, WORD_RIGHTLOW_POSITION, EXASPERATEDSTATE),
                          add(TIA, OFFSCREENLEFT, IDLESTATE, MIRRORED)}),
            /* 15 */ autoStep({move(VAMPTALL, OFFSCREENRIGHT), move(WILL, ACTOR_MIDDLE_POSITION),
                               move(TIA, ACTOR_LEFT_POSITION)}).runsOn(),
            /* 16 */ tap({stopVoice(), say("OUT18_TIA_01", WordBubbleDOWN, WORD_LEFTLOW_POSITION, SCAREDSTATE)}),
            /* 17 */ tap({say("OUT18_QUEENVAMP_03", WordBubbleDOWN, WORD_RIGHTLOW_POSITION, EVILSTATE)}),
            /* 18 */ tap({say("OUT18_WILL_02", WordBubbleDOWN, WORD_CENTERLOW_POSITION, COOLSTATE)}),
            /* 19 */ tap({say("OUT18_QUEENVAMP_04", WordBubbleDOWN, WORD_RIGHTLOW_POSITION, EVILSTATE)}),
            /* 20 */ end(),
        });
    }

    // Over an intro's background; TJ enters unmirrored from the right.
    static Script tmazeOutroCS19() {
        // Unlike in outro 11, TJ gets no depth, so being placed after Isabelle he would be drawn
        // in front where they overlap. Isabelle has the first and last of the seven lines, and
        // both heroes keep their entry pose throughout.
        return script({
            /* 0 */ autoStep({bg("Intro18_top"), add(ISABELLE, OFFSCREENLEFT, CAPEPAPERSTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("OUT19_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEPAPERSTATE)}),
            /* 3 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, CAPEIDLESTATE)}),
            /* 4 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("OUT19_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE)}),
            /* 6 */ tap({say("OUT19_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEPAPERSTATE)}),
            /* 7 */ tap({say("OUT19_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE)}),
            /* 8 */ tap({say("OUT19_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEPAPERSTATE)}),
            /* 9 */ tap({say("OUT19_TJ_03", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE)}),
            /* 10 */ tap({say("OUT19_ISABELLE_04", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEPAPERSTATE)}),
            /* 11 */ end(),
        });
    }
};

}  // namespace

// Calls each builder once and passes the finished script straight on. A new outro needs both its
// builder above and a line here, since a builder that is not added never reaches the table.
void registerOutroScripts11to19(ScriptTable& table) {
    using S = OutroScripts11to19;
    // The ids go on from the first ten by the same rule, level plus 21: outro 11 gets 32 and outro
    // 19 gets 40.
    table.add(CutsceneID::TMazeOutroCS11, S::tmazeOutroCS11());
    table.add(CutsceneID::TMazeOutroCS12, S::tmazeOutroCS12());
    table.add(CutsceneID::TMazeOutroCS13, S::tmazeOutroCS13());
    table.add(CutsceneID::TMazeOutroCS14, S::tmazeOutroCS14());
    table.add(CutsceneID::TMazeOutroCS15, S::tmazeOutroCS15());
    table.add(CutsceneID::TMazeOutroCS16, S::tmazeOutroCS16());
    table.add(CutsceneID::TMazeOutroCS17, S::tmazeOutroCS17());
    // The one script here whose steps use runsOn(), so a change in how registration adds voice
    // stops should be tried on this outro as well as on a plain one.
    table.add(CutsceneID::TMazeOutroCS18, S::tmazeOutroCS18());
    table.add(CutsceneID::TMazeOutroCS19, S::tmazeOutroCS19());
}

}  // namespace game::cutscript
