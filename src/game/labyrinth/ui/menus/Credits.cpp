/*
 * Loads the credits art on request, then scrolls its text blocks upward while background slides
 * cross-fade behind them. A successful load hands over to showCredits, which lays out the blocks
 * and subscribes scroll to the runtime's tick; scroll counts ticks and starts a slide change every
 * FRAMES_PER_SLIDE of them, and stepFades runs on its own tick subscription while fades remain.
 * Both the end of the text and a press on the back button finish in hideCredits, which undoes the
 * subscriptions, drops the art and returns to the start menu. The loading and showing flags keep
 * two runs from overlapping.
 */
#include "game/labyrinth/ui/menus/Credits.hpp"

#include "game/labyrinth/ui/menus/ScreenArt.hpp"

#include "app/Application.hpp"
#include "game/core/Game.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/menus/ScreenEvents.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/Menu.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

using platform::EventType;

namespace {
// Children of the scroller beyond this many are neither shifted nor stacked by showCredits.
constexpr std::size_t NUM_BLOCKS = 4;

std::shared_ptr<platform::Clip> clipNamed(const std::shared_ptr<platform::Clip>& from, const char* name) {
    auto c = from ? std::dynamic_pointer_cast<platform::Clip>(from->getChildByName(name)) : nullptr;
    if (!c) tessik::Tracer::traceLog(std::string("credits art lacks ") + name, Credits::LOG_NAME);
    return c;
}
}  // namespace

Credits::Credits(Game& game) : m_game(game) {}

Credits::~Credits() {
    // The tick subscriptions refer to this object, so they must end with it; the runtime itself
    // may already be gone by then.
    if (platform::Runtime* rt = platform::Runtime::currentOrNull()) {
        rt->unsubscribeTick(this, &Credits::scroll);
        rt->unsubscribeTick(this, &Credits::stepFades);
    }
}

void Credits::loadCredits() {
    // A second request while the first is on its way would show the credits twice.
    if (m_isLoading || m_isShowing) return;
    m_isLoading = true;
    ScreenArt::request(std::string(Menu::NAME_CREDITS), CREDITS_URL, m_life, [this] { onCreditsLoaded(); });
}

void Credits::onCreditsLoaded() {
    // Cleared before the art is checked, so that a failed load can be requested again.
    m_isLoading = false;
    m_creditsClip = ScreenArt::clipOf(std::string(Menu::NAME_CREDITS));
    if (m_creditsClip) {
        m_creditsClip->gotoAndStop(1);
        m_backButton = clipNamed(m_creditsClip, "BackButton");
        m_scroller = clipNamed(m_creditsClip, "Credits");
        m_background = clipNamed(m_creditsClip, "Background");
    }
    // All four clips are required, because the code from here on uses them without null checks.
    if (!m_creditsClip || !m_backButton || !m_scroller || !m_background) {
        // The start menu's buttons are hidden at this point: bring them back rather than show half a screen.
        tessik::Tracer::traceLog("The credits art did not load; back to the start menu", LOG_NAME);
        m_creditsClip.reset();
        m_backButton.reset();
        m_scroller.reset();
        m_background.reset();
        if (m_game.startMenu()) m_game.startMenu()->recieveBackButtonClick();
        if (auto info = Global::resourceManager().getResourceInfo(std::string(Menu::NAME_CREDITS)))
            Global::resourceManager().unloadItem(info);
        return;
    }
    m_slides.assign(m_background->children().begin(), m_background->children().end());
    m_blocks.clear();
    for (const auto& block : m_scroller->children()) {
        if (m_blocks.size() == NUM_BLOCKS) break;
        m_blocks.push_back(block);
    }
    m_background->gotoAndStop(1);
    showCredits();
}

void Credits::showCredits() {
    tessik::Audio::stopAllSounds();
    m_game.playBackgroundMusic(Sfx::SFX_CREDITS.soundId, tessik::Audio::MAX_LOOPS);
    m_creditsClip->gotoAndStop(1);
    m_background->gotoAndStop(1);
    // The shifts are relative to where the art stands, so they must be applied once per showing.
    // The button is a child of the clip: it moves with the clip and then by its own shift.
    m_creditsClip->setY(m_creditsClip->y() + CREDITS_HEIGHT_OFFSET);
    m_backButton->setY(m_backButton->y() + CREDITS_HEIGHT_OFFSET);
    for (const auto& block : m_blocks) block->setX(block->x() + CREDITS_WIDTH_OFFSET);
    for (const auto& slide : m_slides) slide->setAlpha(0);
    if (!m_slides.empty()) m_slides.front()->setAlpha(1);
    m_backButton->gotoAndStop("up");
    ScreenEvents::attach(m_backButton.get(), EventType::MouseOver, this, &Credits::onBackOver, m_life);
    // Blocks are stacked by their own heights: with heights 100 and 50, the first three start at
    // 0, 100 + BLOCK_GAP and 150 + 2 * BLOCK_GAP.
    double y = 0;
    for (const auto& block : m_blocks) {
        block->setY(y);
        y += block->height() + BLOCK_GAP;
    }
    m_scroller->setY(TEXT_START_Y);
    m_frameCounter = 0;
    // Slide 0 is the visible one, so slide 1 is the first to fade in.
    m_nextSlide = 1;
    platform::Runtime::current().subscribeTick(this, &Credits::scroll);
    graphics().clear();
    graphics().beginFill(0x000000, 1);
    graphics().drawRect(0, 0, Application::STAGE_WIDTH, Application::STAGE_HEIGHT);
    graphics().endFill();
    addChild(m_creditsClip);
    m_isShowing = true;
}

