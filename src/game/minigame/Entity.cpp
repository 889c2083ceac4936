/*
 * Gives the minigame objects their motion through a tick subscription that each object starts and
 * ends itself. The shared step adds the velocity to the position, and the subclasses then decide
 * what the field's edge means: a molecule re-enters, bounces or is gone, a projectile hides for
 * reuse. Without a current runtime, starting and stopping a step do nothing.
 */
#include "game/minigame/Entity.hpp"

#include "game/minigame/MiniGame.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {

void Entity::registerStep() {
    // The subscribed tick calls the virtual onEnterFrame, so one subscription serves each
    // subclass.
    if (auto* rt = platform::Runtime::currentOrNull()) rt->subscribeTick(this, &Entity::tick);
}

void Entity::unregisterStep() {
    if (auto* rt = platform::Runtime::currentOrNull()) rt->unsubscribeTick(this, &Entity::tick);
}

bool Entity::isStepRegistered() const {
    const auto* rt = platform::Runtime::currentOrNull();
    return rt && rt->isTickSubscribed(const_cast<Entity*>(this), &Entity::tick);
}

void SynthesisParticle::init() {
    // The contains test keeps a second init from adding the art twice.
    if (m_asset && !contains(m_asset.get())) addChild(m_asset);
}

void SynthesisParticle::onEnterFrame() {
    setX(x() + dx);
    setY(y() + dy);
}

void SynthesisParticle::removeFromScreen() {
    setVisible(false);
    // The art is detached before the pointer is reset, and the null test lets a molecule outside
    // on both axes come through here twice.
    if (m_asset) removeChild(m_asset.get());
    m_asset.reset();
    m_miniGame = nullptr;
    unregisterStep();
}

Molecule::Molecule(MiniGame* miniGame, std::shared_ptr<platform::Clip> art) {
    m_miniGame = miniGame;
    m_asset = std::move(art);
    resetPosition = true;
    bounce = false;
    init();
}

std::shared_ptr<Molecule> Molecule::create(MiniGame* miniGame, std::shared_ptr<platform::Clip> art) {
    return platform::make<Molecule>(miniGame, std::move(art));
}

void Molecule::onEnterFrame() {
    SynthesisParticle::onEnterFrame();
    setRotation(rotation() + 1);
    // Each axis is judged on the position the rule before it left, so a
    // molecule that re-enters through a corner is handled once.
    const auto edge = [this](bool outside, double& velocity) {
        if (!outside) return;
        if (resetPosition && m_miniGame) {
            // Ended first because initParticleMovement registers the step again for the new entry.
            unregisterStep();
            m_miniGame->initParticleMovement(*this);
        } else if (bounce) {
            velocity = -velocity;
        } else {
            removeFromScreen();
        }
    };
    edge(x() > BOUND_RIGHT || x() < BOUND_LEFT, dx);
    edge(y() > BOUND_BOTTOM || y() < BOUND_TOP, dy);
}

Projectile::Projectile(MiniGame* miniGame, std::shared_ptr<platform::Clip> art) {
    m_miniGame = miniGame;
    m_asset = std::move(art);
    init();
}

std::shared_ptr<Projectile> Projectile::create(MiniGame* miniGame, std::shared_ptr<platform::Clip> art) {
    return platform::make<Projectile>(miniGame, std::move(art));
}

void Projectile::onEnterFrame() {
    SynthesisParticle::onEnterFrame();
    // There is no way back in from the edge; the hidden shot waits in the pool for fire().
    if (x() > BOUND_RIGHT || x() < BOUND_LEFT || y() > BOUND_BOTTOM || y() < BOUND_TOP) stopFlying();
}

void Projectile::stopFlying() {
    unregisterStep();
    setVisible(false);
}

}  // namespace game
