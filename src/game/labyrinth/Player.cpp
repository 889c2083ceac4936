/*
 * Turns the pointer, the ammunition buttons and the walls into the robot's motion, and keeps its
 * ammunition, breathing clock and death count. While the mouse steers, a timer samples the pointer
 * and sets velocity, facing and action, which move and animationHandler then use frame by frame.
 * Barriers and solid pixels push the robot back and can end a boost. Steering, boosting, aiming
 * and dying share the same velocity and action fields, so the input methods check the state flags
 * before they write. Players are made through create, which finishes what the constructor cannot
 * do.
 */
#include "game/labyrinth/Player.hpp"

#include <cstdlib>

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/objects/TearGas.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "game/newCore/BaseGameLayers.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/runtime/Timer.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/content/elements/LevelVector.hpp"
#include "tessik/display/BaseGame.hpp"
#include "tessik/geom/Line.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

namespace {

constexpr const char* COLLISION = "COLLISION";

// Coordinates are cut to whole pixels toward zero, so 12.9 reads pixel 12.
bool solidAt(double x, double y) {
    return tessik::PixelMap::isCollidingAt(COLLISION, static_cast<int>(x), static_cast<int>(y));
}

// Null when there is no game or no interface yet, so callers test it before use.
UserInterface* hud() {
    return Global::game ? Global::game->userInterface().get() : nullptr;
}

// Leaves a sound that is already playing alone, so a call repeated every frame does not restart
// it.
void playOnce(const SoundInfo& s, unsigned volume = tessik::Audio::VOLUME_NORMAL) {
    if (!tessik::Audio::isSoundPlaying(s.soundId)) tessik::Audio::playSound(s.soundId, 0, volume);
}

}  // namespace

// Built in two steps because shared_from_this does not work until a shared pointer owns the
// object, which is not yet so in the constructor.
std::shared_ptr<Player> Player::create() {
    auto player = std::make_shared<Player>();
    player->afterCreate();
    return player;
}

Player::Player() {
    setBoundingBox(0, 0, BOX_WIDTH, BOX_HEIGHT, BOX_OFFSET_X, BOX_OFFSET_Y);
    // Facing and action must be set before addResource below, which builds the first label,
    // "DownIdle", from them.
    m_direction = DIRECTION_DOWN;
    m_action = "Idle";
    m_loopAction = true;
    // The modes are copied once; a later change in the interface does not reach this player.
    // Without an interface they keep their defaults.
    if (const UserInterface* ui = hud()) {
        godMode = ui->godMode;
        m_glucoseMode = ui->glucoseMode;
        m_methanolMode = ui->methanolMode;
        m_tearGasMode = ui->tearGasMode;
        m_respirationMode = ui->respirationMode;
    }
    // Level 3 teaches breathing: its light starts half used, its trigger clears it.
    if (Game::s_currentLevel == HALF_CLOCK_LEVEL)
        m_elapsedTime = static_cast<std::int64_t>(RESP_FAIL_TIME / 2);
    if (m_glucoseMode) m_ammoGlucose = MAX_AMMO;
    if (m_methanolMode) m_ammoMethanol = MAX_AMMO;
    if (m_tearGasMode) m_ammoTearGas = MAX_AMMO;
    addResource(platform::ArtLibrary::makeSymbol(Game::s_currentLevel < CAPE_LEVEL ? ART_VEHICLE : ART_CAPE));
}

// Stops the timer also for a player that was never disposed.
Player::~Player() {
    if (m_inputTimer) m_inputTimer->stop();
}

void Player::afterCreate() {
    // On its layer and known to the controller before the factory places it,
    // so objectComplete leaves it where it is.
    tessik::BaseGame::addToLayer(shared_from_this(), BaseGameLayers::NAME_PLAYER);
    if (Global::game) Global::game->setPlayer(std::static_pointer_cast<Player>(shared_from_this()));
    // Created idle: activate gives it its handler and startMovement sets it going.
    m_inputTimer = platform::Timer::create(INPUT_PERIOD_MS, 0);
}

void Player::addResource(std::shared_ptr<platform::Clip> clip, double inset) {
    (void)inset;
    // Without a clip the player has no art, and animationHandler then does nothing.
    if (!clip) return;
    m_resource = std::move(clip);
    addChild(m_resource);
    // The box keeps its fixed size whatever the art measures.
    m_lastActionLabel = actionLabel();
    // The label is already remembered as shown, so the first animation step does not jump to it
    // again.
    m_resource->gotoAndStop(m_lastActionLabel);
}

