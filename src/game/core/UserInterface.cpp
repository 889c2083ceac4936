/*
 * Runs the heads-up display: it picks the pieces of the HUD art by name, wires the buttons and the
 * password field, and keeps counts, portraits and menu buttons in step with the game. Pieces may
 * be missing, so their uses check for null. init records the bar's home position and totals the
 * gold, and update then copies the player's counts into the texts. getGameState derives a UI state
 * from the game, and layoutMenuButtons turns it into visible buttons, frames and listeners.
 * Presses and passwords go back to the game through m_gameRef and the statics of Game.
 */
#include "game/core/UserInterface.hpp"

#include "game/core/Game.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/objects/Gold.hpp"
#include "game/labyrinth/ui/menus/HelpScreen.hpp"
#include "game/labyrinth/ui/menus/PauseMenu.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/literacy/LiteracyGame.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/Ui.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/display/KeyCodes.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

// Shared handle to the cover clip of the interface built last; it may be null when the art has no
// cover.
std::shared_ptr<platform::Clip> UserInterface::playerCover;

namespace {

using platform::Clip;
using platform::EventType;

constexpr double PIECE_X = -380;

// A null parent gives null without a log line, so a missing piece is reported once and not again
// for each of its children. A child of the wrong type is logged like an absent one.
template <class T>
std::shared_ptr<T> childOf(const std::shared_ptr<platform::Clip>& art, std::string_view name) {
    if (!art) return nullptr;
    auto node = std::dynamic_pointer_cast<T>(art->getChildByName(name));
    if (!node) tessik::Tracer::traceLog("The HUD art has no " + std::string(name), UserInterface::LOG_NAME);
    return node;
}

template <class T>
std::shared_ptr<T> childOf(const std::shared_ptr<platform::Container>& parent, std::string_view name) {
    if (!parent) return nullptr;
    auto node = std::dynamic_pointer_cast<T>(parent->getChildByName(name));
    if (!node) tessik::Tracer::traceLog("The HUD art has no " + std::string(name), UserInterface::LOG_NAME);
    return node;
}

// Null is ignored here and in show, which lets the callers below work with incomplete art.
void goTo(const std::shared_ptr<Clip>& clip, std::string_view label) {
    if (clip) clip->gotoAndStop(label);
}

void show(const platform::NodePtr& node, bool v) {
    if (node) node->setVisible(v);
}

// Typed passwords compare by ASCII letters only, whatever the locale says.
std::string toUpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

void playSfx(const SoundInfo& sound) {
    tessik::Audio::playSound(sound.soundId);
}

// False also when there is no pause menu, so a true result means s_pPauseMenu can be dereferenced.
bool pauseMenuShown() {
    return Game::s_pPauseMenu && Game::s_pPauseMenu->isShown();
}

}  // namespace

// --- construction ----------------------------------------------------------

UserInterface::UserInterface(Game& game) : m_gameRef(game) {
    populatePasswords();
    // Has to be set before resetUI and setUpPasswordField, since both write it into the field.
    currentPassword = DEFAULT_PASSWORD;

    const tessik::ResourceContent art = Global::resourceManager().getResource(std::string(Ui::NAME_UI));
    if (auto main = std::dynamic_pointer_cast<platform::Container>(art.display);
        main && main->numChildren() > 0)
        m_resource = std::dynamic_pointer_cast<Clip>(main->getChildAt(0));
    // An empty clip takes the place of missing art, so the code below can use m_resource without
    // testing it; the searches in it then find nothing and leave their members null.
    if (!m_resource) {
        tessik::Tracer::traceLog("The HUD art is missing; the HUD stays empty", LOG_NAME);
        m_resource = platform::make<Clip>();
    }
    m_borderWindow = platform::ArtLibrary::makeSymbol("borderBox");

    const std::pair<const char*, std::shared_ptr<platform::Container>> pieces[] = {
        {"ui_left", Game::s_uiWindowLeft},
        {"ui_right", Game::s_uiWindowRight},
        {"ui_top", Game::s_uiWindowTop}};
    // Each piece moves from the HUD clip into its own window. If the window is missing the piece
    // is still taken out, so it is not drawn in the HUD either.
    for (const auto& [name, window] : pieces) {
        auto piece = childOf<platform::Node>(m_resource, name);
        if (!piece) continue;
        m_resource->removeChild(piece.get());
        piece->setX(PIECE_X);
        if (window) window->addChild(piece);
    }
    if (m_borderWindow) m_resource->addChild(m_borderWindow);

    m_messageBox = childOf<Clip>(m_resource, "MessageBox");
    // The member keeps the box alive after it leaves the display tree, so it is not drawn together
    // with the HUD.
    if (m_messageBox) m_resource->removeChild(m_messageBox.get());

    m_uiBar = childOf<Clip>(m_resource, "uiBar");
    m_goldText = childOf<platform::TextField>(m_uiBar, "goldText");
    m_glucoseText = childOf<platform::TextField>(m_uiBar, "glucoseText");
    m_methanolText = childOf<platform::TextField>(m_uiBar, "methanolText");
    m_teargasText = childOf<platform::TextField>(m_uiBar, "teargasText");
    m_passwordGroup = childOf<platform::Container>(m_resource, "Password");
    m_passwordText = childOf<platform::TextField>(m_passwordGroup, "PasswordText");
    m_passwordLabel = childOf<platform::TextField>(m_passwordGroup, "PasswordLabel");
    // The dialog box and its line may be absent: then they are never shown or hidden.
    if (auto line =
            std::dynamic_pointer_cast<platform::Container>(m_resource->getChildByName("LevelSelectText")))
        m_zovText = std::dynamic_pointer_cast<platform::TextField>(line->getChildByName("dialogText"));
    m_dialogBox = m_resource->getChildByName("ZovDialogBox");
    m_bobUI = childOf<Clip>(m_resource, "BOBUI");
    m_tjUI = childOf<Clip>(m_resource, "TJUI");
    m_bobblehead = childOf<Clip>(m_resource, "bobblehead");
    m_respInd = childOf<Clip>(m_resource, "respInd");
    m_glucoseHint = childOf<Clip>(m_resource, "mc_glucoseHintText");

    // resetUI labels the password as the current one. setUpPasswordField runs after it and puts
    // the plain password label there, so swapping the two would change the first label shown.
    resetUI();

    setUpPasswordField();
    addChild(m_resource);

    togglePasswordInput(false);
    show(m_respInd, false);

    setUpMenuButtons();
    passThroughCounts();

    hideBobbleLoader();
    showZov();
}

