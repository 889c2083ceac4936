#pragma once
// A node with children, drawn in order (the last child on top).

#include <string_view>
#include <vector>

#include "platform/display/Node.hpp"

namespace platform {

class Container : public Node {
public:
    Container() = default;
    ~Container() override;

    Container* asContainer() override { return this; }
    const Container* asContainer() const override { return this; }

    // Adds on top; a child of this container moves to the top, a child of
    // another parent moves here. Adding a node to itself or to its own
    // descendant is refused (logged) and returns nullptr.
    Node* addChild(NodePtr child);
    // Index is clamped to [0, numChildren].
    Node* addChildAt(NodePtr child, int index);
    // Returns the removed child (null when it is not a child of this container).
    NodePtr removeChild(Node* child);
    NodePtr removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(m_children.size()); }
    NodePtr getChildAt(int index) const;
    // The first child with this instance name, or null.
    NodePtr getChildByName(std::string_view name) const;
    // Names separated by '.', each looked up in the previous result ("a.b.c").
    NodePtr findByPath(std::string_view path) const;
    // -1 when not a child.
    int getChildIndex(const Node* child) const;
    // The index is clamped to the valid range.
    void setChildIndex(Node* child, int index);
    void swapChildren(Node* a, Node* b);
    // True for this container itself and for any descendant.
    bool contains(const Node* node) const;
    const std::vector<NodePtr>& children() const { return m_children; }

    // Off: the container takes pointer events for everything inside it.
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool v) { m_mouseChildren = v; }
    // True when only the container's own content decides where the pointer
    // hits it and its children are mere looks (a button's hit area).
    virtual bool hitAreaIsOwn() const { return false; }

private:
    std::vector<NodePtr> m_children;
    bool m_mouseChildren = true;
};

// Sends AddedToStage or RemovedFromStage to every node of a subtree.
void notifyStageChange(Node& subtreeRoot, EventType type);

}  // namespace platform
