/*
 * Carries twelve nodes on a drifting glucose and steers atoms to them. giveAtomNode reserves a
 * node and starts the atom's ticks; the atom closes in on the node's moving attach point and then
 * becomes the node's child. Each arrival closes a node and has the glucose check them all, and the
 * last one moves the game to its next state.
 */
#include "game/minigame/RespirationGlucose.hpp"

#include "game/minigame/MiniGame.hpp"

namespace game {

void Node::fillNode(const std::shared_ptr<SeekingAtom>& atom) {
    if (atom) {
        atom->setPosition(x(), y());
        addChild(atom);
    }
    // Closed before the check, or the last arrival would still find its own node open.
    m_isOpen = false;
    if (m_glucose) m_glucose->checkIfNodesAreFull();
}

RespirationGlucose::RespirationGlucose(MiniGame* miniGame, std::shared_ptr<platform::Clip> art) {
    m_miniGame = miniGame;
    m_asset = std::move(art);
}

void RespirationGlucose::init() {
    SynthesisParticle::init();
    const double w = m_asset ? m_asset->width() : 0;
    const double h = m_asset ? m_asset->height() : 0;
    // Art 120 wide gives 0.5 * 20 + 2 = 12; attachPoint doubles it, so neighbouring atoms in a row
    // stand 24 apart.
    m_nodeDistance = static_cast<int>(0.5 * (w / (O_ATOMS * 0.5)) + 2);
    m_glucoseNodes.clear();
    m_glucoseNodes.reserve(O_ATOMS);
    for (int k = 0; k < O_ATOMS; ++k) {
        auto node = platform::make<game::Node>(this);
        if (k < O_ATOMS / 2)
            node->setPosition(m_nodeDistance * k, -Y_DISTANCE_FROM_GLUCOSE);
        else
            node->setPosition(m_nodeDistance * (k - O_ATOMS / 2), 0.5 * (h + Y_DISTANCE_FROM_GLUCOSE));
        if (m_asset) m_asset->addChild(node);
        m_glucoseNodes.push_back(std::move(node));
    }
    setPosition(RG_BOUND_LEFT, RG_BOUND_TOP);
    dx = DX;
    dy = DY;
    registerStep();
}

void RespirationGlucose::hide() {
    for (const auto& node : m_glucoseNodes) node->removeFromParent();
}

platform::Point RespirationGlucose::attachPoint(const game::Node& node) const {
    const double artX = m_asset ? m_asset->x() : 0;
    const double artY = m_asset ? m_asset->y() : 0;
    return {x() + artX + 2 * node.x(), y() + artY + 2 * node.y()};
}

void RespirationGlucose::giveAtomNode(SeekingAtom& atom) {
    for (const auto& node : m_glucoseNodes) {
        if (node->hasAtomAssigned) continue;
        // Reserved at once, while isOpen changes only on arrival, so atoms still in flight never
        // share a node.
        node->hasAtomAssigned = true;
        atom.setNode(*node);
        return;
    }
}

void RespirationGlucose::checkIfNodesAreFull() {
    for (const auto& node : m_glucoseNodes)
        if (node->isOpen()) return;
    if (m_miniGame) m_miniGame->gotoNextState();
}

void RespirationGlucose::onEnterFrame() {
    SynthesisParticle::onEnterFrame();
    // Back onto the box's edge, heading the other way.
    const auto turn = [](double v, double low, double high, double& velocity) {
        // At x = 351 with dx = 1 the result is 350 and dx becomes -1.
        if (v <= high && v >= low) return v;
        velocity = -velocity;
        return v > high ? high : low;
    };
    setX(turn(x(), RG_BOUND_LEFT, RG_BOUND_RIGHT, dx));
    setY(turn(y(), RG_BOUND_TOP, RG_BOUND_BOTTOM, dy));
}

SeekingAtom::SeekingAtom(std::shared_ptr<platform::Clip> art) { m_asset = std::move(art); }

void SeekingAtom::init() {
    SynthesisParticle::init();
    m_xInRange = false;
    m_yInRange = false;
}

void SeekingAtom::setNode(game::Node& node) {
    m_node = &node;
    m_seeking = true;
    registerStep();
}

void SeekingAtom::onEnterFrame() {
    setRotation(rotation() + 1);
    if (!m_seeking || !m_node || !m_node->glucose()) return;
    // Taken anew each tick because the glucose drifts. For a target held at x = 200, an atom at
    // 230 steps to 225, 220 and 215, then counts as in range.
    const platform::Point target = m_node->glucose()->attachPoint(*m_node);
    // An axis in range stays marked, but one the drifting glucose pulls more
    // than the tolerance away is stepped again.
    if (x() > target.x + DISTANCE_TO_NODE)
        setX(x() - SPEED);
    else if (x() < target.x - DISTANCE_TO_NODE)
        setX(x() + SPEED);
    else
        m_xInRange = true;
    if (y() > target.y + DISTANCE_TO_NODE)
        setY(y() - SPEED);
    else if (y() < target.y - DISTANCE_TO_NODE)
        setY(y() + SPEED);
    else
        m_yInRange = true;
    if (m_xInRange && m_yInRange) {
        // Cleared first, since fillNode puts the atom into the node's own coordinates, where
        // further steps towards a point in the game's would misplace it.
        m_seeking = false;
        m_node->fillNode(std::static_pointer_cast<SeekingAtom>(shared_from_this()));
    }
}

}  // namespace game
