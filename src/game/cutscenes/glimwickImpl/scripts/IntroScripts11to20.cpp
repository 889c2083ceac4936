// The intros of levels 11 to 20 (ids 12 to 21): the heroes in capes, the
// vampire court (levels 13 and 15) and the jail with VGHaystack (levels 14, 17
// and 20). One line per step, numbered from 0; the voice stops and voices are
// added when the scripts are registered. In the jail an actor placed before
// the bars and the wall, or moved to depth 1, stands behind them.
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/scripts/Scripts.hpp"

namespace game::cutscript {

namespace {

// Holds ten more cutscenes as lists of steps, which the function at the end builds and adds to the
// table under their ids. Tap steps wait for a press and timed steps pass on by themselves, so what
// a step must do about the voice depends on the step before it: a press brings a stop along, a
// timed step does not. In the jail scenes the order of the adds matters as well, because it
// decides who stands behind the bars. Actors who leave are often only moved off screen, and not
// all of them are deleted afterwards.
struct IntroScripts11to20 : ScriptBuilder {
    // Goes where other actors have their state, so to the script the wall is an actor like the
    // rest, with a look of its own.
    static constexpr std::string_view BRICK = "brick";
    // Only the background of the jail scenes. The bars in front of the prisoners are the separate
    // actor JAIL, which is why level 20 can slide them away while the background stays.
    static constexpr std::string_view JAIL_CELL = "jailbars_top";