UserInterface::~UserInterface() {
    // The tick callback holds a raw this, so it must not stay subscribed after destruction. The
    // runtime may already be gone by then, hence the call that can return null.
    if (platform::Runtime* rt = platform::Runtime::currentOrNull())
        rt->unsubscribeTick(platform::ListenerKey::of(this, &UserInterface::watchTransition));
    // A newer interface may have put its own cover here; that one has to stay.
    if (playerCover && playerCover == m_cover) playerCover.reset();
}

// Codes 1 to 21 belong to levels and 23 to 25 switch the ammo modes. Code 0 must stay out of the
// table, because passwordCode returns it for unknown text. Entries have to be in capitals, since
// typed text is upper-cased before it is looked up.
void UserInterface::populatePasswords() {
    static constexpr std::pair<const char*, int> TABLE[] = {
        {"PICKLEDRADISH", 1},      {"CLOUDYMOON", 2},        {"BRISKFOG", 3},       {"GRAVEL", 4},
        {"SILVERKITESWOOPED", 5},  {"GOATSCLIMBHILL", 6},    {"COPPERKETTLES", 7},  {"MARBLEGARDEN", 8},
        {"QUIETLYSINGING", 9},     {"HUMBLEBEARCAVE", 10},   {"FROSTYWINDOWS", 11}, {"BUTTONMOSS", 12},
        {"PURPLEOCTOPUSDISH", 13}, {"WOODENLADDERBOX", 14},  {"BLUEHORSE", 15},     {"MOUNTAINGOATSRUN", 16},
        {"PINECONES", 17},         {"GOLDENTRUMPETBOX", 18}, {"HAPPYWALRUS", 19},   {"MAYIBORROWIT?", 20},
        {"TOBOGGANED", 21},        {"CRUNCHYLIME!", 23},     {"FASTCAB!", 24},      {"HUMALULLABY!", 25},
    };
    m_passwords.clear();
    for (const auto& [text, code] : TABLE) m_passwords.emplace(text, code);
}

// Focus in empties the field for typing, and focus out puts the current password back. Key presses
// go to acceptPassword, which ignores keys other than Enter.
void UserInterface::setUpPasswordField() {
    if (!m_passwordText) return;
    listen(*m_passwordText, EventType::KeyDown, &UserInterface::acceptPassword);
    listen(*m_passwordText, EventType::FocusIn, &UserInterface::clearPassword);
    listen(*m_passwordText, EventType::FocusOut, &UserInterface::resetPassword);
    showPasswordText(currentPassword);
    if (m_passwordLabel) m_passwordLabel->setText(LABEL_PASSWORD);
}

