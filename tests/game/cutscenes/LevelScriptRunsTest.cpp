// The level intros and outros played headless on the booted game, tapped
// through at the earliest moment: each runs every step once to its normal end
// without a log line, takes away only what it shows, shows a balloon only for
// a speaker on the stage, lets no voice run over the next or past the end,
// and keeps the voice running only where it means to. Also who stands in
// front in the cave prison, the pose TJ brings from an intro to its outro,
// the music of the first intro, and screenshots of a few scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/BootedGame.hpp"
#include "game/cutscenes/CutsceneData.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "platform/art/Clip.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game::test {
namespace {

using cutscript::Action;
using cutscript::Ending;
using Op = cutscript::Action::Op;

// Steps entered by a tap that keep the voice running, and steps entered by a
// timed step that stop it themselves; no other step departs from the rule.
struct Departures {
    std::set<int> runsOn, stops;
};
const std::map<int, Departures> DEPARTURES = {
    {CutsceneID::TMazeIntroCS07, {{6}, {}}},
    {CutsceneID::TMazeIntroCS10, {{7}, {}}},
    {CutsceneID::TMazeIntroCS13, {{5, 8}, {6, 9}}},
    {CutsceneID::TMazeIntroCS20, {{10}, {11}}},
    {CutsceneID::TMazeOutroCS18, {{12, 15}, {13, 16}}},
};

const char* const STAGE_KEYS[] = {
    "Isabelle",     "TJ",          "Biobot",      "Jade",        "Tia",         "Will",
    "Jail",         "Wall",        "Vampire",     "QueenVamp",   "VampTall",    "VampSpecs",
    "VampScar",     "VGHaystack",  "Outro02_top", "Outro07_top", "Outro01_top", "Cavejailbars_top",
    "jailbars_top", "Intro13_top", "Outro18_top",
};

class LevelScriptRun : public BootedGame {
  protected:
    void SetUp() override {
        BootedGame::SetUp();
        // The backgrounds queued at start-up have all arrived.
        ASSERT_TRUE(runUntil([] { return !Global::resourceManager().isLoading(); }, 300));
        startOnMap();
        ASSERT_TRUE(finishCutscene());
        GlimwickCutsceneImpl::setActionProbe(
            [this](GlimwickCutsceneImpl& cs, const Action& a) { watch(cs, a); });
    }
    void TearDown() override {
        GlimwickCutsceneImpl::setActionProbe({});
        BootedGame::TearDown();
    }

    platform::NodePtr clip(std::string_view key) { return game().cutsceneData()->getData(key); }
    std::string poseOf(std::string_view key) {
        return std::static_pointer_cast<platform::Clip>(clip(key))->currentFrameLabel();
    }

    std::shared_ptr<GlimwickCutsceneImpl> start(int id) {
        m_id = id;
        m_ops.clear();
        m_faults.clear();
        game().initCutsceneFromID(id);
        return game().getActiveCutscene();
    }

    // Taps through to the press awaited at the end of step `segment`.
    bool playTo(const std::shared_ptr<GlimwickCutsceneImpl>& cs, int segment) {
        return runUntil(
            [&] {
                if (!cs->isAwaitingPress()) return false;
                if (cs->cutsceneSegment() >= segment) return true;
                tapCutscene();
                return false;
            },
            3000);
    }

    int cutsceneVoicesLive() const {
        int n = 0;
        for (const auto& v : sound->liveVoices())
            n += v.address.find("Cutscenes/Glimwick/") != std::string::npos;
        return n;
    }

    // The actor layer from the back, by key; the balloon container as "balloon".
    std::vector<std::string> layerOrder(const GlimwickCutsceneImpl& cs) {
        std::vector<std::string> out;
        for (int i = 0; i < cs.actorLayer()->numChildren(); ++i) {
            const auto child = cs.actorLayer()->getChildAt(i);
            std::string name = child == cs.chatBubble() ? "balloon" : "?";
            for (const char* key : STAGE_KEYS)
                if (clip(key) == child) name = key;
            out.push_back(name);
        }
        return out;
    }

    int m_id = -1;
    std::map<int, std::vector<Op>> m_ops;  // by step
    std::vector<std::string> m_faults;

  private:
    void fault(const GlimwickCutsceneImpl& cs, const std::string& what) {
        m_faults.push_back("step " + std::to_string(cs.cutsceneSegment()) + ": " + what);
    }

