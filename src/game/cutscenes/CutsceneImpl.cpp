/*
 * Runs a cutscene as a chain of steps and stages what they show. runStep calls the script in
 * m_pUpdateFunc, which can tell the steps apart by m_cutsceneSegment; advance starts a timer that
 * leads straight to advanceSegment, or to enableMouseClick and from there by a press.
 * advanceSegment raises the counter and calls the script again. The staging actions work on clips
 * shared through CutsceneData, so what they set outlives the step. endCutscene drops script and
 * layers, which ends the chain.
 */
#include "game/cutscenes/CutsceneImpl.hpp"

#include <string>

#include "app/Application.hpp"
#include "game/cutscenes/CutsceneData.hpp"
#include "game/cutscenes/CutsceneStrings.hpp"
#include "platform/art/Clip.hpp"
#include "platform/runtime/Event.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/text/TextField.hpp"
#include "platform/runtime/Timer.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/AnimUtils.hpp"
#include "tessik/display/DisplayUtils.hpp"
#include "tessik/display/Interpolate.hpp"

namespace game {

namespace {

constexpr std::string_view LOG_NAME = "Cutscene";

// Alpha is forced to 0 first because a shared clip still has the alpha its last use left.
void fadeIn(const platform::NodePtr& node) {
    node->setAlpha(0);
    tessik::DisplayUtils::fade(node, CutsceneImpl::FADE_STEP);
}

// A pose the art lacks shows frame 1; the log names what was asked for.
void goToPose(const std::shared_ptr<platform::Clip>& clip, std::string_view key, std::string_view pose) {
    if (!clip) return;
    if (!clip->hasLabel(pose))
        tessik::Tracer::traceLog("No pose '" + std::string(pose) + "' on " + std::string(key) + "; frame 1",
                                 LOG_NAME);
    tessik::AnimUtils::gotoAndStop(clip, std::string(pose));
}

// Null when the clip is missing, has no such child, or the child is not a text field; callers test
// for it.
std::shared_ptr<platform::TextField> textBoxOf(const std::shared_ptr<platform::Clip>& clip) {
    return clip ? std::dynamic_pointer_cast<platform::TextField>(clip->getChildByName(CutsceneImpl::TEXT_BOX))
                : nullptr;
}

// Characters of a line without the break that ends it.
int charsOfLine(const platform::TextField& field, int line) {
    std::string text = field.getLineText(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    int count = 0;
    // Counts UTF-8 characters, not bytes: continuation bytes have the top bits 10 and are skipped,
    // so "é" (C3 A9) counts once.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace

// The UI layer is added after the actor layer so that it lies above the cast. m_chatBubble stays
// loose until a text step adds it to the actor layer.
CutsceneImpl::CutsceneImpl(std::shared_ptr<CutsceneData> data) : m_cutsceneData(std::move(data)) {
    m_cutsceneClip = platform::make<platform::Container>();
    m_cutsceneActorLayer = platform::make<platform::Container>();
    m_cutsceneUiLayer = platform::make<platform::Container>();
    m_cutsceneClip->addChild(m_cutsceneActorLayer);
    m_cutsceneClip->addChild(m_cutsceneUiLayer);
    m_cutsceneActorLayer->setY(CUTSCENE_Y_OFFSET);
    m_chatBubble = platform::make<platform::Container>();
}

CutsceneImpl::~CutsceneImpl() = default;

// Clears first, so drawing again does not pile up fills. The actor layer starts at y 84, so a
// background covers 84 to 684 and leaves the band above it black.
void CutsceneImpl::drawBackdrop() {
    platform::Graphics& g = graphics();
    g.clear();
    g.beginFill(0x000000, 1);
    g.drawRect(0, 0, Application::STAGE_WIDTH, Application::STAGE_HEIGHT);
    g.endFill();
}

void CutsceneImpl::clearBackdrop() { graphics().clear(); }

std::shared_ptr<platform::Clip> CutsceneImpl::clipOf(std::string_view key) const {
    if (!m_cutsceneData) return nullptr;
    return std::dynamic_pointer_cast<platform::Clip>(m_cutsceneData->getData(key));
}

// --- steps ---

void CutsceneImpl::runStep() {
    // The script may end the cutscene and drop itself while it runs.
    const std::function<void()> script = m_pUpdateFunc;
    // Calling the local copy keeps the closure and its captures alive until it returns, even when
    // endCutscene has emptied m_pUpdateFunc meanwhile.
    if (script) script();
}

// One shot: advance(500, true) starts the next step after half a second, advance(500) only lets a
// press do so from then on. It uses shared_from_this, so the player must already be held by a
// shared_ptr; a constructor cannot call it.
void CutsceneImpl::advance(double delayMs, bool timed) {
    m_timer = platform::Timer::create(delayMs, 1);
    m_timer->onTimer(
        [this, timed](platform::Timer&) {
            if (timed)
                advanceSegment(false);
            else
                enableMouseClick();
        },
        platform::LifeToken(std::static_pointer_cast<const void>(shared_from_this())));
    m_timer->start();
}

void CutsceneImpl::enableMouseClick() { armPress(); }

void CutsceneImpl::armPress() {
    if (!m_cutsceneClip) return;
    // Removing before adding keeps a single listener when the press is armed twice, so one press
    // does not skip a step.
    m_cutsceneClip->removeEventListener(platform::EventType::MouseDown, this, &CutsceneImpl::onPress);
    m_cutsceneClip->addEventListener(platform::EventType::MouseDown, this, &CutsceneImpl::onPress);
    m_pressArmed = true;
}

void CutsceneImpl::disarmPress() {
    if (m_cutsceneClip)
        m_cutsceneClip->removeEventListener(platform::EventType::MouseDown, this, &CutsceneImpl::onPress);
    m_pressArmed = false;
}

void CutsceneImpl::onPress(platform::Event&) {
    if (!m_pressArmed) return;
    advanceSegment(true);
}

// Disarms before the script runs, so the new step takes no press until it arms one itself. The
// counter rises first: from segment 2 the script sees 3. Without a script the counter stays put.
void CutsceneImpl::advanceSegment(bool) {
    disarmPress();
    if (!m_pUpdateFunc) return;
    ++m_cutsceneSegment;
    runStep();
}

void CutsceneImpl::hideCutscene(bool) {}

void CutsceneImpl::endCutscene(bool notify) {
    // Holds the player until the last reset, in case hideCutscene lets go of the last outside
    // reference.
    const auto keep = shared_from_this();
    hideCutscene(notify);
    // Must come before m_cutsceneClip is reset, since the listener is removed through that clip.
    disarmPress();
    m_cutsceneSegment = 0;
    m_textField.reset();
    m_chatBubble.reset();
    m_pUpdateFunc = nullptr;
    m_cutsceneClip.reset();
    m_cutsceneActorLayer.reset();
    m_cutsceneUiLayer.reset();
    m_timer.reset();
}

// --- staging actions ---

void CutsceneImpl::setBg(std::string_view key) {
    const platform::NodePtr bg = m_cutsceneData ? m_cutsceneData->getData(key) : nullptr;
    if (!m_cutsceneActorLayer) return;
    if (!bg) {
        // A press on the picture goes on to the next step: without the picture
        // there would be nothing there to take it, and a cutscene without a
        // letterbox would answer only its small tap icon. Black stands in for it.
        tessik::Tracer::traceLog(
            "The background " + std::string(key) + " did not load; black stands in for it", LOG_NAME);
        platform::Graphics& g = m_cutsceneActorLayer->graphics();
        g.beginFill(0x000000, 1);
        g.drawRect(0, 0, BACKGROUND_WIDTH, BACKGROUND_HEIGHT);
        g.endFill();
        return;
    }
    // The picture goes on top of the children already there, so a script sets it before adding the
    // cast.
    fadeIn(bg);
    m_cutsceneActorLayer->addChild(bg);
}

void CutsceneImpl::addPerson(std::string_view key, platform::Point position, std::optional<std::string_view> pose,
                             bool mirrored, int depth) {
    const auto clip = clipOf(key);
    if (!clip || !m_cutsceneActorLayer) return;
    clip->setPosition(position.x, position.y);
    if (pose) goToPose(clip, key, *pose);
    // Sets the scale outright, which undoes mirroring left by an earlier scene; mirrorSprite flips
    // whatever is there.
    clip->setScaleX(mirrored ? -1 : 1);
    fadeIn(clip);
    m_cutsceneActorLayer->addChild(clip);
    // Depth 0 leaves the clip on top. With a background and two people already there, the new clip
    // makes four children: depth 1 puts it just above the background, while 4 or more is ignored.
    if (depth > 0 && depth < m_cutsceneActorLayer->numChildren()) m_cutsceneActorLayer->setChildIndex(clip.get(), depth);
}

void CutsceneImpl::moveSprite(std::string_view key, platform::Point position) {
    const auto clip = clipOf(key);
    if (!clip) return;
    tessik::Interpolate::create(platform::Point{clip->x(), clip->y()}, position, clip, {}, INTERPOLATE_SPEED);
}

void CutsceneImpl::mirrorSprite(std::string_view key) {
    if (const auto clip = clipOf(key)) clip->setScaleX(clip->scaleX() * -1);
}

void CutsceneImpl::changePose(std::string_view key, std::string_view pose) { goToPose(clipOf(key), key, pose); }

void CutsceneImpl::addCSText(std::string_view textKey, std::string_view speakerKey, std::string_view balloonKind,
                             platform::Point position, std::optional<std::string_view> pose) {
    const auto bubble = clipOf(WORD_BUBBLE);
    if (!bubble) return;
    m_textField = textBoxOf(bubble);
    if (m_textField) {
        m_textField->setWordWrap(true);
        m_textField->setMultiline(true);
        m_textField->setText(CutsceneStrings::lookup(textKey));
        // Width and x are set afresh for each line because the field is shared and the last text
        // may have narrowed it.
        m_textField->setWidth(BUBBLE_TEXT_FIELD_WIDTH);
        m_textField->setX(BUBBLE_TEXT_FIELD_X_POS);
        m_textField->setAutoSize(platform::AutoSize::Center);
    }
    // A speaker key that finds no clip leaves the balloon where it last stood; the text is still
    // shown.
    if (const auto speaker = clipOf(speakerKey)) {
        if (pose) goToPose(speaker, speakerKey, *pose);
        bubble->setPosition(position.x, position.y);
    }
    goToPose(bubble, WORD_BUBBLE, balloonKind);
    if (m_textField) {
        const int lines = m_textField->numLines();
        // A short last line would leave the balloon lopsided: wrap narrower round the same centre.
        if (lines > 0 && charsOfLine(*m_textField, lines - 1) <= MIN_CHARS_PER_LINE) {
            // 370 becomes 320 and x goes from 10 to 35, so the centre stays at 195. A single line
            // of ten characters or fewer is narrowed too.
            m_textField->setWidth(m_textField->width() + BUBBLE_TEXT_FIELD_ADJUSTED_WIDTH);
            m_textField->setX(m_textField->x() + BUBBLE_TEXT_FIELD_ADJUSTED_X_POS);
        }
        // Counted again, as the narrower field may wrap into more lines: two becoming three moves
        // y from 25 to 10.
        switch (m_textField->numLines()) {
            case 3: m_textField->setY(BUBBLE_TEXT_FIELD_Y_POS_THREE_LINES); break;
            case 2: m_textField->setY(BUBBLE_TEXT_FIELD_Y_POS_TWO_LINES); break;
            case 1: m_textField->setY(BUBBLE_TEXT_FIELD_Y_POS_ONE_LINE); break;
            default: break;
        }
    }
    if (!m_chatBubble || !m_cutsceneActorLayer) return;
    // The fade acts on the container, so a narrator box already in it fades in again with the
    // balloon.
    fadeIn(m_chatBubble);
    m_chatBubble->addChild(bubble);
    m_cutsceneActorLayer->addChild(m_chatBubble);
}

void CutsceneImpl::addText(platform::Point position, std::string_view textKey) {
    const auto box = clipOf(NARR_BUBBLE);
    if (!box) return;
    box->setPosition(position.x, position.y);
    m_narrTextField = textBoxOf(box);
    if (m_narrTextField) {
        m_narrTextField->setWordWrap(true);
        m_narrTextField->setMultiline(true);
        m_narrTextField->setTextColor(0xFFFFFF);
        m_narrTextField->setText(CutsceneStrings::lookup(textKey));
        m_narrTextField->setAutoSize(platform::AutoSize::Center);
    }
    if (!m_chatBubble || !m_cutsceneActorLayer) return;
    m_chatBubble->addChild(box);
    fadeIn(m_chatBubble);
    m_cutsceneActorLayer->addChild(m_chatBubble);
}

// "bubble" and "text" stand for the two boxes; other keys name a clip directly.
void CutsceneImpl::delObj(std::string_view key) {
    const bool box = key == "bubble" || key == "text";
    const std::string_view clipKey = !box ? key : key == "bubble" ? WORD_BUBBLE : NARR_BUBBLE;
    const platform::NodePtr node = m_cutsceneData ? m_cutsceneData->getData(clipKey) : nullptr;
    const bool boxShown = m_chatBubble && m_cutsceneActorLayer && m_chatBubble->parent() == m_cutsceneActorLayer.get();
    // A script may hold a clip in the player's own clip rather than on the
    // actor layer (the vault tutorial, back from over the lock): shown too.
    const platform::Container* holder = node ? node->parent() : nullptr;
    // Decides only whether a line is logged; the removal below goes ahead either way.
    const bool shown =
        box ? boxShown && node && holder == m_chatBubble.get()
            : holder && (holder == m_cutsceneActorLayer.get() || holder == m_cutsceneClip.get());
    // Harmless, but a script that takes away what it never showed is worth a line.
    if (!shown) tessik::Tracer::traceLog("Nothing to take off: " + std::string(key), LOG_NAME);
    // Both boxes share this container, so whatever else it holds leaves the screen too.
    if (box && boxShown) m_cutsceneActorLayer->removeChild(m_chatBubble.get());
    if (node) node->removeFromParent();
}

}  // namespace game