void UserInterface::setUpMenuButtons() {
    m_muteBtn = childOf<Clip>(m_resource, "AudioBtn");
    m_helpBtn = childOf<Clip>(m_resource, "HelpBtn");
    m_pauseBtn = childOf<Clip>(m_resource, "PauseBtn");
    m_backBtn = childOf<Clip>(m_resource, "BackBtn");
    m_audioLbl = m_resource->getChildByName("AudioLbl");
    m_helpLbl = m_resource->getChildByName("HelpLbl");
    m_pauseLbl = m_resource->getChildByName("PauseLbl");

    const std::pair<std::shared_ptr<Clip>, Handler> buttons[] = {{m_muteBtn, &UserInterface::toggleSound},
                                                                 {m_helpBtn, &UserInterface::launchHelp},
                                                                 {m_pauseBtn, &UserInterface::togglePause},
                                                                 {m_backBtn, &UserInterface::backPressed}};
    for (const auto& [button, press] : buttons) {
        if (!button) continue;
        // Each frame brings its own looks: the button, not the look under the
        // pointer, must be what the pointer is over, or leaving goes unnoticed.
        button->setMouseChildren(false);
        button->setVisible(false);
        // The mute button starts with its sound-on look whatever the real setting is;
        // layoutMenuButtons corrects it through showMuteResting when it shows the button.
        button->gotoAndStop(button == m_muteBtn ? "onUp" : "up");
        giveHover(*button);
        listen(*button, EventType::MouseDown, press);
    }
    setLabelsVisible(false);

    glucoseIcon = childOf<platform::SimpleButton>(m_uiBar, "mc_glucoseButton");
    methanolIcon = childOf<platform::SimpleButton>(m_uiBar, "mc_methanolButton");
    teargasIcon = childOf<platform::SimpleButton>(m_uiBar, "mc_teargasButton");
    for (const auto& icon : {glucoseIcon, methanolIcon, teargasIcon}) show(icon, false);
    // Saved because toggleAmmoHighlight replaces the icon's up state and needs this one to undo
    // that.
    if (glucoseIcon) glucoseIconUpstate = glucoseIcon->upState();

    m_cover = childOf<Clip>(m_resource, "mc_playerCover");
    if (m_cover) {
        m_cover->setAlpha(1);
        m_cover->setVisible(false);
    }
    // Assigned even when the clip is missing, so the cover of an earlier interface does not linger
    // here.
    playerCover = m_cover;
}

// With the mouse disabled, the count texts do not catch pointer events meant for the icons in the
// same bar.
void UserInterface::passThroughCounts() {
    for (const auto& text : {m_goldText, m_glucoseText, m_methanolText, m_teargasText}) {
        if (text) text->setMouseEnabled(false);
    }
}

// --- listeners -------------------------------------------------------------

void UserInterface::listen(platform::Node& node, EventType type, Handler handler) {
    // The key is made from this object and the handler. unlisten builds it from the same pair,
    // which is how it finds the entry although the lambda itself cannot be compared.
    node.addEventListener(type, platform::ListenerKey::of(this, handler),
                          [this, handler](platform::Event& e) { (this->*handler)(&e); });
}

void UserInterface::unlisten(platform::Node& node, EventType type, Handler handler) {
    node.removeEventListener(type, platform::ListenerKey::of(this, handler));
}

void UserInterface::giveHover(Clip& button) {
    listen(button, EventType::RollOver, &UserInterface::onButtonOver);
    listen(button, EventType::RollOut, &UserInterface::onButtonOut);
}

// Needed whenever a button rests on "down" or "disabled": with the hover listeners still on, the
// next roll-out would send it to "up".
void UserInterface::takeHover(Clip& button) {
    unlisten(button, EventType::RollOver, &UserInterface::onButtonOver);
    unlisten(button, EventType::RollOut, &UserInterface::onButtonOut);
}

// Only the mute button changes its look on roll-over. The others do nothing here, though
// onButtonOut still returns them to "up".
void UserInterface::onButtonOver(platform::Event* e) {
    if (e && m_muteBtn && e->currentTarget == m_muteBtn.get())
        m_muteBtn->gotoAndStop(tessik::Audio::isMuted() ? "offOver" : "onOver");
}

void UserInterface::onButtonOut(platform::Event* e) {
    if (!e || !e->currentTarget) return;
    if (m_muteBtn && e->currentTarget == m_muteBtn.get()) {
        showMuteResting();
        return;
    }
    // A roll-out during a transition run also lands on "up", and watchTransition takes that as the
    // end of the run on its next tick.
    for (const auto& button : {m_helpBtn, m_pauseBtn, m_backBtn}) {
        if (button && e->currentTarget == button.get()) button->gotoAndStop("up");
    }
}

// --- the bar -----------------------------------------------------------------

