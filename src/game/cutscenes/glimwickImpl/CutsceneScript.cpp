/*
 * Turns scripts written with the builder's words into the form the interpreter runs, and keeps
 * them by id. The builder functions only fill in Action records; nothing is staged or played until
 * a cutscene performs them. ScriptTable::add passes each script through expand, which writes the
 * voice actions into the steps, and stores the result as shared and immutable. The standard table
 * is filled on first use by running every registrar in SCRIPT_REGISTRARS.
 */
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"

#include "game/cutscenes/glimwickImpl/scripts/Scripts.hpp"
#include "game/labyrinth/Sfx.hpp"

namespace game::cutscript {

// Only dots are dropped; underscores and letter case stay. A key part such as V.G.HAYSTACK becomes
// VGHAYSTACK after the prefix.
std::string voiceEntryOf(std::string_view textKey) {
    std::string entry(Sfx::VOICE_PREFIX);
    for (char c : textKey)
        if (c != '.') entry += c;
    return entry;
}

// The test is for a lower-case a, so a key ending in 01a is a continuation and one ending in TIA
// is not. The empty check must come first, because back() needs at least one character.
bool isContinuation(std::string_view textKey) { return !textKey.empty() && textKey.back() == 'a'; }

// Finds the speaker by searching the key for a name between underscores. The order of the table
// decides, not the place in the key: a key holding both _TIA_ and _JADE_ gives Jade. A key with no
// known name gives an empty string.
std::string speakerOf(std::string_view textKey) {
    struct Name {
        std::string_view inKey;
        std::string_view cast;
    };
    // Longer names first: TIA_AND_WILL before TIA, VAMPTALL before VAMPIRE.
    static constexpr Name NAMES[] = {
        {"_TIA_AND_WILL_", "Will"}, {"_ISABELLA_", "Isabelle"},   {"_ISABELLE_", "Isabelle"},
        {"_V.G.HAYSTACK_", "VGHaystack"}, {"_QUEENVAMP_", "QueenVamp"}, {"_VAMPTALL_", "VampTall"},
        {"_VAMPSPECS_", "VampSpecs"}, {"_VAMPSCAR_", "VampScar"},   {"_VAMPIRE_", "Vampire"},
        {"_BIOBOT_", "Biobot"},     {"_JADE_", "Jade"},           {"_WILL_", "Will"},
        {"_TIA_", "Tia"},           {"_TJ_", "TJ"},
        // The Vampire in its shadow pose.
        {"_SHADOW_", "Vampire"},
    };
    // The added underscore lets a name at the very end match too: a key ending in _TIA is searched
    // as _TIA_.
    const std::string key = std::string(textKey) + "_";
    for (const Name& n : NAMES)
        if (key.find(n.inKey) != std::string::npos) return std::string(n.cast);
    return {};
}

// Rebuilds the action list of every step; the after and onCutShort lists are left as written, so
// voices there must be named outright. Run it once per script: a second pass would add another
// voice after each voiced balloon.
Script expand(Script script) {
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
        Step& step = script.steps[i];
        std::vector<Action> out;
        // What counts is how the step before ended, not this one. The first step has none before
        // it and so never gets an automatic stopVoice.
        const bool enteredByTap = i > 0 && script.steps[i - 1].ending == Ending::Tap;
        bool namesStop = false;
        // The whole step is searched first, so a stopVoice placed late in the step also suppresses
        // the automatic one at its start.
        for (const Action& a : step.actions) namesStop = namesStop || a.op == Action::Op::StopVoice;
        if (enteredByTap && !step.voiceRunsOn && !namesStop) out.push_back(ScriptBuilder::stopVoice());
        for (const Action& a : step.actions) {
            out.push_back(a);
            const bool voiced = (a.op == Action::Op::Say || a.op == Action::Op::Narr) && !a.quiet &&
                                !isContinuation(a.key);
            if (voiced) out.push_back(ScriptBuilder::voice(voiceEntryOf(a.key)));
        }
        step.actions = std::move(out);
    }
    return script;
}

