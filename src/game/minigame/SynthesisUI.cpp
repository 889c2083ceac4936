/*
 * Offers the recipes and carries out the one picked, by one of two routes. An icon click makes a
 * molecule game, which launchGame puts in the minigame window before taking the menu down; the
 * menu keeps hold of that game so that exit can hide it. An automatic button instead starts a
 * movie that movieStep moves on tick by tick, and endAutoSynth then returns to the labyrinth and
 * adds the ammunition. The running flag and the chosen game block a second choice and are not
 * cleared again, so a menu serves one synthesis. The menu must be owned by a shared pointer,
 * because endAutoSynth takes another reference to itself.
 */
#include "game/minigame/SynthesisUI.hpp"

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/menus/HelpScreen.hpp"
#include "game/minigame/CarbonWaterGame.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/minigame/TearGasGame.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/SimpleButton.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

using platform::EventType;

namespace {

UserInterface* hud() { return Global::game ? Global::game->userInterface().get() : nullptr; }

// Gives null for a null node and for one that is not a clip.
std::shared_ptr<platform::Clip> clipOf(const platform::NodePtr& node) {
    return std::dynamic_pointer_cast<platform::Clip>(node);
}

// Takes plain nodes as well as clips: a clip is also stopped on its first frame, anything else is
// only hidden.
void rest(const platform::NodePtr& node) {
    if (!node) return;
    if (auto clip = clipOf(node)) clip->gotoAndStop(1);
    node->setVisible(false);
}

// The level music plays on, muted by the controller; everything else falls silent.
void stopSoundsButTheMusic() {
    // With no level music the id is negative, matches no channel, and every channel is stopped.
    for (unsigned c = 0; c < tessik::Audio::MAX_SOUNDS; ++c)
        if (static_cast<int>(c) != Game::s_bgSoundId) tessik::Audio::stop(c);
}

void closeHelp() {
    if (Game::s_pHelpScreen && Game::s_pHelpScreen->isShown())
        if (auto* ui = hud()) ui->hideHelp();
}

}  // namespace

SynthesisUI::SynthesisUI() {
    // If this fails the icons and automatic buttons stay null and are skipped wherever they are
    // used, and hasArt tells the controller to go back.
    m_art = platform::ArtLibrary::makeSymbol(ART);
    if (m_art) {
        m_art->setX(OFFSET_MINIGAME);
        m_glucoseIcon = m_art->getChildByName("GlucoseButton");
        m_methanolIcon = m_art->getChildByName("MethanolButton");
        m_tearGasIcon = m_art->getChildByName("TearGasButton");
        m_autoGlucose = clipOf(m_art->getChildByName("mc_autoGlucose"));
        m_autoMethanol = clipOf(m_art->getChildByName("mc_autoMethanol"));
        m_autoTearGas = clipOf(m_art->getChildByName("mc_autoTearGas"));
    }
    // The movies are symbols of their own, not children of the menu art, so launchAutoSynth has to
    // add the one it needs to the display.
    m_glucoseMovie = platform::ArtLibrary::makeSymbol("AutoSynthGluc_Res");
    m_methanolMovie = platform::ArtLibrary::makeSymbol("AutoSynthMeth_Res");
    m_tearGasMovie = platform::ArtLibrary::makeSymbol("AutoSynthTear_Res");
    // Everything starts hidden; show and toggleAutoSynthButtons reveal only what is offered.
    for (const auto& movie : {m_glucoseMovie, m_methanolMovie, m_tearGasMovie}) rest(movie);
    for (const auto& button : {m_glucoseIcon, m_methanolIcon, m_tearGasIcon}) rest(button);
    for (const auto& button : {m_autoGlucose, m_autoMethanol, m_autoTearGas}) rest(button);
    m_isAutoSynthRunning = false;
}

SynthesisUI::~SynthesisUI() {
    // The subscription is tied to this object's address, so it must not outlive it. Quitting
    // during the movie goes through exit, which leaves the tick subscribed, and this line then
    // ends it.
    if (auto* rt = platform::Runtime::currentOrNull()) rt->unsubscribeTick(this, &SynthesisUI::movieStep);
}