void UserInterface::init() {
    hideDialogBox();
    resetUI();
    // The bar's present place becomes the base for the offsets in showHUD, so init has to run
    // while the bar stands unshifted.
    if (m_uiBar) m_initialHudPos = {m_uiBar->x(), m_uiBar->y()};
    showHUD(false);
    m_maxGold = 0;
    // The total comes from the actors that exist now, so they must be created before init. Gold
    // worth 5, 5 and 10 gives a maximum of 20.
    for (const auto& actor : Actor::ENTITIES) {
        if (const auto gold = std::dynamic_pointer_cast<Gold>(actor)) m_maxGold += gold->value();
    }
    update();
}

void UserInterface::update() {
    // Without a player the counts stay as they were and are drawn again below.
    if (const auto& player = Game::s_player) {
        m_numGold = player->numGold();
        m_numGlucose = player->numGlucose();
        m_numMethanol = player->numMethanol();
        m_numTearGas = player->numTearGas();
        const std::pair<const std::shared_ptr<platform::TextField>&, int> counts[] = {
            {m_glucoseText, m_numGlucose}, {m_methanolText, m_numMethanol}, {m_teargasText, m_numTearGas}};
        for (const auto& [text, count] : counts) {
            if (text) text->setTextColor(count == Player::MAX_AMMO ? COLOR_FULL : COLOR_AMMO);
        }
    }
    if (m_goldText) {
        // The full colour needs an exact match. A level without gold reads "0 / 0" and gets it
        // too.
        m_goldText->setTextColor(m_numGold == m_maxGold ? COLOR_FULL : COLOR_GOLD);
        m_goldText->setText(std::to_string(m_numGold) + " / " + std::to_string(m_maxGold));
    }
    if (m_glucoseText) m_glucoseText->setText("x " + std::to_string(m_numGlucose));
    if (m_methanolText) m_methanolText->setText("x " + std::to_string(m_numMethanol));
    if (m_teargasText) m_teargasText->setText("x " + std::to_string(m_numTearGas));
}

// Clears the counts and the display but leaves currentPassword alone, so the field still shows the
// last accepted level password.
void UserInterface::resetUI() {
    hideHUD();
    m_maxGold = 0;
    m_numGold = 0;
    m_numGlucose = 0;
    m_numMethanol = 0;
    m_numTearGas = 0;
    goTo(m_glucoseHint, "hide");
    showPasswordText(currentPassword);
    if (m_passwordLabel) m_passwordLabel->setText(LABEL_CURRENT);
}

void UserInterface::showHUD(bool synth) {
    if (!m_uiBar) return;
    const double dx = synth ? SYNTH_HUD_POS_OFFSET_X : 0;
    const double dy = synth ? SYNTH_HUD_POS_OFFSET_Y : 0;
    // Computed from the home position each time, so repeated calls do not add up the offsets.
    m_uiBar->setPosition(m_initialHudPos.x + dx, m_initialHudPos.y + dy);
    m_uiBar->setVisible(true);
}

void UserInterface::hideHUD() {
    show(m_uiBar, false);
}

// --- portraits, dialog, loader, light, cover ---------------------------------

void UserInterface::showZov() {
    show(m_bobUI, true);
    show(m_tjUI, false);
}

void UserInterface::showTJ() {
    show(m_bobUI, false);
    show(m_tjUI, true);
}

void UserInterface::showDialogBox() {
    if (!m_dialogBox || !m_zovText) return;
    m_dialogBox->setVisible(true);
    m_zovText->setVisible(true);
}

void UserInterface::hideDialogBox() {
    if (!m_dialogBox || !m_zovText) return;
    m_dialogBox->setVisible(false);
    m_zovText->setVisible(false);
}

void UserInterface::showBobbleLoader() {
    if (!m_bobblehead) return;
    m_bobblehead->setVisible(true);
    m_bobblehead->gotoAndPlay(1);
}

void UserInterface::hideBobbleLoader() {
    if (!m_bobblehead) return;
    m_bobblehead->setVisible(false);
    // Stopping on the first frame keeps the animation from running while hidden, and
    // showBobbleLoader starts from the same frame.
    m_bobblehead->gotoAndStop(1);
}

void UserInterface::setRespirationIndicator(int percent, bool showLight) {
    if (!m_respInd) return;
    if (!showLight) {
        m_respInd->setVisible(false);
        return;
    }
    m_respInd->setVisible(true);
    // The limits belong to the higher colour: 65 is green, 66 to 99 yellow, and 100 or more red.
    m_respInd->gotoAndStop(percent >= 100 ? "red" : percent >= 66 ? "yellow" : "green");
}