void Credits::scroll() {
    if (!m_scroller) return;
    m_scroller->setY(m_scroller->y() - SCROLL_STEP);
    ++m_frameCounter;
    // The text has ended once its bottom edge is above the top. hideCredits releases the scroller,
    // so nothing may touch it afterwards.
    if (m_scroller->y() + m_scroller->height() < 0) {
        hideCredits();
        return;
    }
    if (m_frameCounter == FRAMES_PER_SLIDE) {
        fadeBg();
        m_frameCounter = 0;
    }
}

void Credits::fadeBg() {
    // One slide has nothing to change to; fading it out and in at once would only flicker.
    if (m_slides.size() < 2) return;
    // The slide before m_nextSlide is the one on view. With three slides the pairs run 0 to 1, 1
    // to 2, then m_nextSlide is 3: slide 2 fades out, the index wraps to 0 and slide 0 fades in.
    startFade(m_slides[static_cast<std::size_t>(m_nextSlide - 1)], -1);
    if (m_nextSlide > static_cast<int>(m_slides.size()) - 1) m_nextSlide = 0;
    startFade(m_slides[static_cast<std::size_t>(m_nextSlide)], +1);
    ++m_nextSlide;
}

void Credits::startFade(const std::shared_ptr<platform::Node>& slide, int step) {
    // Opacity is rounded to the nearest whole step, so a slide caught in mid-fade carries on from
    // where it is instead of jumping.
    const int tenths = static_cast<int>(slide->alpha() * FADE_STEPS + 0.5);
    // A slide has at most one fade; two with opposite steps would pull its opacity both ways.
    std::erase_if(m_fades, [&](const Fade& f) { return f.slide == slide; });
    m_fades.push_back({slide, step, tenths});
    platform::Runtime::current().subscribeTick(this, &Credits::stepFades);
}

void Credits::stepFades() {
    for (Fade& f : m_fades) {
        // Counting in whole steps lets the opacity land exactly on 0 or 1, with no rounding error
        // building up.
        f.tenths += f.step;
        if (f.tenths <= 0) {
            f.tenths = 0;
            f.step = 0;
        } else if (f.tenths >= FADE_STEPS) {
            f.tenths = FADE_STEPS;
            f.step = 0;
        }
        f.slide->setAlpha(static_cast<double>(f.tenths) / FADE_STEPS);
    }
    // Finished fades carry step 0 and are removed only after the loop, which must not have its
    // vector changed underneath it.
    std::erase_if(m_fades, [](const Fade& f) { return f.step == 0; });
    if (m_fades.empty()) platform::Runtime::current().unsubscribeTick(this, &Credits::stepFades);
}

void Credits::onBackOver(platform::Event&) {
    m_backButton->gotoAndStop("over");
    // Press and out are listened for from the first hover onward, and stay attached until
    // hideCredits.
    ScreenEvents::attach(m_backButton.get(), EventType::MouseDown, this, &Credits::onBackPress, m_life);
    ScreenEvents::attach(m_backButton.get(), EventType::MouseOut, this, &Credits::onBackOut, m_life);
}

void Credits::onBackOut(platform::Event&) {
    m_backButton->gotoAndStop("up");
}

void Credits::onBackPress(platform::Event&) {
    hideCredits();
}

void Credits::hideCredits() {
    // Detaching needs the button, so it comes before the pointers are reset below.
    ScreenEvents::detach(m_backButton.get(), EventType::MouseOver, this, &Credits::onBackOver);
    ScreenEvents::detach(m_backButton.get(), EventType::MouseOut, this, &Credits::onBackOut);
    ScreenEvents::detach(m_backButton.get(), EventType::MouseDown, this, &Credits::onBackPress);
    platform::Runtime::current().unsubscribeTick(this, &Credits::scroll);
    platform::Runtime::current().unsubscribeTick(this, &Credits::stepFades);
    // Fades hold their slides by shared pointer; clearing them lets go of those slides along with
    // m_slides.
    m_fades.clear();
    graphics().clear();
    if (m_creditsClip) {
        m_creditsClip->stopRecursive();
        if (contains(m_creditsClip.get())) removeChild(m_creditsClip.get());
    }
    m_isShowing = false;
    m_creditsClip.reset();
    m_scroller.reset();
    m_backButton.reset();
    m_background.reset();
    m_slides.clear();
    m_blocks.clear();
    if (m_game.startMenu()) m_game.startMenu()->recieveBackButtonClick();
    // The resource is unloaded last, after this object has dropped its own references to the art.
    if (auto info = Global::resourceManager().getResourceInfo(std::string(Menu::NAME_CREDITS)))
        Global::resourceManager().unloadItem(info);
}

}  // namespace game
