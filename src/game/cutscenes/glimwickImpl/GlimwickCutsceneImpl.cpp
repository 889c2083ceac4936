/*
 * Plays a cutscene script on the cutscene window and keeps the background game, the menu buttons
 * and the voice in step with it. A factory function builds the object, makes it the active
 * cutscene and calls show, which stages the layers and runs the first step. runScriptStep performs
 * a step's actions in order and then either schedules the next step or ends the cutscene. cutShort
 * is the way out from outside: it runs the script's undo actions and ends without notification.
 */
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"

#include "app/Application.hpp"
#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/cutscenes/CutsceneData.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/art/Clip.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

namespace {

// One probe shared by all cutscenes. It is returned by reference so that setActionProbe can
// replace it in place.
GlimwickCutsceneImpl::ActionProbe& actionProbe() {
    static GlimwickCutsceneImpl::ActionProbe probe;
    return probe;
}

// An unknown name is traced and yields INVALID_SOUND_ID, which the callers pass on to Audio
// without a check of their own.
int soundIdOf(std::string_view entry) {
    const Sfx::Entry* e = Sfx::find(entry);
    if (!e) {
        tessik::Tracer::traceLog("No sound entry " + std::string(entry), "Cutscene");
        return tessik::Audio::INVALID_SOUND_ID;
    }
    return e->info->soundId;
}

}  // namespace

namespace {

// A tutorial over the lock does not talk on under a newer cutscene.
void cutShortTheVaultTutorial(Game& game) {
    // Only the vault tutorial is cut short; another active cutscene is left to its own course.
    if (const auto& running = game.getActiveCutscene(); running && running->id() == CutsceneID::VaultTutorial)
        running->cutShort();
}

}  // namespace

// The order matters: the old tutorial ends before the new cutscene becomes active, and the new one
// is active before show, since its first step may already complete it. show cannot move into the
// constructor, because shared_from_this needs an owning pointer first.
std::shared_ptr<GlimwickCutsceneImpl> GlimwickCutsceneImpl::create(Game& game, int id,
                                                                   std::shared_ptr<CutsceneData> data) {
    cutShortTheVaultTutorial(game);
    auto cutscene = platform::make<GlimwickCutsceneImpl>(game, id, std::move(data));
    game.setActiveCutscene(cutscene);
    cutscene->show();
    return cutscene;
}

std::shared_ptr<GlimwickCutsceneImpl> GlimwickCutsceneImpl::createWithScript(Game& game, int id,
                                                                             cutscript::Script script,
                                                                             std::shared_ptr<CutsceneData> data) {
    cutShortTheVaultTutorial(game);
    // A script given directly has not been through ScriptTable::add, so the voice rule is applied
    // here. Pass it unexpanded, or its voices would be doubled.
    auto expanded = std::make_shared<const cutscript::Script>(cutscript::expand(std::move(script)));
    auto cutscene = platform::make<GlimwickCutsceneImpl>(game, id, std::move(data), std::move(expanded));
    game.setActiveCutscene(cutscene);
    cutscene->show();
    return cutscene;
}

GlimwickCutsceneImpl::GlimwickCutsceneImpl(Game& game, int id, std::shared_ptr<CutsceneData> data,
                                           std::shared_ptr<const cutscript::Script> script)
    : CutsceneImpl(std::move(data)), m_gameRef(game), m_id(id), m_script(std::move(script)) {
    m_letterBox = platform::ArtLibrary::makeSymbol("CSLetterbox_Res");
    m_borderBox = platform::ArtLibrary::makeSymbol("borderBox");
    m_useLetterbox = true;
    drawBackdrop();
    // An id without a script falls back to the intro cutscene's. If that is absent too, no step
    // function is set here and the letterbox stays on.
    if (!m_script) {
        const cutscript::ScriptTable& table = cutscript::ScriptTable::standard();
        m_script = table.find(id);
        if (!m_script) m_script = table.find(CutsceneID::IntroCutscene);
    }
    if (m_script) {
        m_useLetterbox = m_script->letterbox;
        // Captures plain this, because a shared pointer stored in the object's own member would
        // keep the object alive for good.
        m_pUpdateFunc = [this] { runScriptStep(); };
    }
}

GlimwickCutsceneImpl::~GlimwickCutsceneImpl() = default;