void Player::activate() {
    Actor::activate();
    if (m_inputTimer) {
        // The handler captures a bare this, so a weak pointer goes with it; a strong one would let
        // the timer keep its own owner alive.
        std::weak_ptr<platform::Node> self = weak_from_this();
        m_inputTimer->onTimer([this](platform::Timer&) { onInputTimer(); }, self);
    }
    addButtonEvents();
}

// The buttons belong to the HUD and were given this object as listener, so the handlers come off
// before the player goes.
void Player::dispose() {
    if (m_inputTimer) m_inputTimer->stop();
    removeButtonEvents();
}

// Reads 0 without a runtime, and the breathing clock then stands still.
std::int64_t Player::now() {
    const platform::Runtime* rt = platform::Runtime::currentOrNull();
    return rt ? rt->getTimer() : 0;
}

// ---------------------------------------------------------------- steering

void Player::startMovement() {
    // A press on a HUD button must not also steer.
    if (isOverHudButton(mouseX(), mouseY())) return;
    if (m_inputTimer) m_inputTimer->start();
    // The first sample is taken at once instead of one timer period later.
    onInputTimer();
}

void Player::endMovement() {
    if (m_inputTimer) m_inputTimer->reset();
    // A boost outlasts the mouse button and runs on until stopBoosting.
    if (!m_isBoosting) stopPlayerMovement();
}

void Player::onInputTimer() {
    sampleInput(mouseX(), mouseY());
}

// dx and dy are the pointer's offset from the player, not a place in the world.
void Player::sampleInput(double dx, double dy) {
    // A boost keeps its straight course and a death its action, because no sample is taken
    // meanwhile.
    if (m_isBoosting || isPlayerDead()) return;
    if (!Game::MOUSE_PRESSED) {
        m_velX = 0;
        m_velY = 0;
        m_action = "Idle";
        return;
    }
    if (m_isAiming) {
        // A press on the bar leaves the aim as it is, so the glucose button itself can still
        // switch it off.
        if (isOverHudButton(dx, dy)) return;
        m_isAiming = false;
        if (UserInterface* ui = hud()) ui->toggleAmmoHighlight("gluc", false);
        if (m_ammoGlucose <= 0) return;
        // The cubes are a fixed pool and a disabled one is free to throw. If all are in use, the
        // aim ends without a throw and no charge is spent.
        for (const auto& cube : Game::s_glucoseContainer) {
            if (!cube || cube->isEnabled()) continue;
            const tessik::Vector2 origin = worldCenter();
            // The target is the centre plus the pointer offset: from (200, 100) with an offset of
            // (30, -40) the cube is sent towards (230, 60).
            cube->fire({x(), y()}, origin, {origin.x + dx, origin.y + dy});
            --m_ammoGlucose;
            refreshHud();
            playOnce(Sfx::SFX_THROW);
            break;
        }
        return;
    }
    // The longer offset picks the axis: (30, -40) drives up, (-50, 20) drives left. Equal lengths
    // count as sideways.
    if (std::abs(dx) < std::abs(dy)) {
        m_velX = 0;
        const std::uint32_t d = dy < 0 ? DIRECTION_UP : DIRECTION_DOWN;
        m_direction = d;
        // Towards a blocked side the robot turns but stands idle. An empty action leaves only the
        // direction in the label, such as "Up".
        if (m_canMoveInDirection[d]) {
            m_velY = dy < 0 ? -SPEED : SPEED;
            m_action = "";
        } else {
            m_velY = 0;
            m_action = "Idle";
        }
        return;
    }
    m_velY = 0;
    // Reached only when dy is zero too, since any longer dy was handled above: the pointer is
    // exactly on the player's origin and gives no direction.
    if (dx == 0) {
        m_velX = 0;
        if (m_direction == DIRECTION_LEFT || m_direction == DIRECTION_RIGHT) m_action = "Idle";
        return;
    }
    const std::uint32_t d = dx > 0 ? DIRECTION_RIGHT : DIRECTION_LEFT;
    m_direction = d;
    if (m_canMoveInDirection[d]) {
        m_velX = dx > 0 ? SPEED : -SPEED;
        m_action = "";
    } else {
        m_velX = 0;
        m_action = "Idle";
    }
}

void Player::stopPlayerMovement() {
    m_velX = 0;
    m_velY = 0;
    m_action = "Idle";
}