    static Script tmazeIntroCS11() {
        // The entrances are chained: TJ is placed off screen during Isabelle's first line and
        // slides in at the press, and Biobot does the same during TJ's. Each slide step first
        // drops the balloon, so nobody walks in under an old line. From step 6 on all three stand
        // still, and balloon follows balloon with no step between. Both heroes start in awe and
        // change state with their second lines.
        return script({
            /* 0 */ autoStep({bg("Intro11_top"), add(ISABELLE, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("IN11_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, AWESTATE),
                         add(TJ, OFFSCREENRIGHT, COOLSTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 4 */ tap({say("IN11_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, AWESTATE),
                         add(BIOBOT, OFFSCREENRIGHT, NOSTATE)}),
            /* 5 */ autoStep({delBubble(), move(BIOBOT, ACTOR_MIDDLE_POSITION)}),
            /* 6 */ tap({say("IN11_BIOBOT_01", WordBubbleCENTER, WORD_CENTER_POSITION, NOSTATE)}),
            /* 7 */ tap({say("IN11_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 8 */ tap({say("IN11_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 9 */ tap({say("IN11_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 10 */ tap({say("IN11_TJ_03", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 11 */ tap({say("IN11_BIOBOT_02", WordBubbleCENTER, WORD_CENTER_POSITION, NOSTATE)}),
            /* 12 */ end(),
        });
    }

    static Script tmazeIntroCS12() {
        // Steps 0 to 6 match level 11 except for the background and the keys, so a change to the
        // timing or order of that entrance probably belongs in both. After that Biobot has no
        // second line; he stays silent in the middle until the end.
        return script({
            /* 0 */ autoStep({bg("Intro12_top"), add(ISABELLE, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("IN12_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, AWESTATE),
                         add(TJ, OFFSCREENRIGHT, COOLSTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 4 */ tap({say("IN12_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, AWESTATE),
                         add(BIOBOT, OFFSCREENRIGHT, NOSTATE)}),
            /* 5 */ autoStep({delBubble(), move(BIOBOT, ACTOR_MIDDLE_POSITION)}),
            /* 6 */ tap({say("IN12_BIOBOT_01", WordBubbleCENTER, WORD_CENTER_POSITION, NOSTATE)}),
            /* 7 */ tap({say("IN12_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, ANNOYEDSTATE)}),
            /* 8 */ tap({say("IN12_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 9 */ tap({say("IN12_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, ANNOYEDSTATE)}),
            /* 10 */ tap({say("IN12_TJ_03", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 11 */ end(),
        });
    }

    // The vampire on the left is replaced twice while the queen's balloon and
    // voice go on; the next vampire's line stops her voice.
    static Script tmazeIntroCS13() {
        // The press on the queen's line in step 4 leads into step 5, where runsOn keeps her voice
        // and the missing delBubble keeps her balloon while the vampires change places. Step 6 is
        // then entered by the timer, not by a press, so no stop is added for it and it must call
        // stopVoice itself, or her line would run on into the next one. Steps 7 to 9 repeat this
        // with the third vampire. The ones replaced are only moved off screen, never deleted.
        return script({
            /* 0 */ autoStep({bg("Intro13_top"), add(VAMPTALL, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(VAMPTALL, ACTOR_VAMPLEFT_POSITION)}),
            /* 2 */ tap({say("IN13_VAMPTALL_01", WordBubbleCENTER, WORD_LEFT2_POSITION, IDLESTATE),
                         add(QUEENVAMP, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(QUEENVAMP, ACTOR_VAMPRIGHT_POSITION)}),
            /* 4 */ tap({say("IN13_QUEENVAMP_01", WordBubbleLOWERRIGHT, WORD_LOWERRIGHT2_POSITION, EXASPERATEDSTATE),
                         add(VAMPSPECS, OFFSCREENLEFT, IDLESTATE, MIRRORED)}),
            /* 5 */ autoStep({move(VAMPTALL, OFFSCREENLEFT), move(VAMPSPECS, ACTOR_VAMPLEFT_POSITION)}).runsOn(),
            /* 6 */ tap({stopVoice(), say("IN13_VAMPSPECS_01", WordBubbleCENTER, WORD_LEFT2_POSITION, IDLESTATE)}),
            /* 7 */ tap({say("IN13_QUEENVAMP_02", WordBubbleLOWERRIGHT, WORD_LOWERRIGHT2_POSITION, YELLSTATE),
                         add(VAMPSCAR, OFFSCREENLEFT, IDLESTATE, MIRRORED)}),
            /* 8 */ autoStep({move(VAMPSPECS, OFFSCREENLEFT), move(VAMPSCAR, ACTOR_VAMPLEFT_POSITION)}).runsOn(),
            /* 9 */ tap({stopVoice(), say("IN13_VAMPSCAR_01", WordBubbleCENTER, WORD_LEFT2_POSITION, IDLESTATE)}),
            /* 10 */ tap({say("IN13_QUEENVAMP_03", WordBubbleLOWERRIGHT, WORD_LOWERRIGHT2_POSITION, IDLESTATE)}),
            /* 11 */ end(),
        });
    }

    // Will and Tia are placed before the bars and the wall, so they stand
    // behind them; VGHaystack turns as he speaks, then leaves to the left.
    static Script tmazeIntroCS14() {
        // The order in step 0 is what puts the prisoners in jail: Will and Tia come before the
        // bars and the wall, VGHaystack after them, so he stands in front. Moving an add up or
        // down in that list changes who is behind bars. Step 3 drops his balloon before he walks
        // off, and the press that led to it has already stopped his voice, so Will's line in step
        // 4 needs no stop.
        return script({
            /* 0 */ autoStep({bg(JAIL_CELL), add(WILL, OFFSCREENRIGHT, COOLSTATE), add(TIA, OFFSCREENRIGHT, IDLESTATE),
                              add(JAIL, ACTOR_CENTERSCREEN_POSITION), add(WALL, ACTOR_CENTERSCREEN_POSITION, BRICK),
                              add(VGHAYSTACK, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(VGHAYSTACK, ACTOR_LEFT_POSITION), move(WILL, ACTOR_JAILRIGHT_POSITION),
                              move(TIA, ACTOR_JAILLEFT_POSITION)}),
            /* 2 */ tap({say("IN14_V.G.HAYSTACK_01", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, LAUGHSTATE),
                         mirror(VGHAYSTACK)}),
            /* 3 */ autoStep({delBubble(), move(VGHAYSTACK, OFFSCREENLEFT)}),
            /* 4 */ tap({say("IN14_WILL_01", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, COOLSTATE)}),
            /* 5 */ tap({say("IN14_TIA_01", WordBubbleLOWERRIGHT, WORD_LEFT4_POSITION, SCAREDSTATE)}),
            /* 6 */ tap({say("IN14_WILL_02", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, COOLSTATE)}),
            /* 7 */ tap({say("IN14_WILL_03", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, COOLSTATE)}),
            /* 8 */ tap({say("IN14_TIA_02", WordBubbleLOWERRIGHT, WORD_LEFT4_POSITION, SCAREDSTATE)}),
            /* 9 */ tap({say("IN14_WILL_04", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, COOLSTATE)}),
            /* 10 */ tap({say("IN14_WILL_05", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, COOLSTATE)}),
            /* 11 */ end(),
        });
    }

    // The queen is placed unmirrored and turned at once; VampTall leaves, VampScar comes.
    static Script tmazeIntroCS15() {
        // The mirror must come after the add, as it turns an actor already placed. Step 3 does
        // nothing but drop the balloon, which leaves a short pause before the queen speaks. Unlike
        // in level 13, step 5 takes her balloon away and is not marked runsOn, so her voice ends
        // at the press and step 6 needs no stopVoice.
        return script({
            /* 0 */ autoStep({bg("Intro13_top"), add(VAMPTALL, OFFSCREENLEFT, IDLESTATE),
                              add(QUEENVAMP, OFFSCREENRIGHT, IDLESTATE), mirror(QUEENVAMP)}),
            /* 1 */ autoStep({move(VAMPTALL, ACTOR_VAMPLEFT_POSITION), move(QUEENVAMP, ACTOR_VAMPRIGHT_POSITION)}),
            /* 2 */ tap({say("IN15_VAMPTALL_01", WordBubbleCENTER, WORD_LEFT2_POSITION, IDLESTATE)}),
            /* 3 */ autoStep({delBubble()}),
            /* 4 */ tap({say("IN15_QUEENVAMP_01", WordBubbleLOWERRIGHT, WORD_LOWERRIGHT2_POSITION, IDLESTATE),
                         add(VAMPSCAR, OFFSCREENLEFT, IDLESTATE, MIRRORED)}),
            /* 5 */ autoStep({delBubble(), move(VAMPTALL, OFFSCREENLEFT), move(VAMPSCAR, ACTOR_VAMPLEFT_POSITION)}),
            /* 6 */ tap({say("IN15_VAMPSCAR_01", WordBubbleCENTER, WORD_LEFT2_POSITION, IDLESTATE)}),
            /* 7 */ tap({say("IN15_QUEENVAMP_02", WordBubbleLOWERRIGHT, WORD_LOWERRIGHT2_POSITION, YELLSTATE)}),
            /* 8 */ end(),
        });
    }

    static Script tmazeIntroCS16() {
        // The chained entrance of level 11 with the cape states. The state is named anew at every
        // add and every line, so a new line here must name a cape state too if the actor is to
        // keep the one he came in with.
        return script({
            /* 0 */ autoStep({bg("Intro16_top"), add(ISABELLE, OFFSCREENLEFT, CAPEIDLESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("IN16_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEIDLESTATE),
                         add(TJ, OFFSCREENRIGHT, CAPEIDLESTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 4 */ tap({say("IN16_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE),
                         add(BIOBOT, OFFSCREENRIGHT, CAPESTATE)}),
            /* 5 */ autoStep({delBubble(), move(BIOBOT, ACTOR_MIDDLE_POSITION)}),
            /* 6 */ tap({say("IN16_BIOBOT_01", WordBubbleCENTER, WORD_CENTER_POSITION, CAPESTATE)}),
            /* 7 */ tap({say("IN16_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE)}),
            /* 8 */ end(),
        });
    }

    // Will behind the bars, Tia put there at depth 1, and the one balloon the
    // two prisoners speak together (Will is its speaker).
    static Script tmazeIntroCS17() {
        // Will is behind the bars because he is added before them. Tia comes only in step 8, long
        // after the bars, so the order cannot help her; the last argument of her add, depth 1,
        // puts her behind them. VGHaystack is added after the bars without a depth and stays in
        // front. In step 14 the scared state goes to Will, the speaker; Tia has been scared since
        // she was placed.
        return script({
            /* 0 */ autoStep({bg(JAIL_CELL), add(WILL, OFFSCREENRIGHT, COOLSTATE), add(JAIL, ACTOR_CENTERSCREEN_POSITION),
                              add(WALL, ACTOR_CENTERSCREEN_POSITION, BRICK)}),
            /* 1 */ autoStep({move(WILL, ACTOR_JAILRIGHT_POSITION)}),
            /* 2 */ tap({say("IN17_WILL_01", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, COOLSTATE),
                         add(VGHAYSTACK, OFFSCREENLEFT, IDLESTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(VGHAYSTACK, ACTOR_LEFT_POSITION)}),
            /* 4 */ tap({say("IN17_V.G.HAYSTACK_01", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, IDLESTATE)}),
            /* 5 */ tap({say("IN17_WILL_02", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, COOLSTATE)}),
            /* 6 */ tap({say("IN17_V.G.HAYSTACK_02", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, MATTEROFFACTSTATE)}),
            /* 7 */ tap({say("IN17_WILL_03", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, COOLSTATE)}),
            /* 8 */ tap({say("IN17_V.G.HAYSTACK_03", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, IDLESTATE),
                         add(TIA, OFFSCREENRIGHT, SCAREDSTATE, MIRRORED, 1)}),
            /* 9 */ autoStep({delBubble(), move(TIA, ACTOR_JAILLEFT_POSITION)}),
            /* 10 */ tap({say("IN17_TIA_01", WordBubbleLOWERRIGHT, WORD_LEFT4_POSITION, SCAREDSTATE)}),
            /* 11 */ tap({say("IN17_V.G.HAYSTACK_04", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, LAUGHSTATE)}),
            /* 12 */ tap({say("IN17_TIA_02", WordBubbleLOWERRIGHT, WORD_LEFT4_POSITION, SCAREDSTATE)}),
            /* 13 */ tap({say("IN17_V.G.HAYSTACK_05", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, IDLESTATE)}),
            /* 14 */ tap({say("IN17_TIA_AND_WILL_01", WordBubbleTWOPERSONSPEAKRIGHT, WORD_RIGHTLOW2_POSITION,
                              SCAREDSTATE)}),
            /* 15 */ tap({say("IN17_V.G.HAYSTACK_06", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, LAUGHSTATE)}),
            /* 16 */ end(),
        });
    }

    // All three placed at once; Biobot slides in under his first balloon.
    static Script tmazeIntroCS18() {
        // Step 1 brings in only Isabelle and TJ. Biobot stays off screen until step 3, a tap step
        // that shows his balloon and starts his slide together, so the balloon does not wait for
        // him to arrive. There is no delBubble in the whole script, since from step 2 on every
        // step up to the end brings a balloon of its own.
        return script({
            /* 0 */ autoStep({bg("Intro18_top"), add(ISABELLE, OFFSCREENLEFT, CAPEIDLESTATE),
                              add(TJ, OFFSCREENRIGHT, CAPEIDLESTATE, MIRRORED), add(BIOBOT, OFFSCREENRIGHT, CAPESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION), move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 2 */ tap({say("IN18_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEIDLESTATE)}),
            /* 3 */ tap({say("IN18_BIOBOT_01", WordBubbleCENTER, WORD_CENTER_POSITION, CAPESTATE),
                         move(BIOBOT, ACTOR_MIDDLE_POSITION)}),
            /* 4 */ tap({say("IN18_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE)}),
            /* 5 */ tap({say("IN18_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEIDLESTATE)}),
            /* 6 */ tap({say("IN18_BIOBOT_02", WordBubbleCENTER, WORD_CENTER_POSITION, CAPESTATE)}),
            /* 7 */ tap({say("IN18_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE)}),
            /* 8 */ tap({say("IN18_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEIDLESTATE)}),
            /* 9 */ end(),
        });
    }

    // Every entrance in two timed steps.
    static Script tmazeIntroCS19() {
        // Nobody is placed under a balloon here: steps 3 and 8 drop the balloon and place the
        // newcomer, and steps 4 and 9 slide him in. That costs one timed step more per entrance
        // than in level 16. The background is the one of level 18, so a new picture under that
        // name changes both.
        return script({
            /* 0 */ autoStep({bg("Intro18_top"), add(ISABELLE, OFFSCREENLEFT, CAPESCAREDSTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("IN19_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, CAPESCAREDSTATE)}),
            /* 3 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, CAPEIDLESTATE, MIRRORED)}),
            /* 4 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 5 */ tap({say("IN19_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE)}),
            /* 6 */ tap({say("IN19_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, CAPEIDLESTATE)}),
            /* 7 */ tap({say("IN19_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE)}),
            /* 8 */ autoStep({delBubble(), add(BIOBOT, OFFSCREENRIGHT, CAPESTATE)}),
            /* 9 */ autoStep({move(BIOBOT, ACTOR_MIDDLE_POSITION)}),
            /* 10 */ tap({say("IN19_BIOBOT_01", WordBubbleCENTER, WORD_CENTER_POSITION, CAPESTATE)}),
            /* 11 */ tap({say("IN19_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, CAPESCAREDSTATE)}),
            /* 12 */ tap({say("IN19_TJ_03", WordBubbleRIGHT, WORD_RIGHT_POSITION, CAPEIDLESTATE)}),
            /* 13 */ end(),
        });
    }

    // The jail is opened: the wall goes, the bars slide away, VGHaystack
    // leaves, and the heroes take the prisoners' places.
    static Script tmazeIntroCS20() {
        // Tia and Will come after the bars, so their adds need depth 1. The press on step 9 leads
        // to step 10, which drops the balloon but lets the voice run on; the timed step 11 must
        // therefore stop it itself as the wall goes. The bars and VGHaystack are deleted in step
        // 13, after the slides of steps 11 and 12, and Tia in step 23, after leaving in step 15;
        // deleted sooner, they would vanish in full view. Steps 17, 19 and 21 only drop a balloon,
        // for a pause between speakers.
        return script({
            /* 0 */ autoStep({bg(JAIL_CELL), add(JAIL, ACTOR_CENTERSCREEN_POSITION),
                              add(WALL, ACTOR_CENTERSCREEN_POSITION, BRICK), add(VGHAYSTACK, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(VGHAYSTACK, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("IN20_V.G.HAYSTACK_01", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, IDLESTATE),
                         mirror(VGHAYSTACK), add(TIA, OFFSCREENRIGHT, IDLESTATE, MIRRORED, 1)}),
            /* 3 */ autoStep({delBubble(), move(TIA, ACTOR_JAILRIGHT_POSITION)}),
            /* 4 */ tap({say("IN20_TIA_01", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, IDLESTATE)}),
            /* 5 */ tap({say("IN20_V.G.HAYSTACK_02", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, MATTEROFFACTSTATE),
                         add(WILL, OFFSCREENRIGHT, IDLESTATE, MIRRORED, 1)}),
            /* 6 */ autoStep({delBubble(), move(TIA, ACTOR_JAILLEFT_POSITION), move(WILL, ACTOR_JAILRIGHT_POSITION)}),
            /* 7 */ tap({say("IN20_WILL_01", WordBubbleDOWN, WORD_RIGHTLOW2_POSITION, IDLESTATE)}),
            /* 8 */ tap({say("IN20_V.G.HAYSTACK_03", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, LAUGHSTATE)}),
            /* 9 */ tap({say("IN20_V.G.HAYSTACK_04", WordBubbleCENTER, WORD_LOWERRIGHT_POSITION, MATTEROFFACTSTATE),
                         add(ISABELLE, OFFSCREENLEFT, CAPEAMAZEDSTATE)}),
            /* 10 */ autoStep({delBubble()}).runsOn(),
            /* 11 */ autoStep({stopVoice(), del(WALL), move(JAIL, OFFSCREENRIGHT)}),
            /* 12 */ autoStep({move(VGHAYSTACK, OFFSCREENRIGHT), move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 13 */ tap({say("IN20_ISABELLE_01", WordBubbleDOWN, WORD_LEFTLOW_POSITION, CAPEAMAZEDSTATE), del(VGHAYSTACK),
                          del(JAIL)}),
            /* 14 */ tap({say("IN20_WILL_02", WordBubbleDOWN, WORD_RIGHTLOW_POSITION, COOLSTATE),
                          add(TJ, OFFSCREENLEFT, IDLESTATE, MIRRORED)}),
            /* 15 */ autoStep({delBubble(), move(ISABELLE, ACTOR_MIDDLE_POSITION), move(TIA, OFFSCREENRIGHT),
                               move(TJ, ACTOR_LEFT_POSITION)}),
            /* 16 */ tap({say("IN20_TJ_01", WordBubbleDOWN, WORD_LEFTLOW_POSITION, CAPEIDLESTATE)}),
            /* 17 */ autoStep({delBubble()}),
            /* 18 */ tap({say("IN20_ISABELLE_02", WordBubbleDOWN, WORD_CENTERLOW_POSITION, CAPEAMAZEDSTATE)}),
            /* 19 */ autoStep({delBubble()}),
            /* 20 */ tap({say("IN20_TJ_02", WordBubbleDOWN, WORD_LEFTLOW_POSITION, CAPEIDLESTATE)}),
            /* 21 */ autoStep({delBubble()}),
            /* 22 */ tap({say("IN20_ISABELLE_03", WordBubbleDOWN, WORD_CENTERLOW_POSITION, CAPEAMAZEDSTATE),
                          add(BIOBOT, OFFSCREENLEFT, CAPESTATE)}),
            /* 23 */ autoStep({delBubble(), del(TIA), move(BIOBOT, ACTOR_MIDDLE_POSITION), move(ISABELLE, ACTOR_RIGHT_POSITION),
                               move(WILL, OFFSCREENRIGHT), mirror(ISABELLE)}),
            /* 24 */ tap({say("IN20_BIOBOT_01", WordBubbleCENTER, WORD_CENTER_POSITION, CAPESTATE)}),
            /* 25 */ end(),
        });
    }
};

}  // namespace

// Builds all ten lists when called, long before any of them plays. A level whose line is missing
// here would get the default script, so the mistake would show only as the wrong scene.
void registerIntroScripts11to20(ScriptTable& table) {
    using S = IntroScripts11to20;
    // The count of ids goes on from the first ten: level 11 has id 12, and level 20 has id 21.
    table.add(CutsceneID::TMazeIntroCS11, S::tmazeIntroCS11());
    table.add(CutsceneID::TMazeIntroCS12, S::tmazeIntroCS12());
    table.add(CutsceneID::TMazeIntroCS13, S::tmazeIntroCS13());
    table.add(CutsceneID::TMazeIntroCS14, S::tmazeIntroCS14());
    table.add(CutsceneID::TMazeIntroCS15, S::tmazeIntroCS15());
    table.add(CutsceneID::TMazeIntroCS16, S::tmazeIntroCS16());
    table.add(CutsceneID::TMazeIntroCS17, S::tmazeIntroCS17());
    table.add(CutsceneID::TMazeIntroCS18, S::tmazeIntroCS18());
    table.add(CutsceneID::TMazeIntroCS19, S::tmazeIntroCS19());
    // This is the scene before level 20. The final cutscene has the same number in its name but is
    // the outro, with id 41, and is registered on its own.
    table.add(CutsceneID::TMazeIntroCS20, S::tmazeIntroCS20());
}

}  // namespace game::cutscript