void UserInterface::toggleSpaceHotkey(bool on) {
    const auto& player = Game::s_player;
    // The player's flag and the cover change together or not at all. Only a failed switch-on is
    // logged, so switching off without a player stays quiet.
    if (!player || !m_cover) {
        if (on) tessik::Tracer::traceLog("toggleSpaceHotkey needs a robot", LOG_NAME);
        return;
    }
    player->inLightBeam = on;
    if (on) {
        // The cover is placed once, at switch-on, and does not follow the player if he moves
        // afterwards.
        m_cover->setPosition(player->x() + LEFT_SHIFT, player->y() + DOWN_SHIFT);
        m_cover->setVisible(true);
    } else {
        m_cover->setVisible(false);
    }
}

void UserInterface::toggleAmmoHighlight(std::string_view kind, bool on) {
    // Only the glucose hint and icon can be highlighted; other kinds are ignored.
    if (kind != "gluc") return;
    goTo(m_glucoseHint, on ? "show" : "hide");
    // The highlight borrows the icon's own pressed look as its resting look; switching off
    // restores the saved one.
    if (glucoseIcon) glucoseIcon->setUpState(on ? glucoseIcon->downState() : glucoseIconUpstate);
}

// --- UI state and menu buttons -------------------------------------------------

int UserInterface::getGameState() {
    // The order of the tests decides which state wins when several hold. Level 0 is the level
    // select and comes before the tests on the player. The synthesis game comes before the pause
    // menu, so with both active the result is the synthesis game's own state, not GAME_PAUSED.
    if (m_gameRef.startMenu() && m_gameRef.startMenu()->isShown()) return START;
    if (const auto& cutscene = m_gameRef.getActiveCutscene(); cutscene && cutscene->isCutsceneShown())
        return CUTSCENE;
    if (Game::s_currentLevel == 0) return LVL_SELECT;
    const auto& player = Game::s_player;
    if (player && player->getIsEnteringVault()) return LITERACY;
    // If the player's flag is set but no synthesis game exists, the menu state is reported.
    if (player && player->getIsPlayingSythGame())
        return Game::s_pSynthesisGame ? Game::s_pSynthesisGame->getGameState() : SYNTH_MENU;
    if (pauseMenuShown()) return GAME_PAUSED;
    return PLAYING;
}

void UserInterface::toggleMenuButtons() {
    layoutMenuButtons(getGameState());
}

// Works in three steps: the mute and help buttons and the labels, then the listeners of back and
// pause, then which of those two is shown and on which frame. The listeners come before the switch
// because its last cases may take them away again.
void UserInterface::layoutMenuButtons(int state) {
    const bool none = state == START || state == CUTSCENE;
    show(m_muteBtn, !none);
    show(m_helpBtn, !none);
    setLabelsVisible(!none);
    if (!none) {
        showMuteResting();
        goTo(m_helpBtn, "up");
    }

    // disableButton and pauseGame strip listeners, so these states give them back to both buttons,
    // even one that is hidden now. The paused and disabled states are left out, since they need
    // their button without hover.
    const bool givesBack = state == START || state == LVL_SELECT || state == CUTSCENE || state == PLAYING ||
                           state == SYNTH_MENU || state == SYNTH_PLAY;
    if (givesBack) {
        const std::pair<std::shared_ptr<Clip>, Handler> buttons[] = {
            {m_backBtn, &UserInterface::backPressed}, {m_pauseBtn, &UserInterface::togglePause}};
        for (const auto& [button, press] : buttons) {
            if (!button) continue;
            giveHover(*button);
            listen(*button, EventType::MouseDown, press);
        }
    }

    switch (state) {
        case START:
        case CUTSCENE:
            show(m_pauseBtn, false);
            show(m_backBtn, false);
            break;
        case LVL_SELECT:
        case SYNTH_MENU:
            show(m_pauseBtn, false);
            show(m_backBtn, true);
            makePrimary(m_backBtn);
            break;
        case PLAYING:
        case SYNTH_PLAY:
            show(m_pauseBtn, true);
            show(m_backBtn, false);
            makePrimary(m_pauseBtn);
            break;
        case GAME_PAUSED:
        case SYNTH_PAUSE:
            show(m_pauseBtn, true);
            show(m_backBtn, false);
            // Ends only a run on this button. If it stayed watched, a later makePrimary on the
            // back button would move this one from "down" to "up".
            endTransitionWatch(m_pauseBtn.get());
            goTo(m_pauseBtn, "down");
            break;
        case LITERACY:
        case SYNTH_LEVER:
        case SYNTH_RESPIRATION:
            show(m_pauseBtn, true);
            show(m_backBtn, false);
            // The button stays in sight but dead. Its frame matters beyond the look, because
            // pauseGame also refuses when it finds "disabled" there.
            if (m_pauseBtn) disableButton(*m_pauseBtn, &UserInterface::togglePause);
            break;
        case AUTO_SYNTH:
            show(m_pauseBtn, false);
            show(m_backBtn, true);
            if (m_backBtn) disableButton(*m_backBtn, &UserInterface::backPressed);
            break;
        default:
            // The pause and back buttons keep whatever they had; only the mute and help parts
            // above have been applied.
            tessik::Tracer::traceLog("No button layout for UI state " + std::to_string(state), LOG_NAME);
            break;
    }
}