    // Runs just before each action of the cutscene under test.
    void watch(GlimwickCutsceneImpl& cs, const Action& a) {
        if (cs.id() != m_id) return;
        m_ops[cs.cutsceneSegment()].push_back(a.op);
        const auto* layer = cs.actorLayer().get();
        switch (a.op) {
            case Op::Del: {
                const bool box = a.key == "bubble" || a.key == "text";
                const auto node = clip(!box ? a.key : a.key == "bubble" ? "WordBubble" : "NarrBubble");
                const bool shown =
                    box ? cs.chatBubble()->parent() == layer && node->parent() == cs.chatBubble().get()
                        : node && node->parent() == layer;
                if (!shown) fault(cs, "takes off " + a.key + ", which is not shown");
                break;
            }
            case Op::Say: {
                const auto speaker = clip(a.key2);
                if (!speaker || speaker->parent() != layer)
                    fault(cs, a.key + ": speaker '" + a.key2 + "' not on stage");
                break;
            }
            case Op::PlayVoice:
                if (cutsceneVoicesLive() > 0) fault(cs, a.key + " starts over a running voice");
                break;
            default:
                break;
        }
    }
};

bool isFaultLine(std::string line) {
    if (line.rfind("Cutscene: ", 0) == 0) return true;
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"error", "fail", "missing", "not found", "no such"})
        if (line.find(word) != std::string::npos) return true;
    return false;
}

class EveryLevelCutscene : public LevelScriptRun, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevelCutscene, RunsEveryStepOnceToItsNormalEndWithinTheStageAndVoiceRules) {
    const int id = GetParam();
    const auto& script = *cutscript::ScriptTable::standard().find(id);
    const std::size_t logBefore = log().size();
    const auto cs = start(id);
    ASSERT_TRUE(cs);
    ASSERT_EQ(cs->id(), id);
    ASSERT_TRUE(finishCutscene()) << "never ended";
    EXPECT_FALSE(cs->isCutsceneShown());
    EXPECT_FALSE(game().getIsGamePaused()) << "a normal end unpauses";

    for (const auto& f : m_faults) ADD_FAILURE() << f;
    const int steps = static_cast<int>(script.steps.size());
    ASSERT_EQ(static_cast<int>(m_ops.size()), steps) << "every step ran";
    EXPECT_EQ(m_ops.rbegin()->first, steps - 1);

    Departures seen;
    for (int i = 1; i < steps; ++i) {
        const std::vector<Op>& ops = m_ops[i];
        const bool enteredByTap = script.steps[static_cast<std::size_t>(i - 1)].ending == Ending::Tap;
        const bool stops = std::find(ops.begin(), ops.end(), Op::StopVoice) != ops.end();
        if (enteredByTap && !stops) seen.runsOn.insert(i);
        if (enteredByTap && stops) {
            EXPECT_EQ(ops.front(), Op::StopVoice) << "step " << i << " stops first";
        }
        if (!enteredByTap && stops) seen.stops.insert(i);
    }
    const auto listed = DEPARTURES.count(id) ? DEPARTURES.at(id) : Departures{};
    EXPECT_EQ(seen.runsOn, listed.runsOn);
    EXPECT_EQ(seen.stops, listed.stops);

    EXPECT_EQ(cutsceneVoicesLive(), 0) << "a voice runs past the end";
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(Sfx::SFX_SUPERNATURAL.soundId));
    // The player's own lines (a pose, clip or sound that is not there, a removal
    // of nothing) and anyone's error; the loader's progress lines are no fault.
    const std::vector<std::string> lines(log().begin() + static_cast<long>(logBefore), log().end());
    for (const auto& line : lines)
        if (isFaultLine(line)) ADD_FAILURE() << "logged: " << line;
}

INSTANTIATE_TEST_SUITE_P(IntrosAndOutros, EveryLevelCutscene,
                         ::testing::Range(CutsceneID::TMazeIntroCS01, CutsceneID::TMazeOutroCS20));

// The cast, whose clips name the shape their face is drawn on "face".
const char* const CAST_KEYS[] = {"Isabelle", "TJ",        "Biobot",   "Jade",      "Tia",      "Will",
                                 "Vampire",  "QueenVamp", "VampTall", "VampSpecs", "VampScar", "VGHaystack"};

