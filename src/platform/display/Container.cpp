/*
 * Keeps an ordered list of children and, in step with it, each child's plain pointer back to its
 * parent. Adding links the child first and then sends the stage event, while removing sends the
 * event first and then unlinks, so handlers find the node attached in both cases. Changes to the
 * list or its order drop the kept bounds. Moving a child within the same parent sends no stage
 * events.
 */
#include "platform/display/Container.hpp"

#include <algorithm>

#include "platform/runtime/Log.hpp"

namespace platform {

namespace {

// Lists a node before its children, and holds a reference to each.
void collectSubtree(Node& n, std::vector<NodePtr>& out) {
    out.push_back(n.shared_from_this());
    if (Container* c = n.asContainer()) {
        for (const NodePtr& child : c->children()) collectSubtree(*child, out);
    }
}

}  // namespace

void notifyStageChange(Node& subtreeRoot, EventType type) {
    // Most changes move a single leaf (a shape of a clip's frame): no list of it is needed.
    if (!subtreeRoot.asContainer()) {
        Event e;
        e.type = type;
        e.target = subtreeRoot.shared_from_this();
        subtreeRoot.deliver(e);
        return;
    }
    // The list is complete before the first delivery, so handlers can add or remove nodes without
    // upsetting the walk, and its references keep removed nodes alive until the end.
    std::vector<NodePtr> nodes;
    collectSubtree(subtreeRoot, nodes);
    for (const NodePtr& n : nodes) {
        Event e;
        e.type = type;
        e.target = n;
        n->deliver(e);
    }
}

// Clears the plain parent pointers, which would otherwise dangle. No stage events are sent.
Container::~Container() {
    // Children outlive a destroyed parent only if someone else holds them.
    for (const NodePtr& child : m_children) child->m_parent = nullptr;
}

Node* Container::addChild(NodePtr child) { return addChildAt(std::move(child), numChildren()); }

Node* Container::addChildAt(NodePtr child, int index) {
    if (!child) return nullptr;
    // A loop of parents would make contains walk upwards forever and the nodes keep each other
    // alive.
    if (child.get() == this || (child->asContainer() && child->asContainer()->contains(this))) {
        logError("display", "a node cannot be added to itself or to one of its descendants");
        return nullptr;
    }
    if (child->m_parent == this) {
        // Re-adding moves the child; the index counts without it.
        auto it = std::find(m_children.begin(), m_children.end(), child);
        m_children.erase(it);
        // With children A B C, adding A at 2 first leaves B C and then gives B C A. addChild
        // passes 3 here, which is cut to 2 and also means last.
        index = std::clamp(index, 0, numChildren());
        m_children.insert(m_children.begin() + index, child);
        dropKeptBounds(this);
        return child.get();
    }
    if (child->m_parent) child->m_parent->removeChild(child.get());
    // Clamped only now, because handlers of the removal above may have changed this list.
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
    dropKeptBounds(this);
    if (isOnStage()) notifyStageChange(*child, EventType::AddedToStage);
    return child.get();
}

NodePtr Container::removeChild(Node* child) {
    if (!child || child->m_parent != this) return nullptr;
    // Keeps the child alive once the list lets go of it; the caller receives this reference.
    NodePtr keep = child->shared_from_this();
    if (isOnStage()) notifyStageChange(*child, EventType::RemovedFromStage);
    // A handler of the notification may already have moved the child.
    if (child->m_parent != this) return keep;
    // Looked up after the notification, since handlers may have shifted the positions.
    auto it = std::find(m_children.begin(), m_children.end(), keep);
    if (it != m_children.end()) m_children.erase(it);
    child->m_parent = nullptr;
    dropKeptBounds(this);
    return keep;
}

NodePtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return removeChild(m_children[static_cast<std::size_t>(index)].get());
}

void Container::removeChildren() {
    while (!m_children.empty()) removeChild(m_children.back().get());
}

NodePtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

// When several children share a name, the one with the lowest index is returned.
NodePtr Container::getChildByName(std::string_view name) const {
    for (const NodePtr& c : m_children)
        if (c->name() == name) return c;
    return nullptr;
}

// For "a.b" finds child a here, then b inside it. Only the first child of each name is followed,
// and a part that is not a container ends the search with null if more parts follow.
NodePtr Container::findByPath(std::string_view path) const {
    const Container* at = this;
    NodePtr found;
    while (true) {
        const std::size_t dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        if (!at) return nullptr;
        found = at->getChildByName(part);
        if (!found) return nullptr;
        if (dot == std::string_view::npos) return found;
        path.remove_prefix(dot + 1);
        at = found->asContainer();
    }
}

int Container::getChildIndex(const Node* child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index counts without the child, as in addChildAt: moving A to 2 in A B C D gives B C A D.
void Container::setChildIndex(Node* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    NodePtr keep = m_children[static_cast<std::size_t>(from)];
    m_children.erase(m_children.begin() + from);
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, keep);
    dropKeptBounds(this);
}

void Container::swapChildren(Node* a, Node* b) {
    const int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) return;
    std::swap(m_children[static_cast<std::size_t>(ia)], m_children[static_cast<std::size_t>(ib)]);
    dropKeptBounds(this);
}

// Walks up from the node, so the cost is its depth and not the size of this subtree. A container
// contains itself; null gives false.
bool Container::contains(const Node* node) const {
    for (const Node* n = node; n; n = n->parent())
        if (n == this) return true;
    return false;
}

}  // namespace platform
