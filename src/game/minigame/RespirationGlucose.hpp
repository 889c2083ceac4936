#pragma once
// The respiration game's target: a glucose that drifts diagonally through a
// box in the upper left of the field, with twelve places (nodes) where the
// oxygen atoms of the hits attach, six in a row above it and six below, and
// the oxygen atoms that fly to them.

#include <memory>
#include <vector>

#include "game/minigame/Entity.hpp"
#include "platform/display/Geometry.hpp"

namespace game {

class RespirationGlucose;
class SeekingAtom;

// One attach place on the glucose; it has no art of its own.
class Node : public SynthesisParticle {
  public:
    explicit Node(RespirationGlucose* glucose) : m_glucose(glucose) {}

    bool isOpen() const { return m_isOpen; }
    bool hasAtomAssigned = false;
    // The arriving atom moves in, at the node's own offset inside it.
    void fillNode(const std::shared_ptr<SeekingAtom>& atom);
    RespirationGlucose* glucose() const { return m_glucose; }

  private:
    bool m_isOpen = true;
    RespirationGlucose* m_glucose = nullptr;
};

class RespirationGlucose : public SynthesisParticle {
  public:
    static constexpr int O_ATOMS = 12;
    static constexpr double Y_DISTANCE_FROM_GLUCOSE = 7;
    static constexpr double RG_BOUND_LEFT = 150;
    static constexpr double RG_BOUND_RIGHT = 350;
    static constexpr double RG_BOUND_TOP = 100;
    static constexpr double RG_BOUND_BOTTOM = 400;
    static constexpr double DX = 1;
    static constexpr double DY = 1;

    RespirationGlucose(MiniGame* miniGame, std::shared_ptr<platform::Clip> art);

    // Adds the art, makes the nodes on it and starts the drift at the box's corner.
    void init() override;
    // Takes the nodes, with their atoms, off the art.
    void hide();
    // Sends the atom to the first node that has none assigned.
    void giveAtomNode(SeekingAtom& atom);
    // Moves the game on once every node holds its atom.
    void checkIfNodesAreFull();
    void onEnterFrame() override;

    int nodeDistance() const { return m_nodeDistance; }
    const std::vector<std::shared_ptr<game::Node>>& glucoseNodes() const { return m_glucoseNodes; }
    // Where an atom on this node stands, in the game's coordinates: an atom
    // sits at its node's offset inside the node, twice the node's offset from the art.
    platform::Point attachPoint(const game::Node& node) const;

  private:
    int m_nodeDistance = 0;
    std::vector<std::shared_ptr<game::Node>> m_glucoseNodes;
};

// An oxygen atom that flies to its node on the glucose, five pixels a tick on
// each axis, turning as it goes and after it has arrived.
class SeekingAtom : public SynthesisParticle {
  public:
    static constexpr double SPEED = 5;
    static constexpr double DISTANCE_TO_NODE = 15;

    explicit SeekingAtom(std::shared_ptr<platform::Clip> art);

    void init() override;
    void setNode(game::Node& node);
    void onEnterFrame() override;

    bool isSeeking() const { return m_seeking; }
    game::Node* node() const { return m_node; }

  private:
    game::Node* m_node = nullptr;
    bool m_seeking = false;
    bool m_xInRange = false;
    bool m_yInRange = false;
};

}  // namespace game