void SynthesisUI::show(bool glucose, bool methanol, bool tearGas) {
    stopSoundsButTheMusic();
    if (m_art) addChild(m_art);
    // Each row ties an icon to its offer and its click handler. The icons are held by reference to
    // the members, which outlive this table.
    const struct {
        const platform::NodePtr& icon;
        bool offered;
        void (SynthesisUI::*handler)(platform::Event&);
    } icons[] = {{m_glucoseIcon, glucose, &SynthesisUI::onGlucoseClick},
                 {m_methanolIcon, methanol, &SynthesisUI::onMethanolClick},
                 {m_tearGasIcon, tearGas, &SynthesisUI::onTearGasClick}};
    for (const auto& i : icons) {
        if (!i.icon) continue;
        i.icon->setVisible(i.offered);
        // Only offered icons get a handler; hide later asks for removal on all three regardless.
        if (i.offered) i.icon->addEventListener(EventType::Click, this, i.handler);
    }
}

void SynthesisUI::hide() {
    // The automatic movie's bubbles are the menu's; a recipe chosen here has
    // just started bubbles of its own, which it stops itself.
    if (m_isAutoSynthRunning) tessik::Audio::stopSound(Sfx::SFX_BUBBLES.soundId);
    // The art may already be down: launchGame hides the menu, and exit hides it again when the
    // synthesis closes.
    if (m_art && contains(m_art.get())) removeChild(m_art.get());
    if (m_glucoseIcon) m_glucoseIcon->removeEventListener(EventType::Click, this, &SynthesisUI::onGlucoseClick);
    if (m_methanolIcon) m_methanolIcon->removeEventListener(EventType::Click, this, &SynthesisUI::onMethanolClick);
    if (m_tearGasIcon) m_tearGasIcon->removeEventListener(EventType::Click, this, &SynthesisUI::onTearGasClick);
    for (const auto& button : {m_autoGlucose, m_autoMethanol, m_autoTearGas})
        if (button) button->removeEventListener(EventType::Click, this, &SynthesisUI::launchAutoSynth);
    closeHelp();
}

// Switching a button off only hides it; its click handler stays until hide. Called without
// arguments, this hides all three.
void SynthesisUI::toggleAutoSynthButtons(bool glucose, bool methanol, bool tearGas) {
    const std::pair<const std::shared_ptr<platform::Clip>&, bool> buttons[] = {
        {m_autoGlucose, glucose}, {m_autoMethanol, methanol}, {m_autoTearGas, tearGas}};
    for (const auto& [button, on] : buttons) {
        if (!button) continue;
        button->setVisible(on);
        if (!on) continue;
        button->gotoAndStop("up");
        button->addEventListener(EventType::Click, this, &SynthesisUI::launchAutoSynth);
    }
}

// The game is made before chooseRecipe decides, so a click that is refused makes one that is
// dropped straight away. The same holds for the other two handlers.
void SynthesisUI::onGlucoseClick(platform::Event&) { chooseRecipe(platform::make<GlucoseGame>(), GLUCOSE); }
void SynthesisUI::onMethanolClick(platform::Event&) { chooseRecipe(platform::make<MethanolGame>(), METHANOL); }
void SynthesisUI::onTearGasClick(platform::Event&) { chooseRecipe(platform::make<TearGasGame>(), TEARGAS); }

void SynthesisUI::chooseRecipe(const std::shared_ptr<MiniGame>& game, const std::string& type) {
    // The movie covers the icons while it runs, and a recipe already runs over them.
    if (m_isAutoSynthRunning || m_synthGame) return;
    launchGame(game, type);
}

// Does not test for a running recipe or movie as chooseRecipe does; a null game leaves everything
// as it was.
void SynthesisUI::launchGame(const std::shared_ptr<MiniGame>& game, const std::string& type) {
    if (!game) return;
    // Stored first, so the controller's getGameType already names the recipe while the game is
    // being set up.
    m_gameType = type;
    m_synthGame = game;
    if (Global::game && Global::game->getMinigameWindow()) Global::game->getMinigameWindow()->addChild(game);
    game->init();
    UserInterface* ui = hud();
    if (ui) ui->hideHUD();
    // Comes after init, by which time the game may have started its bubbles; hide leaves those
    // alone because no movie is running.
    hide();
    if (ui) ui->toggleMenuButtons();
    tessik::Audio::playSound(Sfx::SFX_PHOTO_CONFIRM.soundId);
}

