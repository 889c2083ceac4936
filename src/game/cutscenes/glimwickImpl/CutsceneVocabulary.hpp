/*
 * Holds compile-time constants that scripts use in place of raw strings and coordinates.
 * ScriptBuilder derives from the struct, so scripts can write the names unqualified, and the
 * builder copies the chosen values into Action records. The strings are matched by value at run
 * time, so a changed spelling still compiles but no longer finds its clip or frame label.
 */
#pragma once
// The words the episode's scripts are written in: cast keys, poses (frame
// labels of the cast clips), balloon kinds (frame labels of the word
// balloon), places on the actor layer, and the wait of a tap step.

#include <string_view>

#include "platform/display/Geometry.hpp"

namespace game {

// Has no state and no instance members, so deriving from it adds only names.
struct CutsceneVocabulary {
    // --- cast keys of CutsceneData ---
    static constexpr std::string_view ISABELLE = "Isabelle";
    // The speaker names returned by speakerOf are spelled out again in its own table. Changing a
    // cast value here needs the same change there, or balloons will name a speaker by the old key.
    static constexpr std::string_view TJ = "TJ";
    static constexpr std::string_view BIOBOT = "Biobot";
    static constexpr std::string_view JADE = "Jade";
    static constexpr std::string_view TIA = "Tia";
    static constexpr std::string_view WILL = "Will";
    // speakerOf never returns this key, nor Wall or LiteracyTutorial, so a balloon from one of
    // them needs sayAs.
    static constexpr std::string_view JAIL = "Jail";
    // Text keys with _SHADOW_ are also spoken by this cast member, so the shadow is a pose and not
    // a separate key.
    static constexpr std::string_view VAMPIRE = "Vampire";
    static constexpr std::string_view QUEENVAMP = "QueenVamp";
    static constexpr std::string_view VAMPTALL = "VampTall";
    static constexpr std::string_view VAMPSPECS = "VampSpecs";
    static constexpr std::string_view VAMPSCAR = "VampScar";
    static constexpr std::string_view VGHAYSTACK = "VGHaystack";
    static constexpr std::string_view WALL = "Wall";
    // Spelled the same as CutsceneLoader::LITERACY_TUTORIAL, but it is a separate constant; keep
    // the two equal.
    static constexpr std::string_view LITERACYTUTORIAL = "LiteracyTutorial";

    // --- poses ---
    static constexpr std::string_view IDLESTATE = "idle";
    // A new cast pose also needs an entry in POSES and a larger array size there. Raising the size
    // without an entry leaves an empty name at the end.
    static constexpr std::string_view ACTIONSTATE = "action";
    static constexpr std::string_view ANNOYEDSTATE = "annoyed";
    // A real label, unlike the builder's empty NO_POSE: this one reaches the clip as a pose, while
    // NO_POSE becomes no value.
    static constexpr std::string_view NOSTATE = "nostate";
    static constexpr std::string_view BIOBOTSTATE = "biobot";
    static constexpr std::string_view COOLSTATE = "cool";
    static constexpr std::string_view SCAREDSTATE = "scared";
    static constexpr std::string_view SHADOWSTATE = "shadow";
    static constexpr std::string_view ANGRYSTATE = "angry";
    static constexpr std::string_view EXASPERATEDSTATE = "exasperated";
    static constexpr std::string_view CAPESTATE = "cape";
    static constexpr std::string_view YELLSTATE = "yell";
    static constexpr std::string_view CAPEIDLESTATE = "capeidle";
    static constexpr std::string_view CAPESCAREDSTATE = "capescared";
    static constexpr std::string_view CAPEPAPERSTATE = "capepaper";
    static constexpr std::string_view CAPEMAPSTATE = "capemap";
    static constexpr std::string_view BRISKFOGSTATE = "briskfog";
    static constexpr std::string_view CAPEAMAZEDSTATE = "capeamazed";
    static constexpr std::string_view AWESTATE = "awe";
    static constexpr std::string_view PAPERSTATE = "paper";
    static constexpr std::string_view LAUGHSTATE = "laugh";
    static constexpr std::string_view SMILESTATE = "smile";
    static constexpr std::string_view MATTEROFFACTSTATE = "matteroffact";
    static constexpr std::string_view EVILSTATE = "evil";
    static constexpr std::string_view LITERACYTUTORIAL01 = "tutorial01";
    static constexpr std::string_view LITERACYTUTORIAL02 = "tutorial02";
    static constexpr std::string_view LITERACYTUTORIAL03 = "tutorial03";
    // Every pose a cast clip's art carries (the tutorial's three are its own).
    static constexpr std::string_view POSES[24] = {
        IDLESTATE,       ACTIONSTATE,     ANNOYEDSTATE,    NOSTATE,        BIOBOTSTATE,   COOLSTATE,
        SCAREDSTATE,     SHADOWSTATE,     ANGRYSTATE,      EXASPERATEDSTATE, CAPESTATE,   YELLSTATE,
        CAPEIDLESTATE,   CAPESCAREDSTATE, CAPEPAPERSTATE,  CAPEMAPSTATE,   BRISKFOGSTATE, CAPEAMAZEDSTATE,
        AWESTATE,        PAPERSTATE,      LAUGHSTATE,      SMILESTATE,     MATTEROFFACTSTATE, EVILSTATE,
    };