void UserInterface::hideButtons() {
    for (const auto& button : {m_muteBtn, m_helpBtn, m_pauseBtn, m_backBtn}) show(button, false);
    setLabelsVisible(false);
}

void UserInterface::setLabelsVisible(bool v) {
    for (const auto& label : {m_audioLbl, m_helpLbl, m_pauseLbl}) show(label, v);
}

void UserInterface::showMuteResting() {
    goTo(m_muteBtn, tessik::Audio::isMuted() ? "offUp" : "onUp");
}

// Moving the button to "up" later does not revive it: hover and press have to be registered again,
// as layoutMenuButtons does for the states that give them back.
void UserInterface::disableButton(Clip& button, Handler press) {
    endTransitionWatch(&button);
    button.gotoAndStop("disabled");
    takeHover(button);
    unlisten(button, EventType::MouseDown, press);
}

// m_lastEscKey remembers which button had the main role last. If it is the same one, it goes
// straight to "up"; if the role changes, the button plays its transition. Going from the level
// select to play runs it on the pause button, while a second layout for play does not.
void UserInterface::makePrimary(const std::shared_ptr<Clip>& button) {
    if (!button) return;
    if (button == m_lastEscKey) {
        endTransitionWatch(button.get());
        button->gotoAndStop("up");
    } else {
        // A run still going on the other button ends where it would have come to rest.
        if (m_transitionBtn && m_transitionBtn != button) m_transitionBtn->gotoAndStop("up");
        button->gotoAndPlay("transition");
        m_transitionBtn = button;
        // The clip does not stop by itself where it should rest, so watchTransition looks at its
        // label on each tick until "up" comes.
        platform::Runtime::current().subscribeTick(
            platform::ListenerKey::of(this, &UserInterface::watchTransition), [this] { watchTransition(); });
    }
    // Set after the comparison above, which needs the previous button.
    m_lastEscKey = button;
}

void UserInterface::watchTransition() {
    if (m_transitionBtn && m_transitionBtn->currentFrameLabel() == "up") {
        m_transitionBtn->stop();
        endTransitionWatch();
    } else if (!m_transitionBtn) {
        // With no button left to watch, the subscription is dropped so the tick does not go on for
        // nothing.
        endTransitionWatch();
    }
}

// With a button given, it ends the watch only if that button is the one running, so settling one
// button leaves the other's transition alone. With null it ends whatever is running. The clip's
// frame is not touched, so callers set it themselves.
void UserInterface::endTransitionWatch(const Clip* button) {
    if (button && m_transitionBtn.get() != button) return;
    m_transitionBtn.reset();
    if (platform::Runtime* rt = platform::Runtime::currentOrNull())
        rt->unsubscribeTick(platform::ListenerKey::of(this, &UserInterface::watchTransition));
}

// --- button actions ------------------------------------------------------------

void UserInterface::toggleSound(platform::Event*) {
    playSfx(Sfx::SFX_PHOTO_SELECT);
    if (!tessik::Audio::isMuted()) {
        tessik::Audio::mute();
        // The button gets its resting look even with the pointer still on it; the hover look comes
        // back at the next roll-over.
        goTo(m_muteBtn, "offUp");
    } else {
        tessik::Audio::unmute();
        goTo(m_muteBtn, "onUp");
    }
}

void UserInterface::togglePause(platform::Event* e) {
    playSfx(Sfx::SFX_PHOTO_SELECT);
    if (pauseMenuShown()) {
        // Closing the menu this way plays a second sound, because unpauseGame adds the confirm
        // sound of its own.
        unpauseGame(e);
    } else {
        pauseGame(e);
    }
}

void UserInterface::pauseGame(platform::Event*) {
    // The button's state acts as the gate for pausing: where the layout hides or disables it, a
    // call from elsewhere has no effect either.
    if (!m_pauseBtn || !m_pauseBtn->visible() || m_pauseBtn->currentFrameLabel() == "disabled") return;
    const auto& player = Game::s_player;
    const bool synthStarted = player && player->getIsPlayingSythGame() && Game::s_pSynthesisGame &&
                              Game::s_pSynthesisGame->hasSynthGameStarted();
    // An already paused game blocks a new pause, except during a synthesis game that has started,
    // where the game may count as paused although play goes on.
    if (m_gameRef.getIsGamePaused() && !synthStarted) return;
    if (Game::s_currentLevel == 0 || !player || player->getIsEnteringVault()) return;

    endTransitionWatch(m_pauseBtn.get());
    m_pauseBtn->gotoAndStop("down");
    player->stopRespTimer();
    // Has to come before showPauseMenu, since the test relies on the menu not being shown yet.
    if (player->getIsPlayingSythGame() && !pauseMenuShown() && Game::s_pSynthesisGame)
        Game::s_pSynthesisGame->pauseSynthGame();
    if (Game::s_pPauseMenu) Game::s_pPauseMenu->showPauseMenu();
    // Only hover is removed, so rolling off leaves the button on "down". The press stays, because
    // the same button closes the menu through togglePause.
    takeHover(*m_pauseBtn);
}