// Also serves as a full stop when no boost is running, as in setIsPlayingSynthGame.
void Player::stopBoosting() {
    tessik::Audio::stopSound(Sfx::SFX_CAR_REV.soundId);
    m_isBoosting = false;
    stopPlayerMovement();
}

// Icons the HUD lacks are left out, so callers need no null test.
std::vector<std::shared_ptr<platform::Node>> Player::ammoButtons() const {
    std::vector<std::shared_ptr<platform::Node>> out;
    if (const UserInterface* ui = hud()) {
        if (ui->methanolIcon) out.push_back(ui->methanolIcon);
        if (ui->glucoseIcon) out.push_back(ui->glucoseIcon);
        if (ui->teargasIcon) out.push_back(ui->teargasIcon);
    }
    return out;
}

std::vector<std::shared_ptr<platform::Node>> Player::hudButtons() const {
    std::vector<std::shared_ptr<platform::Node>> out = ammoButtons();
    if (const UserInterface* ui = hud()) {
        for (const auto& b : {ui->muteBtn(), ui->helpBtn(), ui->pauseBtn(), ui->backBtn()})
            if (b) out.push_back(b);
    }
    return out;
}

// A shown or hidden button counts alike: the area is what keeps a press on the
// bar from steering.
bool Player::isOverHudButton(double dx, double dy) const {
    for (const auto& b : hudButtons()) {
        // The bounds are taken in the player's own coordinates, the same ones mouseX and mouseY
        // use. The edges count as inside.
        const platform::Rect r = b->getBounds(this);
        if (dx >= r.x && dx <= r.x + r.width && dy >= r.y && dy <= r.y + r.height) return true;
    }
    return false;
}

// ---------------------------------------------------------------- ammunition

void Player::addButtonEvents() {
    for (const auto& b : ammoButtons()) {
        b->setVisible(true);
        b->addEventListener(platform::EventType::MouseDown, this, &Player::onAmmoButton);
        // Holding the button here keeps it alive and reachable for removeButtonEvents even if the
        // HUD is replaced.
        m_armedButtons.push_back(b);
    }
}

void Player::removeButtonEvents() {
    for (const auto& b : ammoButtons()) {
        b->setVisible(false);
        b->removeEventListener(platform::EventType::MouseDown, this, &Player::onAmmoButton);
    }
    // Buttons of a HUD that has gone meanwhile still lose the handler.
    for (const auto& b : m_armedButtons)
        b->removeEventListener(platform::EventType::MouseDown, this, &Player::onAmmoButton);
    m_armedButtons.clear();
}

void Player::onAmmoButton(platform::Event& e) {
    const UserInterface* ui = hud();
    if (!ui) return;
    // The node the listener sits on, so it can be compared with the icons directly.
    const platform::Node* target = e.currentTarget;
    if (target == ui->methanolIcon.get()) {
        pressMethanol();
    } else if (target == ui->glucoseIcon.get()) {
        pressGlucose();
    } else if (target == ui->teargasIcon.get()) {
        pressTearGas();
    }
}

void Player::pressMethanol() {
    tessik::Audio::playSound(Sfx::SFX_UI_BUTTON.soundId);
    // A dying robot neither spends nor boosts: a boost would turn "Death" into
    // "DownBoost", and a charge spent under the respiration box is lost to the minigame.
    if (isPlayerDead() || m_isAiming || m_isBoosting || m_ammoMethanol <= 0) return;
    playOnce(Sfx::SFX_CAR_REV);
    m_isBoosting = true;
    m_action = "Boost";
    --m_ammoMethanol;
    refreshHud();
    // Only the axis of the facing is set; steering has already left the other one at zero.
    const double boost = SPEED * BOOST_FACTOR;
    switch (m_direction) {
        case DIRECTION_LEFT:
            m_velX = -boost;
            break;
        case DIRECTION_RIGHT:
            m_velX = boost;
            break;
        case DIRECTION_UP:
            m_velY = -boost;
            break;
        case DIRECTION_DOWN:
            m_velY = boost;
            break;
        default:
            break;
    }
}

// A second press cancels the aim at no cost. The charge is spent in sampleInput, when a cube is
// really thrown.
void Player::pressGlucose() {
    tessik::Audio::playSound(Sfx::SFX_UI_BUTTON.soundId);
    if (isPlayerDead() || m_isBoosting || m_ammoGlucose <= 0) return;
    m_isAiming = !m_isAiming;
    if (m_isAiming) {
        m_velX = 0;
        m_velY = 0;
    }
    if (UserInterface* ui = hud()) ui->toggleAmmoHighlight("gluc", m_isAiming);
}