    // --- balloon kinds ---
    static constexpr std::string_view WordBubbleLEFT = "wordBalloonLeft";
    // Balloon kinds travel in Action::kind, apart from the pose, which belongs to the speaker.
    static constexpr std::string_view WordBubbleCENTER = "wordBalloonCenter";
    static constexpr std::string_view WordBubbleRIGHT = "wordBalloonRight";
    static constexpr std::string_view WordBubbleDOWN = "wordBalloonDown";
    static constexpr std::string_view WordBubbleLOWERRIGHT = "wordBalloonLowerRight";
    static constexpr std::string_view WordBubbleTWOPERSONSPEAKRIGHT = "wordBalloon2SpeakRight";

    // --- places on the actor layer ---
    static constexpr platform::Point ACTOR_LEFT_POSITION{200, 576};
    // The standing places share y 576, so a move between them changes only x: from left to middle
    // is 512 - 200 = 312.
    static constexpr platform::Point ACTOR_MIDDLE_POSITION{512, 576};
    static constexpr platform::Point ACTOR_RIGHT_POSITION{840, 576};
    // The two VAMP places stand nearer the middle than the plain ones: 240 against 200 on the
    // left, 790 against 840 on the right.
    static constexpr platform::Point ACTOR_VAMPLEFT_POSITION{240, 576};
    static constexpr platform::Point ACTOR_VAMPRIGHT_POSITION{790, 576};
    // The jail places use y 640, 64 more than the standing line, so a move from one to the other
    // also shifts the actor vertically.
    static constexpr platform::Point ACTOR_JAILLEFT_POSITION{512, 640};
    static constexpr platform::Point ACTOR_JAILRIGHT_POSITION{720, 640};
    // This is the coordinate origin, the same value an Action has when no place is given, and not
    // the middle standing place.
    static constexpr platform::Point ACTOR_CENTERSCREEN_POSITION{0, 0};
    static constexpr platform::Point OFFSCREENLEFT{-270, 576};
    static constexpr platform::Point OFFSCREENRIGHT{1258, 576};
    // Lies 547 further right than OFFSCREENRIGHT (1805 - 1258) and at y 512 rather than 576, so a
    // move in from here to a standing place is not level.
    static constexpr platform::Point OFFSCREENRIGHT2{1805, 512};
    static constexpr platform::Point WORD_LEFT_POSITION{353, 53};
    // Go by the numbers when choosing a balloon place: this one has a smaller x than
    // WORD_LEFT_POSITION, 311 against 353.
    static constexpr platform::Point WORD_RIGHT_POSITION{311, 95};
    static constexpr platform::Point WORD_CENTER_POSITION{321, 21};
    static constexpr platform::Point WORD_LEFTLOW_POSITION{26, 400};
    static constexpr platform::Point WORD_RIGHTLOW_POSITION{610, 400};
    static constexpr platform::Point WORD_CENTERLOW_POSITION{290, 440};
    static constexpr platform::Point WORD_RIGHTLOW2_POSITION{500, 440};
    static constexpr platform::Point WORD_LOWERRIGHT_POSITION{30, 18};
    static constexpr platform::Point WORD_LOWERRIGHT2_POSITION{90, 40};
    static constexpr platform::Point WORD_LEFT2_POSITION{45, 20};
    static constexpr platform::Point WORD_LEFT3_POSITION{20, 20};
    static constexpr platform::Point WORD_LEFT4_POSITION{10, 40};
    static constexpr platform::Point WORD_RIGHT2_POSITION{600, 60};
    // The default place of narr, so changing it moves every narrator box written without a
    // position.
    static constexpr platform::Point TXTPOS{310, 470};
    static constexpr platform::Point TXT_POS_CENTER_POSITION{500, 30};
    static constexpr platform::Point LITERACY_POS{350, 250};

    // --- delays (ms) ---
    static constexpr double PROMPTDELAY = 50 * 30;
    // The wait of autoStep. PROMPTDELAY, used by tap and as the default of Step, is 50 * 30 = 1500
    // ms, 75 times as long.
    static constexpr double AUTO_DELAY = 20;
};

}  // namespace game