platform::NodePtr GlimwickCutsceneImpl::tapIcon() const {
    return m_cutsceneData ? m_cutsceneData->getData(CutsceneData::TAP_ICON) : nullptr;
}

// Pauses the game and attaches the layers before running the first step, so that step's actions
// find the stage in place. The local owner keeps the object alive if that step ends the cutscene.
void GlimwickCutsceneImpl::show() {
    const auto keep = shared_from_this();
    m_gameRef.pauseBackgroundGame();
    addChild(m_cutsceneClip);
    if (const auto& window = m_gameRef.getCutsceneWindow()) window->addChild(keep);
    if (m_useLetterbox) {
        if (m_letterBox) m_cutsceneUiLayer->addChild(m_letterBox);
        if (m_borderBox) m_cutsceneUiLayer->addChild(m_borderBox);
    }
    runStep();
    // A script that ended in its first step has hidden and cleaned up already.
    if (!m_cutsceneClip) return;
    // Set only after the first step has run, so a cutShort called from within that step returns
    // without effect.
    m_isCutsceneShown = true;
    if (const auto& hud = m_gameRef.userInterface()) hud->toggleMenuButtons();
    m_cutsceneClip->setMouseChildren(false);
    if (const auto icon = tapIcon()) {
        showTapIcon(false);
        icon->setPosition(Application::STAGE_WIDTH - TAP_ICON_MARGIN, Application::STAGE_HEIGHT - TAP_ICON_MARGIN);
        icon->setScale(TAP_ICON_SCALE);
        m_cutsceneUiLayer->addChild(icon);
    }
}

// Starts and stops the animation along with the visibility when the icon is a Clip; any other node
// is just shown or hidden.
void GlimwickCutsceneImpl::showTapIcon(bool shown) {
    const auto icon = tapIcon();
    if (!icon) return;
    icon->setVisible(shown);
    if (const auto clip = std::dynamic_pointer_cast<platform::Clip>(icon))
        shown ? clip->play() : clip->stop();
}

void GlimwickCutsceneImpl::enableMouseClick() {
    showTapIcon(true);
    CutsceneImpl::enableMouseClick();
}

// A timed advance comes with byPress false and skips the click sound and the icon change.
void GlimwickCutsceneImpl::advanceSegment(bool byPress) {
    if (byPress) {
        tessik::Audio::playSound(Sfx::SFX_CLICKFLAT.soundId, 0, tessik::Audio::VOLUME_NORMAL);
        showTapIcon(false);
    }
    CutsceneImpl::advanceSegment(byPress);
}

// Takes the cutscene off the window and restores the menu buttons. With notify false it neither
// unpauses the background game nor completes the cutscene, so whoever ends it that way must see to
// the game flow.
void GlimwickCutsceneImpl::hideCutscene(bool notify) {
    // Completing the cutscene or leaving the window may release the last outside owner while this
    // method still uses its members.
    const auto keep = shared_from_this();
    if (const auto clip = std::dynamic_pointer_cast<platform::Clip>(tapIcon())) clip->stop();
    clearBackdrop();
    m_isCutsceneShown = false;
    if (notify) {
        m_gameRef.unpauseBackgroundGame();
        m_gameRef.completeCutscene();
    }
    if (m_cutsceneClip) removeChild(m_cutsceneClip.get());
    if (const auto& window = m_gameRef.getCutsceneWindow()) window->removeChild(this);
    if (m_useLetterbox && m_cutsceneUiLayer) {
        if (m_letterBox) m_cutsceneUiLayer->removeChild(m_letterBox.get());
        if (m_borderBox) m_cutsceneUiLayer->removeChild(m_borderBox.get());
    }
    if (const auto& hud = m_gameRef.userInterface()) hud->toggleMenuButtons();
}

// Does nothing unless the cutscene is shown. The timer goes first so that no pending step can
// fire, and the undo actions run before endCutscene, while the clips they remove are still there.
void GlimwickCutsceneImpl::cutShort() {
    if (!m_isCutsceneShown) return;
    const auto keep = shared_from_this();
    m_timer.reset();
    stopVoice();
    // The local copy keeps the action list valid even if one of the actions ends the cutscene.
    if (const std::shared_ptr<const cutscript::Script> script = m_script)
        for (const cutscript::Action& action : script->onCutShort) perform(action);
    endCutscene(false);
}