void UserInterface::unpauseGame(platform::Event*) {
    playSfx(Sfx::SFX_PHOTO_CONFIRM);
    // The rest of the method runs even if no menu was open, so the button and the timer are
    // restored in either case.
    if (pauseMenuShown()) Game::s_pPauseMenu->hidePauseMenu();
    if (m_pauseBtn) {
        endTransitionWatch(m_pauseBtn.get());
        m_pauseBtn->gotoAndStop("up");
        giveHover(*m_pauseBtn);
        // Registered again in case disableButton had removed it.
        listen(*m_pauseBtn, EventType::MouseDown, &UserInterface::togglePause);
    }
    // Counterpart of stopRespTimer in pauseGame.
    if (Game::s_player) Game::s_player->unpauseRespTimer();
}

void UserInterface::launchHelp(platform::Event*) {
    if (pauseMenuShown()) return;
    m_gameRef.pauseBackgroundGame();
    if (m_helpBtn) {
        m_helpBtn->gotoAndStop("down");
        takeHover(*m_helpBtn);
        // Both press handlers go, so that the button ends up with at most one: hideHelp while a
        // page is open, launchHelp after restoreHelpButton, or none while the tutorial runs.
        unlisten(*m_helpBtn, EventType::MouseDown, &UserInterface::launchHelp);
        unlisten(*m_helpBtn, EventType::MouseDown, &UserInterface::hideHelp);
    }
    playSfx(Sfx::SFX_PHOTO_SELECT);

    const auto& player = Game::s_player;
    if (player && player->getIsEnteringVault()) {
        // The tutorial closes help itself when it ends. When none starts (the
        // answer already shows) nothing else would give the button back.
        if (Game::s_pLiteracyGame) Game::s_pLiteracyGame->viewTutorial();
        // Read only after viewTutorial, which may just have started the cutscene this test looks
        // for.
        const auto& cutscene = m_gameRef.getActiveCutscene();
        if (!cutscene || cutscene->id() != CutsceneID::VaultTutorial || !cutscene->isCutsceneShown())
            restoreHelpButton();
        return;
    }
    if (m_helpBtn) listen(*m_helpBtn, EventType::MouseDown, &UserInterface::hideHelp);
    // The labyrinth page serves normal play. Level 0 is tested first, so the level select wins
    // over the player's flags. A synthesis game with an unknown type, or a missing one, which
    // counts as "NULL", gets the general "Synthesis" page.
    std::string page = "Labyrinth";
    if (Game::s_currentLevel == 0) {
        page = "LevelSelect";
    } else if (player && player->getIsPlayingSythGame()) {
        const std::string type = Game::s_pSynthesisGame ? Game::s_pSynthesisGame->getGameType() : "NULL";
        page = type == "GLUCOSE"    ? "Glucose"
               : type == "METHANOL" ? "Methanol"
               : type == "TEAR GAS" ? "TearGas"
                                    : "Synthesis";
    }
    if (Game::s_pHelpScreen) {
        Game::s_pHelpScreen->setVisible(true);
        Game::s_pHelpScreen->showHelpScreen(page);
    }
}

void UserInterface::hideHelp(platform::Event*) {
    if (Game::s_pHelpScreen) {
        Game::s_pHelpScreen->hideHelpScreen();
        Game::s_pHelpScreen->setVisible(false);
    }
    restoreHelpButton();
    const auto& player = Game::s_player;
    // The background resumes only when nothing else needs it held: a synthesis game, the vault or
    // the pause menu. Without a player none of these is checked and it resumes.
    if (!player || (!player->getIsPlayingSythGame() && !player->getIsEnteringVault() && !pauseMenuShown()))
        m_gameRef.unpauseBackgroundGame();
}

void UserInterface::restoreHelpButton() {
    if (!m_helpBtn) return;
    m_helpBtn->gotoAndStop("up");
    // hideHelp has to go before launchHelp comes back, or one press would reach both.
    unlisten(*m_helpBtn, EventType::MouseDown, &UserInterface::hideHelp);
    listen(*m_helpBtn, EventType::MouseDown, &UserInterface::launchHelp);
    giveHover(*m_helpBtn);
}