// Fires at once along the facing, with no aiming step. As with the cubes, a charge is spent only
// if a free cloud is found.
void Player::pressTearGas() {
    tessik::Audio::playSound(Sfx::SFX_UI_BUTTON.soundId);
    if (isPlayerDead() || m_isBoosting || m_ammoTearGas <= 0) return;
    for (const auto& cloud : Game::s_tearGasContainer) {
        if (!cloud || cloud->isEnabled()) continue;
        cloud->fire({x(), y()}, worldCenter(), m_direction);
        --m_ammoTearGas;
        refreshHud();
        return;
    }
}

// The type must match exactly, space included; an unknown one adds nothing. Only the upper end is
// limited, so a pickup at full ammunition is lost.
void Player::addAmmo(std::string_view type, int n) {
    if (type == "GLUCOSE") {
        m_ammoGlucose += n;
    } else if (type == "METHANOL") {
        m_ammoMethanol += n;
    } else if (type == "TEAR GAS") {
        m_ammoTearGas += n;
    }
    for (int* count : {&m_ammoGlucose, &m_ammoMethanol, &m_ammoTearGas})
        if (*count > MAX_AMMO) *count = MAX_AMMO;
    refreshHud();
}

void Player::incGold(int n) {
    m_goldCount += n;
    refreshHud();
}

void Player::refreshHud() {
    if (UserInterface* ui = hud()) ui->update();
}

// ---------------------------------------------------------------- vault and minigames

void Player::setIsEnteringVault(bool b) {
    m_isEnteringVault = b;
    // Clearing the flag brings nothing back: the ammunition buttons stay off until addButtonEvents
    // runs again.
    if (!b) return;
    removeHelpTip();
    removeButtonEvents();
}

void Player::setIsPlayingSynthGame(bool b) {
    m_isPlayingSynthGame = b;
    if (!b) return;
    removeHelpTip();
    // Stops plain driving as well as a boost, so the robot does not roll on behind the minigame.
    stopBoosting();
}

void Player::removeHelpTip() {
    const UserInterface* ui = hud();
    if (!ui || !ui->getUIasset()) return;
    auto box = std::dynamic_pointer_cast<platform::Container>(ui->getUIasset()->getChildByName("MessageBox"));
    if (!box) return;
    // The box is taken down only together with its text; a box without one is left standing.
    if (auto text = box->getChildByName("text")) {
        box->removeChild(text.get());
        box->removeFromParent();
    }
}

// ---------------------------------------------------------------- movement and drawing

bool Player::move() {
    if (isPlayerDead()) return false;
    // The driving sound follows the velocity and gives way to a boost, the vault and the minigame,
    // where the branch below silences it.
    const bool driving = (m_velX != 0 || m_velY != 0) && !m_isBoosting && !m_isEnteringVault &&
                         !m_isPlayingSynthGame && !m_isDying;
    if (driving) {
        playOnce(Sfx::SFX_BIOBOT4, DRIVING_VOLUME);
    } else if (tessik::Audio::isSoundPlaying(Sfx::SFX_BIOBOT4.soundId)) {
        tessik::Audio::stopSound(Sfx::SFX_BIOBOT4.soundId);
    }
    return Actor::move();
}

void Player::animationHandler() {
    // The base goes first because changing the label can change which child comes first, and that
    // child is the one mirrored below.
    Actor::animationHandler();
    if (!m_resource || m_resource->numChildren() == 0) return;
    const auto first = m_resource->getChildAt(0);
    if (m_direction == DIRECTION_LEFT) {
        first->setScaleX(-1);
        // Mirroring turns the art about its origin, so art 60 wide would cover -60 to 0; moving it
        // right by its width puts it back over 0 to 60.
        m_resource->setX(m_resource->width());
    } else {
        first->setScaleX(1);
        m_resource->setX(0);
    }
}

// ---------------------------------------------------------------- barriers and walls

void Player::addStep(double sx, double sy) {
    setPosition(x() + sx, y() + sy);
    m_boundingBox.x += sx;
    m_boundingBox.y += sy;
}