// --- voices ---

void GlimwickCutsceneImpl::playVoice(std::string_view entry) {
    // The id is stored beside the channel because stopVoice needs both. Only the latest voice is
    // remembered, so a later stopVoice reaches that one.
    m_currentVoiceId = soundIdOf(entry);
    m_currentSound = tessik::Audio::playSound(m_currentVoiceId, 0, tessik::Audio::VOLUME_NORMAL);
}

void GlimwickCutsceneImpl::stopVoice() {
    if (m_currentSound < 0) return;
    // The voice may have finished and its channel been taken by another sound. Comparing the id
    // stops the channel only while it still plays this voice, which also makes repeated calls
    // harmless.
    if (tessik::Audio::isChannelPlayingSound(static_cast<unsigned>(m_currentSound), m_currentVoiceId))
        tessik::Audio::stop(static_cast<unsigned>(m_currentSound));
}

// --- the interpreter ---

void GlimwickCutsceneImpl::runScriptStep() {
    if (!m_script) return;
    const auto keep = shared_from_this();
    // Held here: ending the cutscene drops the player's reference to its script.
    const std::shared_ptr<const cutscript::Script> script = m_script;
    const int segment = m_cutsceneSegment;
    // A segment outside the script does nothing: no action runs and no further step is scheduled.
    if (segment < 0 || segment >= static_cast<int>(script->steps.size())) return;
    const cutscript::Step& step = script->steps[static_cast<std::size_t>(segment)];
    // All actions of the step run before its ending is looked at, so a Call action cannot skip the
    // ones after it.
    for (const cutscript::Action& action : step.actions) perform(action);
    switch (step.ending) {
        // Both waits go through advance. A tap step passes its delay alone, 1500 ms by default,
        // while a timed step adds true to move on without a press.
        case cutscript::Ending::Tap: advance(step.delayMs); break;
        case cutscript::Ending::Timed: advance(step.delayMs, true); break;
        case cutscript::Ending::End:
            endCutscene(step.notify);
            // These run after the cutscene has been taken down, so they should not rely on its
            // clips. The local owner and script copy keep this loop valid.
            for (const cutscript::Action& action : step.after) perform(action);
            break;
    }
}

void GlimwickCutsceneImpl::setActionProbe(ActionProbe probe) { actionProbe() = std::move(probe); }

void GlimwickCutsceneImpl::perform(const cutscript::Action& a) {
    using Op = cutscript::Action::Op;
    // The probe sees each action before it takes effect, including those from the after and
    // onCutShort lists.
    if (const ActionProbe& probe = actionProbe()) probe(*this, a);
    // The view points into the action's own string, so it is valid only as long as the action is.
    const auto pose = [&a]() -> std::optional<std::string_view> {
        return a.pose ? std::optional<std::string_view>(*a.pose) : std::nullopt;
    };
    switch (a.op) {
        case Op::SetBg: setBg(a.key); break;
        case Op::AddPerson: addPerson(a.key, a.at, pose(), a.mirrored, a.depth); break;
        case Op::Move: moveSprite(a.key, a.at); break;
        case Op::Mirror: mirrorSprite(a.key); break;
        case Op::Pose:
            if (a.pose) changePose(a.key, *a.pose);
            break;
        // The text key comes first and the speaker, kept in key2, second.
        case Op::Say: addCSText(a.key, a.key2, a.kind, a.at, pose()); break;
        case Op::Narr: addText(a.at, a.key); break;
        case Op::Del: delObj(a.key); break;
        case Op::PlayVoice: playVoice(a.key); break;
        case Op::StopVoice: stopVoice(); break;
        case Op::PlaySound: tessik::Audio::playSound(soundIdOf(a.key), 0, tessik::Audio::VOLUME_NORMAL); break;
        // Repeats up to MAX_LOOPS times unless a StopSound with the same entry ends it; stopVoice
        // does not touch it.
        case Op::LoopSound:
            tessik::Audio::playSound(soundIdOf(a.key), static_cast<unsigned>(tessik::Audio::MAX_LOOPS),
                                     tessik::Audio::VOLUME_NORMAL);
            break;
        case Op::StopSound: tessik::Audio::stopSound(soundIdOf(a.key)); break;
        case Op::Call:
            if (a.call) a.call(*this);
            break;
    }
}

}  // namespace game