std::string boxText(const platform::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class EveryCutsceneOnStage : public LevelScriptRun, public ::testing::WithParamInterface<int> {
  protected:
    // The faces on show: cast clips above the topmost background (a background
    // put on top hides everyone placed before it). The Jail and Wall overlays
    // leave the faces behind them in sight through the bars and the window.
    std::vector<std::pair<std::string, platform::Rect>> facesShown(const GlimwickCutsceneImpl& cs) {
        std::vector<std::pair<std::string, platform::Rect>> faces;
        const auto& layer = cs.actorLayer();
        for (int i = layer->numChildren() - 1; i >= 0; --i) {
            const auto child = layer->getChildAt(i);
            if (child == cs.chatBubble() || child == clip("Jail") || child == clip("Wall")) continue;
            const char* key = nullptr;
            for (const char* k : CAST_KEYS)
                if (clip(k) == child) key = k;
            if (!key) break;
            if (!child->visible() || child->alpha() <= 0) continue;
            const auto face = std::static_pointer_cast<platform::Clip>(child)->getChildByName("face");
            if (!face) {
                ADD_FAILURE() << key << " has no face";
                continue;
            }
            faces.emplace_back(key, face->getBounds(&runtime->stage()));
        }
        return faces;
    }
};

// Every frame of every level cutscene and of the final one, fades and slides
// included: a word balloon or a narrator box on show covers nobody's face.
TEST_P(EveryCutsceneOnStage, NoBalloonCoversAFace) {
    const auto cs = start(GetParam());
    ASSERT_TRUE(cs);
    std::set<std::string> faults;
    const bool ended = runUntil(
        [&] {
            if (!cs->isCutsceneShown()) return true;
            if (cs->chatBubble()->parent() == cs->actorLayer().get() && cs->chatBubble()->alpha() > 0) {
                for (const char* box : {"WordBubble", "NarrBubble"}) {
                    const auto node = std::static_pointer_cast<platform::Clip>(clip(box));
                    if (!node || node->parent() != cs->chatBubble().get()) continue;
                    const auto body = node->getChildByName("body");
                    if (!body) {
                        ADD_FAILURE() << box << " has no body";
                        continue;
                    }
                    const platform::Rect b = body->getBounds(&runtime->stage());
                    for (const auto& [key, face] : facesShown(*cs))
                        if (overlap(b, face))
                            faults.insert("step " + std::to_string(cs->cutsceneSegment()) + ": the " + box +
                                          " at " + boxText(b) + " covers " + key + "'s face at " +
                                          boxText(face));
                }
            }
            if (cs->isAwaitingPress()) tapCutscene();
            return false;
        },
        3000);
    EXPECT_TRUE(ended);
    for (const auto& f : faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(IntrosOutrosAndTheFinal, EveryCutsceneOnStage,
                         ::testing::Range(CutsceneID::TMazeIntroCS01, CutsceneID::TMazeOutroCS20 + 1));

TEST_F(LevelScriptRun, InTheCavePrisonWillAndTiaStandBehindTheBarsAndTheVampireInFront) {
    struct Snapshot {
        int id, step;
        std::vector<std::string> order;
    } snapshots[] = {
        {CutsceneID::TMazeOutroCS02,
         4,
         {"Outro02_top", "Cavejailbars_top", "Wall", "Jail", "Vampire", "balloon"}},
        {CutsceneID::TMazeOutroCS02,
         6,
         {"Outro02_top", "Cavejailbars_top", "Tia", "Will", "Wall", "Jail", "Vampire", "balloon"}},
        {CutsceneID::TMazeOutroCS02,
         10,
         {"Outro02_top", "Cavejailbars_top", "Tia", "Will", "Wall", "Jail", "Vampire", "balloon"}},
        {CutsceneID::TMazeOutroCS08, 3, {"Cavejailbars_top", "Jail", "Wall", "Vampire", "balloon"}},
        {CutsceneID::TMazeOutroCS08,
         6,
         {"Cavejailbars_top", "Tia", "Will", "Jail", "Wall", "Vampire", "balloon"}},
        {CutsceneID::TMazeOutroCS08,
         8,
         {"Cavejailbars_top", "Tia", "Will", "Jail", "Wall", "Vampire", "balloon"}},
    };
    std::shared_ptr<GlimwickCutsceneImpl> cs;
    for (const Snapshot& s : snapshots) {
        SCOPED_TRACE(std::to_string(s.id) + " step " + std::to_string(s.step));
        if (!cs || cs->id() != s.id) {
            if (cs) {
                ASSERT_TRUE(finishCutscene());
            }
            cs = start(s.id);
        }
        ASSERT_TRUE(playTo(cs, s.step));
        EXPECT_EQ(layerOrder(*cs), s.order);
    }
    // At outro 8's last line the Vampire has slid off and waits there, unseen.
    runFrames(30);
    EXPECT_DOUBLE_EQ(clip("Vampire")->x(), cutscript::ScriptBuilder::OFFSCREENLEFT.x);
    ASSERT_TRUE(finishCutscene());
}

TEST_F(LevelScriptRun, TjBringsThePoseOfHisLastIntroBalloonIntoTheOutroThatPlacesHimWithoutOne) {
    struct Case {
        int intro, outro;
        int step;  // a line of the outro before TJ's first balloon with a pose
        const char* pose;
    } cases[] = {
        {CutsceneID::TMazeIntroCS06, CutsceneID::TMazeOutroCS06, 2, "cool"},
        {CutsceneID::TMazeIntroCS07, CutsceneID::TMazeOutroCS07, 2, "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outro);
        // Alone, the outro shows TJ as any earlier cutscene left him.
        tessik::AnimUtils::gotoAndStop(std::static_pointer_cast<platform::Clip>(clip("TJ")), "laugh");
        auto cs = start(c.outro);
        ASSERT_TRUE(playTo(cs, c.step));
        EXPECT_EQ(poseOf("TJ"), "laugh");
        ASSERT_TRUE(finishCutscene());

        tessik::AnimUtils::gotoAndStop(std::static_pointer_cast<platform::Clip>(clip("TJ")), "laugh");
        start(c.intro);
        ASSERT_TRUE(finishCutscene());
        cs = start(c.outro);
        ASSERT_TRUE(playTo(cs, c.step));
        EXPECT_EQ(clip("TJ")->parent(), cs->actorLayer().get());
        EXPECT_EQ(poseOf("TJ"), c.pose);
        ASSERT_TRUE(finishCutscene());
    }
}

TEST_F(LevelScriptRun, TheFirstIntroLoopsItsMusicUnderTheThreeNarratorBoxesOnly) {
    const int music = Sfx::SFX_SUPERNATURAL.soundId;
    const auto cs = start(CutsceneID::TMazeIntroCS01);
    for (int step : {0, 1, 2}) {
        ASSERT_TRUE(playTo(cs, step));
        EXPECT_TRUE(tessik::Audio::isSoundPlaying(music)) << "step " << step;
        EXPECT_EQ(clip("NarrBubble")->parent(), cs->chatBubble().get());
    }
    bool looped = false;
    for (const auto& v : sound->liveVoices())
        looped = looped || (v.address.find("supernatural") != std::string::npos && v.loops != 0);
    EXPECT_TRUE(looped);
    ASSERT_TRUE(playTo(cs, 5));
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(music));
    EXPECT_EQ(cutsceneVoicesLive(), 1) << "Isabelle's voice alone";
    ASSERT_TRUE(finishCutscene());
}

// A few scenes for the eye.
TEST_F(LevelScriptRun, ScenesOfTheScriptsPlayedHeadless) {
    struct Shot {
        int id, step;
        const char* name;
    } shots[] = {
        {CutsceneID::TMazeIntroCS01, 0, "intro01-step00-narrator.png"},
        {CutsceneID::TMazeIntroCS01, 5, "intro01-step05-isabelle.png"},
        {CutsceneID::TMazeIntroCS01, 7, "intro01-step07-tj.png"},
        {CutsceneID::TMazeIntroCS04, 2, "intro04-step02-biobot-mirrored.png"},
        {CutsceneID::TMazeIntroCS04, 5, "intro04-step05-jade-down-balloon.png"},
        {CutsceneID::TMazeOutroCS01, 2, "outro01-step02-isabelle.png"},
        {CutsceneID::TMazeOutroCS01, 5, "outro01-step05-tj.png"},
        {CutsceneID::TMazeOutroCS02, 4, "outro02-step04-cave-cut.png"},
        {CutsceneID::TMazeOutroCS02, 8, "outro02-step08-will.png"},
        {CutsceneID::TMazeIntroCS17, 14, "intro17-step14-both-prisoners.png"},
        {CutsceneID::TMazeIntroCS20, 13, "intro20-step13-jail-open.png"},
        {CutsceneID::TMazeOutroCS18, 14, "outro18-step14-queen.png"},
        {CutsceneID::TMazeOutroCS20, 8, "final-step08-tj-mirrored-biobot.png"},
        {CutsceneID::TMazeOutroCS20, 18, "final-step18-narrator-high.png"},
    };
    std::shared_ptr<GlimwickCutsceneImpl> cs;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        if (!cs || cs->id() != s.id) {
            if (cs) {
                ASSERT_TRUE(finishCutscene());
            }
            cs = start(s.id);
        }
        ASSERT_TRUE(playTo(cs, s.step));
        screenshot("cutscenes", s.name);
    }
    ASSERT_TRUE(finishCutscene());
}

}  // namespace
}  // namespace game::test