void Player::checkWorldCollision(const std::vector<std::shared_ptr<tessik::LevelVector>>& vectors) {
    // Blocks the way the robot faces, where the base goes by the side of the line, and a block
    // also ends a boost.
    m_canMoveInDirection = {true, true, true, true};
    for (const auto& v : vectors) {
        if (!v || !v->start() || !v->end()) continue;
        const tessik::Line line(v->start()->x, v->start()->y, v->end()->x, v->end()->y);
        const bool sideways =
            (v->direction == tessik::LevelVector::DIRECTION_RIGHT && m_direction == DIRECTION_RIGHT) ||
            (v->direction == tessik::LevelVector::DIRECTION_LEFT && m_direction == DIRECTION_LEFT);
        const bool upDown =
            (v->direction == tessik::LevelVector::DIRECTION_CEILING && m_direction == DIRECTION_UP) ||
            (v->direction == tessik::LevelVector::DIRECTION_FLOOR && m_direction == DIRECTION_DOWN);
        tessik::Vector2 push;
        if (sideways && line.isVertical() && m_boundingBox.isCollidingWithLine(line, &push)) {
            // A barrier behind the box's left edge does not stop a robot driving right.
            if (m_direction == DIRECTION_RIGHT) {
                // With the box's left edge at 100, a line at 90 does not block and one at 110
                // does.
                if (line.midpointX() > worldLeft()) {
                    m_canMoveInDirection[DIRECTION_RIGHT] = false;
                    if (m_isBoosting) stopBoosting();
                }
            } else {
                m_canMoveInDirection[DIRECTION_LEFT] = false;
                if (m_isBoosting) stopBoosting();
            }
        } else if (upDown && line.isHorizontal() && m_boundingBox.isCollidingWithLine(line, &push)) {
            if (m_direction == DIRECTION_UP) {
                // The same test upwards: with the bottom edge at 200, a line at 210 lies behind
                // the robot and does not block. Left and down have no such test and block on
                // contact.
                if (line.midpointY() < worldBottom()) {
                    m_canMoveInDirection[DIRECTION_UP] = false;
                    if (m_isBoosting) stopBoosting();
                }
            } else {
                m_canMoveInDirection[DIRECTION_DOWN] = false;
                if (m_isBoosting) stopBoosting();
            }
        } else {
            continue;
        }
        // Applied even where the barrier did not block, and before the next vector is tested.
        addStep(push.x, push.y);
    }
}

void Player::handleWallCollision() {
    // A standing robot is not corrected, so it is not nudged while idle against a wall.
    if (m_velX == 0 && m_velY == 0) return;
    switch (m_direction) {
        case DIRECTION_UP:
            collisionCorrectionVertical(false);
            break;
        case DIRECTION_DOWN:
            collisionCorrectionVertical(true);
            break;
        case DIRECTION_LEFT:
            collisionCorrectionHorizontal(false);
            break;
        case DIRECTION_RIGHT:
            collisionCorrectionHorizontal(true);
            break;
        default:
            break;
    }
}

void Player::collisionCorrectionVertical(bool down) {
    // Only the two corners of the leading edge are probed.
    const double edge = down ? worldBottom() : worldTop();
    const bool a = solidAt(worldLeft(), edge);
    const bool b = solidAt(worldRight(), edge);
    // One solid corner slides the robot away from it by SPEED, which helps it round the edge of an
    // opening. Two cancel out and leave only the step back, twice HALF_SPEED.
    const double side = (a ? SPEED : 0) - (b ? SPEED : 0);
    double back = (a ? HALF_SPEED : 0) + (b ? HALF_SPEED : 0);
    // Only a flat hit ends a boost, with a longer bounce; a boost that clips one corner slides on.
    if (a && b && m_isBoosting) {
        stopBoosting();
        back *= BOUNCE_MAGNITUDE;
    }
    // y grows downward, so backing off from a downward drive is negative.
    addStep(side, down ? -back : back);
}

// The vertical case with the axes swapped: a solid top corner pushes the robot down, a solid
// bottom one up.
void Player::collisionCorrectionHorizontal(bool right) {
    const double edge = right ? worldRight() : worldLeft();
    const bool a = solidAt(edge, worldTop());
    const bool b = solidAt(edge, worldBottom());
    const double side = (a ? SPEED : 0) - (b ? SPEED : 0);
    double back = (a ? HALF_SPEED : 0) + (b ? HALF_SPEED : 0);
    if (a && b && m_isBoosting) {
        stopBoosting();
        back *= BOUNCE_MAGNITUDE;
    }
    addStep(right ? -back : back, side);
}

// ---------------------------------------------------------------- respiration and death