void ScriptTable::add(int id, Script script) {
    // A running cutscene shares ownership of its script, so replacing the id here does not pull
    // the script from under it.
    m_scripts[id] = std::make_shared<const Script>(expand(std::move(script)));
}

std::shared_ptr<const Script> ScriptTable::find(int id) const {
    const auto it = m_scripts.find(id);
    return it == m_scripts.end() ? nullptr : it->second;
}

const ScriptTable& ScriptTable::standard() {
    // Registrars run in array order, so when two register the same id the later one wins.
    static const ScriptTable table = [] {
        ScriptTable t;
        for (ScriptRegistrar registrar : SCRIPT_REGISTRARS) registrar(t);
        return t;
    }();
    return table;
}

// --- the builder's words ---

namespace {

Action make(Action::Op op, std::string_view key) {
    Action a;
    a.op = op;
    a.key = std::string(key);
    return a;
}

// Turns NO_POSE into no value at all, which tells a deliberate pose apart from none.
std::optional<std::string> poseOf(std::string_view pose) {
    return pose.empty() ? std::nullopt : std::optional<std::string>(std::string(pose));
}

}  // namespace

Action ScriptBuilder::bg(std::string_view key) { return make(Action::Op::SetBg, key); }

Action ScriptBuilder::add(std::string_view key, platform::Point at, std::string_view pose, bool mirrored, int depth) {
    Action a = make(Action::Op::AddPerson, key);
    a.at = at;
    a.pose = poseOf(pose);
    a.mirrored = mirrored;
    a.depth = depth;
    return a;
}

Action ScriptBuilder::move(std::string_view key, platform::Point to) {
    Action a = make(Action::Op::Move, key);
    a.at = to;
    return a;
}

Action ScriptBuilder::mirror(std::string_view key) { return make(Action::Op::Mirror, key); }

Action ScriptBuilder::pose(std::string_view key, std::string_view pose) {
    Action a = make(Action::Op::Pose, key);
    // Set directly rather than through poseOf, so the action always carries a pose and perform
    // never skips it.
    a.pose = std::string(pose);
    return a;
}

Action ScriptBuilder::say(std::string_view textKey, std::string_view kind, platform::Point at, std::string_view pose) {
    // If the key names nobody, the speaker is empty; use sayAs for such keys.
    return sayAs(speakerOf(textKey), textKey, kind, at, pose);
}

Action ScriptBuilder::sayAs(std::string_view speaker, std::string_view textKey, std::string_view kind,
                            platform::Point at, std::string_view pose) {
    Action a = make(Action::Op::Say, textKey);
    a.key2 = std::string(speaker);
    a.kind = std::string(kind);
    a.at = at;
    a.pose = poseOf(pose);
    return a;
}

Action ScriptBuilder::narr(std::string_view textKey, platform::Point at) {
    Action a = make(Action::Op::Narr, textKey);
    a.at = at;
    return a;
}

Action ScriptBuilder::del(std::string_view key) { return make(Action::Op::Del, key); }
Action ScriptBuilder::stopVoice() { return make(Action::Op::StopVoice, ""); }
Action ScriptBuilder::voice(std::string_view entry) { return make(Action::Op::PlayVoice, entry); }
Action ScriptBuilder::sound(std::string_view entry) { return make(Action::Op::PlaySound, entry); }
Action ScriptBuilder::loopSound(std::string_view entry) { return make(Action::Op::LoopSound, entry); }
Action ScriptBuilder::stopSound(std::string_view entry) { return make(Action::Op::StopSound, entry); }

Action ScriptBuilder::call(std::function<void(GlimwickCutsceneImpl&)> fn) {
    Action a = make(Action::Op::Call, "");
    a.call = std::move(fn);
    return a;
}

}  // namespace game::cutscript