// Only the press is removed; the frame and the hover listeners stay, so the button looks the same
// as before.
void UserInterface::disableHelp() {
    if (m_helpBtn) unlisten(*m_helpBtn, EventType::MouseDown, &UserInterface::launchHelp);
}

void UserInterface::enableHelp() {
    if (m_helpBtn) listen(*m_helpBtn, EventType::MouseDown, &UserInterface::launchHelp);
}

void UserInterface::backPressed(platform::Event*) {
    endTransitionWatch(m_backBtn.get());
    goTo(m_backBtn, "down");
    playSfx(Sfx::SFX_PHOTO_BACK);
    // On the level select, back leads to the title screen. Elsewhere it opens the synthesis pause
    // menu, and without one the press only changes the frame and plays the sound.
    if (Game::s_currentLevel == 0) {
        m_gameRef.returnToTitleScreen();
    } else if (Game::s_pSynthPauseMenu) {
        Game::s_pSynthPauseMenu->showPauseMenu();
    }
}

void UserInterface::toggleAutoSynthButtons(bool, bool, bool) {}

// --- the password field ----------------------------------------------------------

void UserInterface::togglePasswordInput(bool on) {
    show(m_passwordGroup, on);
}

void UserInterface::showPasswordText(const std::string& text) {
    if (m_passwordText) m_passwordText->setText(text);
}

// Searches by code, not by the level that gets unlocked: 3 returns the text with code 3, which
// opens level 4 when typed. A number without an entry, such as 22, gives an empty string.
std::string UserInterface::passwordOfLevel(int level) const {
    for (const auto& [text, code] : m_passwords)
        if (code == level) return text;
    return {};
}

// The match is exact, so callers must pass capitals. Zero means the text is unknown.
int UserInterface::passwordCode(const std::string& text) const {
    const auto it = m_passwords.find(text);
    return it == m_passwords.end() ? 0 : it->second;
}

// Only the field is emptied. currentPassword keeps its value, so resetPassword can put it back
// when the player leaves without entering anything.
void UserInterface::clearPassword(platform::Event*) {
    showPasswordText("");
    if (m_passwordLabel) m_passwordLabel->setText(LABEL_ENTER);
}

void UserInterface::resetPassword(platform::Event*) {
    showPasswordText(currentPassword);
    if (m_passwordLabel)
        m_passwordLabel->setText(currentPassword == DEFAULT_PASSWORD ? LABEL_PASSWORD : LABEL_CURRENT);
}

void UserInterface::acceptPassword(platform::Event* e) {
    // A null event passes this test, so the method can also be called directly to accept what is
    // in the field.
    if (e && e->type == EventType::KeyDown && e->keyCode != platform::KEY_ENTER) return;
    if (!m_passwordText) return;
    const std::string typed = toUpperAscii(m_passwordText->text());
    const int code = passwordCode(typed);
    // Unknown text clears the field for another try; the label and the current password stay.
    if (code == 0) {
        showPasswordText("");
        return;
    }
    // The map invites the player to type the password it shows, so that one
    // unlocks the level after it too, like any other.
    if (m_passwordLabel) m_passwordLabel->setText(LABEL_UNLOCKED);

    // The number is only part of the message: on gives "99 GLUCOSE!" and off "0 GLUCOSE!". What
    // changes is the mode flag.
    const auto modeMessage = [](bool on, const char* what) { return std::string(on ? "99 " : "0 ") + what; };
    // Code n opens level n + 1, so 3 unlocks level 4, while 20 and 21 have messages of their own.
    // Only level codes are stored in currentPassword. After a mode code, the next focus out
    // therefore brings back the earlier level password.
    if (code >= 1 && code <= 19) {
        m_gameRef.unlockLevels(code + 1);
        showPasswordText("Level " + std::to_string(code + 1) + " Unlock!");
        currentPassword = typed;
    } else if (code == 20) {
        m_gameRef.unlockLevels(21);
        showPasswordText("All Levels Complete!");
        currentPassword = typed;
    } else if (code == 21) {
        m_gameRef.unlockLevels(1);
        showPasswordText("Level 1 Unlock!");
        currentPassword = typed;
    } else if (code == 23) {
        // The flag is flipped, not set, so entering the same text again turns the mode off.
        glucoseMode = !glucoseMode;
        showPasswordText(modeMessage(glucoseMode, "GLUCOSE!"));
    } else if (code == 24) {
        methanolMode = !methanolMode;
        showPasswordText(modeMessage(methanolMode, "METHANOL!"));
    } else if (code == 25) {
        tearGasMode = !tearGasMode;
        showPasswordText(modeMessage(tearGasMode, "TEAR GAS!"));
    }
}

}  // namespace game