void Player::update(double dt) {
    (void)dt;
    // While dead, only the frames are counted; the breathing clock and its light stand still. The
    // flag and the count last until reset.
    if (m_hasDied) {
        if (++m_deathTimer >= DEATH_FRAMES) {
            if (Game::s_currentLevel >= FIRST_CLOCK_LEVEL) startRespTimer();
            m_isDying = false;
            if (Global::game) Global::game->resetCurrentLevel();
        }
        return;
    }
    if (m_isTrackingRespiration) {
        m_curTime = now();
        m_elapsedTime = m_curTime - m_beginTime;
        // A clock that runs out during a boost waits: the failure comes at the first update after
        // the boost ends.
        if (m_elapsedTime >= static_cast<std::int64_t>(RESP_FAIL_TIME) && !m_isBoosting) respFailure();
    }
    setRespirationLight();
}

void Player::setRespirationLight() {
    if (UserInterface* ui = hud()) ui->setRespirationIndicator(getPercentRespFail());
}

int Player::getPercentRespFail() const {
    // A quarter of the limit gives 25, with fractions cut off. The result can pass 100 while a
    // boost delays the failure.
    return static_cast<int>(static_cast<double>(m_elapsedTime) / RESP_FAIL_TIME * 100);
}

void Player::startRespTimer() {
    // In respiration mode or before the first clock level the clock stays off, and only the dying
    // flag is cleared.
    if (!m_respirationMode && Game::s_currentLevel >= FIRST_CLOCK_LEVEL) {
        m_elapsedTime = 0;
        m_isTrackingRespiration = true;
        m_curTime = m_beginTime = now();
    }
    m_isDying = false;
}

void Player::stopRespTimer() {
    // The elapsed time is kept, so unpauseRespTimer can carry on from it.
    m_isTrackingRespiration = false;
}

void Player::unpauseRespTimer() {
    if (m_respirationMode || Game::s_currentLevel < FIRST_CLOCK_LEVEL) return;
    m_isTrackingRespiration = true;
    // The start is moved so that the pause does not count: resuming at 10000 with 3000 elapsed
    // sets it to 7000, and an update at 10050 then reads 3050.
    m_beginTime = now() - m_elapsedTime;
}

void Player::resetElapsedTime() {
    // Lasts only while the clock is stopped; a running one works out its time again from
    // m_beginTime at the next update.
    if (Game::s_currentLevel == HALF_CLOCK_LEVEL) m_elapsedTime = 0;
}

void Player::respFailure() {
    // Stopped first, or each following update would fail again and take another glucose.
    stopRespTimer();
    if (m_isBoosting) stopBoosting();
    // One glucose pays for the failure. With none left the other text is shown and the box is
    // passed true instead of false; kill is not called from here.
    if (m_ammoGlucose > 0) {
        --m_ammoGlucose;
        refreshHud();
        m_velX = 0;
        m_velY = 0;
        if (Game::s_pWarningBox)
            Game::s_pWarningBox->showBox(GameStrings::lookup("RESPIRATION_INSTRUCTIONS0"), false);
    } else if (Game::s_pWarningBox) {
        Game::s_pWarningBox->showBox(GameStrings::lookup("TMAZE_DIE_HUNGER"), true);
    }
    tessik::Audio::playSound(Sfx::SFX_FAIL.soundId);
}

void Player::kill() {
    if (godMode) return;
    playOnce(Sfx::SFX_FAIL);
    m_action = "Death";
    // Lets the death animation play once and stop on its last frame. A second kill during the
    // death frames does not restart the count.
    m_loopAction = false;
    m_hasDied = true;
    m_velX = 0;
    m_velY = 0;
}

void Player::reset() {
    m_hasDied = false;
    m_deathTimer = 0;
    // A mode refills its ammunition; without it the count drops to zero, whatever was collected.
    // The breathing clock is not touched here.
    m_ammoGlucose = m_glucoseMode ? MAX_AMMO : 0;
    m_ammoMethanol = m_methanolMode ? MAX_AMMO : 0;
    m_ammoTearGas = m_tearGasMode ? MAX_AMMO : 0;
    m_goldCount = 0;
    refreshHud();
    m_direction = DIRECTION_DOWN;
    m_action = "Idle";
    m_loopAction = true;
    // A robot that died while aiming must not restart with the button pressed and the hint up.
    if (UserInterface* ui = hud()) ui->toggleAmmoHighlight("gluc", false);
    m_isAiming = false;
    m_isBoosting = false;
    Actor::reset();
    // The buttons stay hidden until activate arms them again.
    removeButtonEvents();
}

}  // namespace game
