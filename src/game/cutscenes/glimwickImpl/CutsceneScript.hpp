#pragma once
// Cutscene scripts as data: a script is a list of steps, each a list of
// staging actions followed by how the step ends (a tap, a timed wait, or the
// end). One interpreter (GlimwickCutsceneImpl) runs any script. The voice rule
// of the episode is applied when a script is registered (expand):
//  - a step entered by a tap begins with stopVoice, unless the step says
//    voiceRunsOn() or names stopVoice() itself somewhere;
//  - every balloon and narrator box is followed by the voice of its text key
//    (SFX_CUTSCENES_MODULE1_WAVE_ + the key without dots), except keys that
//    end in "a" (continuations) and quiet() ones.
//
// Scripts are written with ScriptBuilder's words, step by step:
//
//   struct MyScripts : ScriptBuilder {
//       static Script introCutscene() {
//           return script({tap({bg("Intro09_top")}), end()});
//       }
//   };

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/cutscenes/glimwickImpl/CutsceneVocabulary.hpp"
#include "platform/display/Geometry.hpp"

namespace game {

class GlimwickCutsceneImpl;

namespace cutscript {

struct Action {
    enum class Op {
        SetBg,
        AddPerson,
        Move,
        Mirror,
        Pose,
        Say,
        Narr,
        Del,
        PlayVoice,
        StopVoice,
        PlaySound,
        LoopSound,
        StopSound,
        Call,
    };
    Op op = Op::Call;
    std::string key;   // clip, background, text key, sound entry or "bubble"/"text"
    std::string key2;  // the speaker of a balloon; the balloon kind lives in kind
    std::string kind;  // balloon kind
    std::optional<std::string> pose;
    platform::Point at{};
    bool mirrored = false;
    int depth = 0;
    bool quiet = false;  // a balloon or box without its voice
    std::function<void(GlimwickCutsceneImpl&)> call;

    // The same balloon or box, without its voice.
    Action silent() const {
        Action a = *this;
        a.quiet = true;
        return a;
    }
};

enum class Ending { Tap, Timed, End };

struct Step {
    std::vector<Action> actions;
    Ending ending = Ending::Tap;
    double delayMs = CutsceneVocabulary::PROMPTDELAY;
    bool notify = true;        // End: tell the controller (the normal end)
    bool voiceRunsOn = false;  // entered by a tap, yet leaves the voice playing
    std::vector<Action> after;  // End: what runs after the cutscene has ended

    Step runsOn() const {
        Step s = *this;
        s.voiceRunsOn = true;
        return s;
    }
};

struct Script {
    std::vector<Step> steps;
    bool letterbox = true;
    // What a cutscene cut short undoes before it ends without notification
    // (the vault tutorial takes its clip back and resets the lock's hint).
    std::vector<Action> onCutShort;
};

// The voice-sound entry of a text key: the prefix and the key without dots.
std::string voiceEntryOf(std::string_view textKey);
// The cast key that speaks a text key (ISABELLA and ISABELLE are "Isabelle", ...).
std::string speakerOf(std::string_view textKey);
// A text key that continues the balloon before it and has no voice.
bool isContinuation(std::string_view textKey);
// The script with the voice rule written out.
Script expand(Script script);

// The script of every id that has one.
class ScriptTable {
  public:
    // Registers (expanded) under the id; a later one replaces it.
    void add(int id, Script script);
    std::shared_ptr<const Script> find(int id) const;
    bool has(int id) const { return m_scripts.count(id) != 0; }
    // The episode's scripts, registered once on first use.
    static const ScriptTable& standard();

  private:
    std::map<int, std::shared_ptr<const Script>> m_scripts;
};

// The words scripts are written in; derive a struct of scripts from it.
struct ScriptBuilder : CutsceneVocabulary {
    static constexpr bool MIRRORED = true;
    static constexpr bool UNMIRRORED = false;
    static constexpr std::string_view NO_POSE = "";

    static Script script(std::vector<Step> steps, bool letterbox = true) {
        return Script{std::move(steps), letterbox, {}};
    }

    // --- how a step ends ---
    static Step tap(std::vector<Action> actions) { return step(std::move(actions), Ending::Tap, PROMPTDELAY); }
    // A timed step of the level cutscenes: the next step 20 ms later.
    static Step autoStep(std::vector<Action> actions) { return timed(AUTO_DELAY, std::move(actions)); }
    static Step timed(double ms, std::vector<Action> actions) { return step(std::move(actions), Ending::Timed, ms); }
    // The normal end; `after` runs once the cutscene has ended.
    static Step end(std::vector<Action> actions = {}, std::vector<Action> after = {}) {
        Step s = step(std::move(actions), Ending::End, 0);
        s.after = std::move(after);
        return s;
    }
    // The end without telling the controller (the vault's cutscenes).
    static Step endQuietly(std::vector<Action> actions = {}) {
        Step s = step(std::move(actions), Ending::End, 0);
        s.notify = false;
        return s;
    }
    static Step step(std::vector<Action> actions, Ending ending, double delayMs) {
        Step s;
        s.actions = std::move(actions);
        s.ending = ending;
        s.delayMs = delayMs;
        return s;
    }

    // --- staging ---
    static Action bg(std::string_view key);
    // An empty pose (NO_POSE) keeps the clip's last frame.
    static Action add(std::string_view key, platform::Point at, std::string_view pose = NO_POSE,
                      bool mirrored = false, int depth = 0);
    static Action move(std::string_view key, platform::Point to);
    static Action mirror(std::string_view key);
    static Action pose(std::string_view key, std::string_view pose);
    // A balloon spoken by the cast member the key names.
    static Action say(std::string_view textKey, std::string_view kind, platform::Point at,
                      std::string_view pose = NO_POSE);
    // A balloon with its speaker named.
    static Action sayAs(std::string_view speaker, std::string_view textKey, std::string_view kind,
                        platform::Point at, std::string_view pose = NO_POSE);
    static Action narr(std::string_view textKey, platform::Point at = TXTPOS);
    static Action del(std::string_view key);
    static Action delBubble() { return del("bubble"); }
    static Action delText() { return del("text"); }

    // --- sound ---
    static Action stopVoice();
    // A voice by its sound entry name (the balloons' voices come by themselves).
    static Action voice(std::string_view entry);
    static Action sound(std::string_view entry);
    static Action loopSound(std::string_view entry);
    static Action stopSound(std::string_view entry);

    // Anything else the episode does in a step (the HUD, the vault lock, the game flow).
    static Action call(std::function<void(GlimwickCutsceneImpl&)> fn);
};

}  // namespace cutscript

}  // namespace game
