// The intros of levels 1 to 10 (ids 2 to 11), played as the player leaves the
// map for the level. One line per step, numbered from 0. Each step entered by
// a tap stops the voice first and every balloon or narrator box starts the
// voice of its key: both are added when the scripts are registered, so only
// the steps that keep the voice running say so (runsOn).
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/scripts/Scripts.hpp"

namespace game::cutscript {

namespace {

// Holds the cutscenes of ten levels as plain data: a method returns a finished list of steps, and
// the function at the end calls all ten and adds the results to the table under their ids. When a
// list plays, a tap step holds until a press and an autoStep passes on by itself. Most entrances
// place an actor off screen and then move it to its spot. An actor's spot and the place of its
// balloon are separate arguments, so whoever moves an actor must also change the places of its
// later balloons.
struct IntroScripts01to10 : ScriptBuilder {
    // Step 0 of level 1 starts the loop and step 3 stops it by this same name. The voice stops
    // that come with the presses in between concern the voice line only, so the loop needs a stop
    // of its own.
    static constexpr std::string_view SUPERNATURAL = "SFX_SUPERNATURAL";

    // Level 1: three narrator boxes over looping music, then the two heroes;
    // TJ walks in under Isabelle's first balloon.
    static Script tmazeIntroCS01() {
        // Step 3 takes the narrator's text away before the first balloon comes. Step 6 has no
        // delBubble, so Isabelle's balloon stays up while TJ slides in, until his own line in step
        // 7; her voice does not, because the press on step 5 leads into step 6 and that step is
        // not marked runsOn.
        return script({
            /* 0 */ tap({loopSound(SUPERNATURAL), bg("Outro20_top"), narr("IN01_NARRATOR_01")}),
            /* 1 */ tap({narr("IN01_NARRATOR_02")}),
            /* 2 */ tap({narr("IN01_NARRATOR_03")}),
            /* 3 */ autoStep({stopSound(SUPERNATURAL), delText(), add(ISABELLE, OFFSCREENLEFT, IDLESTATE)}),
            /* 4 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 5 */ tap({say("IN01_ISABELLA_01", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE),
                         add(TJ, OFFSCREENRIGHT, COOLSTATE, MIRRORED)}),
            /* 6 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 7 */ tap({say("IN01_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 8 */ tap({say("IN01_ISABELLA_02", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 9 */ tap({say("IN01_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 10 */ tap({say("IN01_ISABELLA_03", WordBubbleLEFT, WORD_LEFT_POSITION)}),
            /* 11 */ tap({say("IN01_TJ_03", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 12 */ end(),
        });
    }

    // Level 2: Isabelle turns idle while Biobot speaks; he is taken off before her last line.
    static Script tmazeIntroCS02() {
        // TJ is placed off screen during the tap of step 2, so step 3 can slide him in at once;
        // Biobot is placed and slid within step 5 alone. Steps 8 to 10 only change speakers and
        // need no delBubble. Step 11 does need one, or Biobot's balloon would still hang there
        // after he is gone.
        return script({
            /* 0 */ autoStep({bg("Intro02_top"), add(ISABELLE, OFFSCREENLEFT, SCAREDSTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("IN02_ISABELLA_01", WordBubbleLEFT, WORD_LEFT_POSITION),
                         add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 4 */ tap({say("IN02_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 5 */ autoStep({delBubble(), add(BIOBOT, OFFSCREENRIGHT, BIOBOTSTATE), move(BIOBOT, ACTOR_MIDDLE_POSITION)}),
            /* 6 */ tap({say("IN02_BIOBOT_01", WordBubbleCENTER, WORD_CENTER_POSITION, BIOBOTSTATE),
                         pose(ISABELLE, IDLESTATE)}),
            /* 7 */ tap({say("IN02_BIOBOT_02", WordBubbleCENTER, WORD_CENTER_POSITION, BIOBOTSTATE),
                         pose(ISABELLE, IDLESTATE)}),
            /* 8 */ tap({say("IN02_ISABELLA_02", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 9 */ tap({say("IN02_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 10 */ tap({say("IN02_BIOBOT_03", WordBubbleCENTER, WORD_CENTER_POSITION, IDLESTATE)}),
            /* 11 */ autoStep({delBubble(), del(BIOBOT)}),
            /* 12 */ tap({say("IN02_ISABELLA_03", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 13 */ end(),
        });
    }

    // Level 3: entrances placed and slid in one timed step; Isabelle comes from
    // the right and TJ steps aside to the middle; ten low balloons alternate.
    static Script tmazeIntroCS03() {
        // Balloon places follow the actors: TJ's first low balloon is at the right, where he
        // stands, but after step 5 has moved him his balloons are at the centre and the right one
        // is Isabelle's. Both moves share step 5, so he leaves the right spot while she comes to
        // it. She was placed off screen in step 4, under Biobot's balloon.
        return script({
            /* 0 */ autoStep({bg("Intro03_top"), add(BIOBOT, OFFSCREENLEFT, NOSTATE), move(BIOBOT, ACTOR_LEFT_POSITION)}),
            /* 1 */ tap({say("IN03_BIOBOT_01", WordBubbleCENTER, WORD_LEFT3_POSITION, BIOBOTSTATE)}),
            /* 2 */ autoStep({delBubble(), add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED), move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 3 */ tap({say("IN03_TJ_01", WordBubbleDOWN, WORD_RIGHTLOW_POSITION)}),
            /* 4 */ tap({say("IN03_BIOBOT_02", WordBubbleCENTER, WORD_LEFT3_POSITION, ANGRYSTATE),
                         add(ISABELLE, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 5 */ autoStep({delBubble(), move(TJ, ACTOR_MIDDLE_POSITION), move(ISABELLE, ACTOR_RIGHT_POSITION)}),
            /* 6 */ tap({say("IN03_ISABELLE_01", WordBubbleDOWN, WORD_RIGHTLOW_POSITION)}),
            /* 7 */ tap({say("IN03_TJ_02", WordBubbleDOWN, WORD_CENTERLOW_POSITION)}),
            /* 8 */ tap({say("IN03_ISABELLE_02", WordBubbleDOWN, WORD_RIGHTLOW_POSITION)}),
            /* 9 */ tap({say("IN03_TJ_03", WordBubbleDOWN, WORD_CENTERLOW_POSITION, COOLSTATE)}),
            /* 10 */ tap({say("IN03_ISABELLE_03", WordBubbleDOWN, WORD_RIGHTLOW_POSITION)}),
            /* 11 */ tap({say("IN03_TJ_04", WordBubbleDOWN, WORD_CENTERLOW_POSITION, COOLSTATE)}),
            /* 12 */ tap({say("IN03_ISABELLE_04", WordBubbleDOWN, WORD_RIGHTLOW_POSITION)}),
            /* 13 */ tap({say("IN03_TJ_05", WordBubbleDOWN, WORD_CENTERLOW_POSITION, COOLSTATE)}),
            /* 14 */ tap({say("IN03_ISABELLE_05", WordBubbleDOWN, WORD_RIGHTLOW_POSITION)}),
            /* 15 */ end(),
        });
    }

    // Level 4: Biobot's ring, then three cuts between the workshop and Jade's
    // place. A background shown again comes back on top of everything, so each
    // cut first takes the other place's cast away.
    static Script tmazeIntroCS04() {
        // The cuts are steps 4, 6 and 8. In each the background comes before the adds, or it would
        // cover the actors just placed. Step 6 puts Biobot and Isabelle straight back where they
        // had stood, without a new entrance. Isabelle's first slide is in step 3, a tap step, so
        // she walks in while Biobot's balloon is up. The ring in step 2 uses a key of the final
        // cutscene, so a change to that line shows in both.
        return script({
            /* 0 */ autoStep({bg("Intro_top"), add(BIOBOT, OFFSCREENRIGHT, NOSTATE, MIRRORED)}),
            /* 1 */ autoStep({move(BIOBOT, ACTOR_RIGHT_POSITION), add(ISABELLE, OFFSCREENLEFT, IDLESTATE)}),
            /* 2 */ tap({say("OUT20_BIOBOT_RING", WordBubbleCENTER, WORD_RIGHT2_POSITION, BIOBOTSTATE)}),
            /* 3 */ tap({say("IN04_BIOBOT_01", WordBubbleCENTER, WORD_RIGHT2_POSITION, BIOBOTSTATE),
                         move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 4 */ autoStep({delBubble(), bg("Intro01_top"), del(BIOBOT), del(ISABELLE),
                              add(JADE, ACTOR_MIDDLE_POSITION, IDLESTATE)}),
            /* 5 */ tap({say("IN04_JADE_01", WordBubbleDOWN, WORD_CENTERLOW_POSITION)}),
            /* 6 */ autoStep({delBubble(), bg("Intro_top"), del(JADE), add(BIOBOT, ACTOR_RIGHT_POSITION, IDLESTATE),
                              add(ISABELLE, ACTOR_LEFT_POSITION, IDLESTATE)}),
            /* 7 */ tap({say("IN04_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 8 */ autoStep({delBubble(), bg("Intro01_top"), del(BIOBOT), del(ISABELLE), add(JADE, ACTOR_MIDDLE_POSITION)}),
            /* 9 */ tap({say("IN04_JADE_02", WordBubbleDOWN, WORD_CENTERLOW_POSITION)}),
            /* 10 */ end(),
        });
    }

    // Levels 5 and 6: the plain two-speaker form, TJ first.
    static Script tmazeIntroCS05() {
        // The press on step 2 leads to step 3, which stops TJ's voice, drops his balloon and
        // places Isabelle off screen; step 4 slides her in and step 5 gives her the word. Three
        // presses, on steps 2, 5 and 6, bring the scene to its end.
        return script({
            /* 0 */ autoStep({bg("Intro05_top"), add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 1 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 2 */ tap({say("IN05_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 3 */ autoStep({delBubble(), add(ISABELLE, OFFSCREENLEFT, IDLESTATE)}),
            /* 4 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 5 */ tap({say("IN05_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION)}),
            /* 6 */ tap({say("IN05_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 7 */ end(),
        });
    }

    static Script tmazeIntroCS06() {
        // Step for step the same as level 5; only the background, the line keys and Isabelle's
        // scared state differ. Level 7 shows this background too, so a new picture under that name
        // changes both levels.
        return script({
            /* 0 */ autoStep({bg("Intro06_top"), add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 1 */ autoStep({move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 2 */ tap({say("IN06_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION)}),
            /* 3 */ autoStep({delBubble(), add(ISABELLE, OFFSCREENLEFT, SCAREDSTATE)}),
            /* 4 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 5 */ tap({say("IN06_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, SCAREDSTATE)}),
            /* 6 */ tap({say("IN06_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 7 */ end(),
        });
    }

    // Level 7: sides swapped, Isabelle on the right; her second line goes on in
    // a continuation balloon under the same voice.
    static Script tmazeIntroCS07() {
        // The mark belongs on the step that is entered, not on the one that starts the voice: the
        // press on step 5 leads into step 6, which would otherwise stop the line begun in step 5.
        // Step 6 keeps the balloon's shape, place and state, so only the text changes. Step 7 is
        // unmarked, so the press that leads to it stops the voice as usual.
        return script({
            /* 0 */ autoStep({bg("Intro06_top"), add(ISABELLE, OFFSCREENRIGHT, ACTIONSTATE, MIRRORED)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_RIGHT_POSITION)}),
            /* 2 */ tap({say("IN07_ISABELLE_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, ACTIONSTATE),
                         add(TJ, OFFSCREENLEFT, COOLSTATE)}),
            /* 3 */ autoStep({delBubble(), move(TJ, ACTOR_LEFT_POSITION)}),
            /* 4 */ tap({say("IN07_TJ_01", WordBubbleLEFT, WORD_LEFT_POSITION, COOLSTATE)}),
            /* 5 */ tap({say("IN07_ISABELLE_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, SCAREDSTATE)}),
            /* 6 */ tap({say("IN07_ISABELLE_02a", WordBubbleRIGHT, WORD_RIGHT_POSITION, SCAREDSTATE)}).runsOn(),
            /* 7 */ tap({say("IN07_TJ_02", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 8 */ end(),
        });
    }

    // Level 8: Biobot fades in at the middle without sliding.
    static Script tmazeIntroCS08() {
        // Biobot is added right at his spot, with no move after it, and has the timed step 5 to
        // himself before his balloon comes. Step 6 also turns Isabelle from annoyed to idle, which
        // needs a pose of its own because the line is Biobot's.
        return script({
            /* 0 */ autoStep({bg("Intro08_top"), add(ISABELLE, OFFSCREENLEFT, ANNOYEDSTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("IN08_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, ANNOYEDSTATE),
                         add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 4 */ tap({say("IN08_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 5 */ autoStep({delBubble(), add(BIOBOT, ACTOR_MIDDLE_POSITION, NOSTATE)}),
            /* 6 */ tap({say("IN08_BIOBOT_01", WordBubbleCENTER, WORD_CENTER_POSITION, BIOBOTSTATE),
                         pose(ISABELLE, IDLESTATE)}),
            /* 7 */ tap({say("IN08_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 8 */ end(),
        });
    }

    static Script tmazeIntroCS09() {
        // TJ waits off screen from step 2, so the press there goes straight into his slide, with
        // the balloon taken away first. Once both stand in place, from step 4 on, the lines just
        // take turns, one press each and no timed step between them.
        return script({
            /* 0 */ autoStep({bg("Intro09_top"), add(ISABELLE, OFFSCREENLEFT, IDLESTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("IN09_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE),
                         add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 4 */ tap({say("IN09_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 5 */ tap({say("IN09_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 6 */ tap({say("IN09_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 7 */ tap({say("IN09_ISABELLE_03", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 8 */ end(),
        });
    }

    // Level 10: TJ's second line goes on in a continuation balloon under the same voice.
    static Script tmazeIntroCS10() {
        // Here too runsOn sits on the second balloon, step 7: it is entered by the press on step
        // 6, and the voice begun there must outlast that press. Both balloons share shape, place
        // and state, so they read as one line.
        return script({
            /* 0 */ autoStep({bg("Intro10_top"), add(ISABELLE, OFFSCREENLEFT, SCAREDSTATE)}),
            /* 1 */ autoStep({move(ISABELLE, ACTOR_LEFT_POSITION)}),
            /* 2 */ tap({say("IN10_ISABELLE_01", WordBubbleLEFT, WORD_LEFT_POSITION, SCAREDSTATE),
                         add(TJ, OFFSCREENRIGHT, IDLESTATE, MIRRORED)}),
            /* 3 */ autoStep({delBubble(), move(TJ, ACTOR_RIGHT_POSITION)}),
            /* 4 */ tap({say("IN10_TJ_01", WordBubbleRIGHT, WORD_RIGHT_POSITION, IDLESTATE)}),
            /* 5 */ tap({say("IN10_ISABELLE_02", WordBubbleLEFT, WORD_LEFT_POSITION, IDLESTATE)}),
            /* 6 */ tap({say("IN10_TJ_02", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}),
            /* 7 */ tap({say("IN10_TJ_02a", WordBubbleRIGHT, WORD_RIGHT_POSITION, COOLSTATE)}).runsOn(),
            /* 8 */ end(),
        });
    }
};

}  // namespace

// Runs all ten builders at once, so a script can hold nothing that is known only when it plays. An
// id left out here would not fail: it would play the default script, the map's intro.
void registerIntroScripts01to10(ScriptTable& table) {
    using S = IntroScripts01to10;
    // The id is one above the level: level 1 has id 2 and level 10 has id 11, while the names
    // count by level. Id and builder must carry the same number, for nothing here compares them.
    table.add(CutsceneID::TMazeIntroCS01, S::tmazeIntroCS01());
    table.add(CutsceneID::TMazeIntroCS02, S::tmazeIntroCS02());
    table.add(CutsceneID::TMazeIntroCS03, S::tmazeIntroCS03());
    table.add(CutsceneID::TMazeIntroCS04, S::tmazeIntroCS04());
    table.add(CutsceneID::TMazeIntroCS05, S::tmazeIntroCS05());
    table.add(CutsceneID::TMazeIntroCS06, S::tmazeIntroCS06());
    table.add(CutsceneID::TMazeIntroCS07, S::tmazeIntroCS07());
    table.add(CutsceneID::TMazeIntroCS08, S::tmazeIntroCS08());
    table.add(CutsceneID::TMazeIntroCS09, S::tmazeIntroCS09());
    table.add(CutsceneID::TMazeIntroCS10, S::tmazeIntroCS10());
}

}  // namespace game::cutscript