void SynthesisUI::launchAutoSynth(platform::Event& e) {
    if (m_isAutoSynthRunning) return;
    // Set before the HUD lays out its buttons, since the controller's getGameState reports
    // AUTO_SYNTH from this flag.
    m_isAutoSynthRunning = true;
    if (auto* ui = hud()) ui->toggleMenuButtons();
    tessik::Audio::playSound(Sfx::SFX_BUBBLES.soundId, tessik::Audio::MAX_LOOPS);
    // One handler serves all three buttons, so the one clicked is found by comparing pointers.
    // Whatever is neither glucose nor methanol counts as tear gas.
    const platform::Node* button = e.currentTarget;
    if (button == m_autoGlucose.get()) {
        m_ammoType = GLUCOSE;
        m_movie = m_glucoseMovie;
    } else if (button == m_autoMethanol.get()) {
        m_ammoType = METHANOL;
        m_movie = m_methanolMovie;
    } else {
        m_ammoType = TEARGAS;
        m_movie = m_tearGasMovie;
    }
    if (m_movie) {
        m_movie->setPosition(MOVIE_X, MOVIE_Y);
        m_movie->setVisible(true);
        addChild(m_movie);
        // Held on frame 1 rather than played, because movieStep does the advancing.
        m_movie->gotoAndStop(1);
        if (auto* rt = platform::Runtime::currentOrNull()) rt->subscribeTick(this, &SynthesisUI::movieStep);
    }
    for (const auto& b : {m_autoGlucose, m_autoMethanol, m_autoTearGas})
        if (b) b->setVisible(false);
    // This only has the HUD lay out its buttons again. The menu's recipe icons are not hidden by
    // it, and chooseRecipe turns their clicks away while the movie runs.
    if (Game::s_pSynthesisGame) Game::s_pSynthesisGame->hideMoleculeSelectButtons();
}

// Moves on one frame a tick and ends on the tick after the last frame is reached. A movie of 3
// frames shows frames 2 and 3 on the first two ticks and ends on the third.
void SynthesisUI::movieStep() {
    if (!m_movie) return;
    if (m_movie->currentFrame() >= m_movie->totalFrames()) {
        endAutoSynth();
        return;
    }
    m_movie->gotoAndStop(m_movie->currentFrame() + 1);
}

void SynthesisUI::endAutoSynth() {
    // The return drops the controller's hold on this menu.
    const auto self = shared_from_this();
    tessik::Audio::stopSound(Sfx::SFX_BUBBLES.soundId);
    if (Game::s_pSynthesisGame) Game::s_pSynthesisGame->returnFromSynthesis();
    // The return itself leaves the ammunition icons hidden, so they are shown here.
    if (auto* ui = hud()) {
        for (const auto& icon : {ui->glucoseIcon, ui->methanolIcon, ui->teargasIcon})
            if (icon) icon->setVisible(true);
    }
    // Uses the molecule stored when the button was clicked; m_gameType is not set on this route.
    if (Game::s_player) Game::s_player->addAmmo(m_ammoType, AMMO_PER_SYNTHESIS);
    // Without this a further tick would find the movie still on its last frame and give the
    // ammunition again.
    if (auto* rt = platform::Runtime::currentOrNull()) rt->unsubscribeTick(this, &SynthesisUI::movieStep);
    if (m_movie && contains(m_movie.get())) removeChild(m_movie.get());
    // The menu has left the minigame window by now; this takes its art off and removes the click
    // handlers.
    hide();
}

// Works at any stage: with no recipe chosen there is no game to hide. The game is hidden but still
// held, so chooseRecipe goes on refusing a new one.
void SynthesisUI::exit() {
    hide();
    if (m_synthGame) m_synthGame->hide();
}

}  // namespace game
