#include "platform/display/Stage.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Does any visible painted content of the subtree cover the stage point?
bool visibleHit(const Node& n, const Matrix& toStage, double sx, double sy) {
    if (!n.visible()) return false;
    if (n.mask() && !n.mask()->hitTestPoint(sx, sy, true)) return false;
    if (const Container* c = n.asContainer(); c && !c->hitAreaIsOwn()) {
        for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) {
            const Node& child = **it;
            if (child.isMask()) continue;
            if (visibleHit(child, toStage * child.localMatrix(), sx, sy)) return true;
        }
    }
    const Point local = toStage.inverted().apply({sx, sy});
    return n.hitTestContent(local.x, local.y);
}

// Can anything in the subtree be hit at the stage point? A subtree whose
// box the point is outside cannot, unless something in it hits beyond its box.
// Only a box already kept (by the visibility pass, or an earlier search of a
// still subtree) is used: making one costs more than the search it would save.
bool mayHit(const Node& n, const Matrix& toStage, double sx, double sy) {
    const std::optional<Rect>* kept = n.keptSubtreeBounds();
    if (!kept || !n.subtreeHitsStayInBounds()) return true;
    if (!*kept) return false;
    const Rect r = toStage.mapRect(**kept);
    // A pixel to spare: the exact tests below treat edges and rounding their own way.
    if (!(std::abs(r.x) < 1e9 && std::abs(r.y) < 1e9 && r.width < 1e9 && r.height < 1e9)) return true;
    return sx >= r.x - 1 && sx <= r.right() + 1 && sy >= r.y - 1 && sy <= r.bottom() + 1;
}

// The topmost pointer target within the subtree, or null.
NodePtr findTarget(Node& n, const Matrix& toStage, double sx, double sy) {
    if (!n.visible() || n.isMask()) return nullptr;
    if (!mayHit(n, toStage, sx, sy)) return nullptr;
    if (n.mask() && !n.mask()->hitTestPoint(sx, sy, true)) return nullptr;
    if (Container* c = n.asContainer()) {
        if (!c->mouseChildren()) {
            return (c->mouseEnabled() && visibleHit(n, toStage, sx, sy)) ? n.shared_from_this() : nullptr;
        }
        // Hit tests never change the tree; the index is checked all the same.
        const std::vector<NodePtr>& kids = c->children();
        for (std::size_t i = kids.size(); i-- > 0;) {
            if (i >= kids.size()) continue;
            Node& child = *kids[i];
            if (NodePtr t = findTarget(child, toStage * child.localMatrix(), sx, sy)) return t;
        }
    }
    if (!n.mouseEnabled()) return nullptr;
    const Point local = toStage.inverted().apply({sx, sy});
    return n.hitTestContent(local.x, local.y) ? n.shared_from_this() : nullptr;
}

void collectUnder(Node& n, const Matrix& toStage, double sx, double sy, std::vector<NodePtr>& out) {
    if (!n.visible() || n.isMask()) return;
    const Point local = toStage.inverted().apply({sx, sy});
    if (n.hitTestContent(local.x, local.y)) out.push_back(n.shared_from_this());
    if (Container* c = n.asContainer()) {
        for (const NodePtr& child : c->children()) collectUnder(*child, toStage * child->localMatrix(), sx, sy, out);
    }
}

std::vector<NodePtr> ancestry(const NodePtr& n) {
    std::vector<NodePtr> chain;
    for (Node* p = n.get(); p; p = p->parent()) chain.push_back(p->shared_from_this());
    return chain;
}

}  // namespace

NodePtr Stage::pointerTargetAt(double x, double y) {
    const std::vector<NodePtr>& kids = children();
    for (std::size_t i = kids.size(); i-- > 0;) {
        if (i >= kids.size()) continue;
        Node& child = *kids[i];
        if (NodePtr t = findTarget(child, child.localMatrix(), x, y)) return t;
    }
    return shared_from_this();
}

std::vector<NodePtr> Stage::nodesUnderPoint(double x, double y) {
    std::vector<NodePtr> out;
    for (const NodePtr& child : children()) collectUnder(*child, child->localMatrix(), x, y, out);
    return out;
}

void Stage::dispatchPointer(EventType type, const NodePtr& target) {
    Event e;
    e.type = type;
    e.target = target;
    e.stageX = m_pointer.x;
    e.stageY = m_pointer.y;
    target->dispatchEvent(e);
}

void Stage::updateOver(const NodePtr& target) {
    const NodePtr old = m_overTarget.lock();
    if (target == old && (target || m_overChain.empty())) return;
    // The chain the pointer was over, as it stood then: a clip changing frame may
    // have taken the old target out of the tree, and its old ancestors must still
    // hear that the pointer left.
    std::vector<NodePtr> oldChain;
    for (const auto& w : m_overChain)
        if (NodePtr n = w.lock()) oldChain.push_back(std::move(n));
    const std::vector<NodePtr> newChain = target ? ancestry(target) : std::vector<NodePtr>{};
    m_overTarget = target;
    m_overChain.assign(newChain.begin(), newChain.end());
    auto inChain = [](const std::vector<NodePtr>& chain, const NodePtr& n) {
        return std::find(chain.begin(), chain.end(), n) != chain.end();
    };
    if (old) {
        Event e;
        e.type = EventType::MouseOut;
        e.target = old;
        e.stageX = m_pointer.x;
        e.stageY = m_pointer.y;
        for (const NodePtr& n : oldChain) {
            n->deliver(e);
            if (e.propagationStopped) break;
        }
    }
    for (const NodePtr& n : oldChain) {
        if (inChain(newChain, n)) break;
        Event e;
        e.type = EventType::RollOut;
        e.target = n;
        e.stageX = m_pointer.x;
        e.stageY = m_pointer.y;
        n->deliver(e);
    }
    if (target) {
        dispatchPointer(EventType::MouseOver, target);
        std::vector<NodePtr> entered;
        for (const NodePtr& n : newChain) {
            if (inChain(oldChain, n)) break;
            entered.push_back(n);
        }
        for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
            Event e;
            e.type = EventType::RollOver;
            e.target = *it;
            e.stageX = m_pointer.x;
            e.stageY = m_pointer.y;
            (*it)->deliver(e);
        }
    }
}

NodePtr Stage::settledTargetAt(double x, double y) {
    NodePtr target = pointerTargetAt(x, y);
    updateOver(target);
    // An over handler may swap the looks under the pointer (a clip button going
    // to its "over" frame): the event belongs to what stands there now.
    if (target.get() != this && !target->isOnStage()) {
        target = pointerTargetAt(x, y);
        updateOver(target);
    }
    return target;
}

void Stage::pointerMove(double x, double y) {
    m_pointer = {x, y};
    updateDrag();
    const NodePtr target = settledTargetAt(x, y);
    dispatchPointer(EventType::MouseMove, target);
}

void Stage::pointerDown(double x, double y) {
    m_pointer = {x, y};
    m_pointerDown = true;
    const NodePtr target = settledTargetAt(x, y);
    m_pressTarget = target;
    // A press outside the focused field takes its focus away.
    if (const NodePtr f = m_focus.lock(); f && target != f) setFocus(nullptr);
    dispatchPointer(EventType::MouseDown, target);
}

void Stage::pointerUp(double x, double y) {
    m_pointer = {x, y};
    m_pointerDown = false;
    const NodePtr target = settledTargetAt(x, y);
    const NodePtr pressed = m_pressTarget.lock();
    m_pressTarget.reset();
    dispatchPointer(EventType::MouseUp, target);
    if (pressed && pressed == target) dispatchPointer(EventType::Click, target);
}

void Stage::refreshPointerTarget() {
    if (m_pointer.x < 0 && m_pointer.y < 0) return;
    updateOver(pointerTargetAt(m_pointer.x, m_pointer.y));
}

void Stage::dispatchToFocus(Event& e) {
    NodePtr target = m_focus.lock();
    if (!target) target = shared_from_this();
    e.target = target;
    target->dispatchEvent(e);
}

void Stage::keyDown(int keyCode) {
    Event e;
    e.type = EventType::KeyDown;
    e.keyCode = keyCode;
    dispatchToFocus(e);
}

void Stage::keyUp(int keyCode) {
    Event e;
    e.type = EventType::KeyUp;
    e.keyCode = keyCode;
    dispatchToFocus(e);
}

void Stage::textInput(const std::string& text) {
    Event e;
    e.type = EventType::TextInput;
    e.text = text;
    dispatchToFocus(e);
}

void Stage::setFocus(const NodePtr& node) {
    const NodePtr old = m_focus.lock();
    if (node == old) return;
    m_focus = node;
    if (old) {
        Event e;
        e.type = EventType::FocusOut;
        e.target = old;
        old->dispatchEvent(e);
    }
    // A focus-out handler may have moved the focus elsewhere already.
    if (node && m_focus.lock() == node) {
        Event e;
        e.type = EventType::FocusIn;
        e.target = node;
        node->dispatchEvent(e);
    }
}

void Stage::startDrag(Node& node, bool lockCenter, std::optional<Rect> bounds) {
    m_drag = node.shared_from_this();
    m_dragBounds = bounds;
    if (lockCenter || !node.parent()) {
        m_dragOffset = {0, 0};
    } else {
        const Point p = node.parent()->globalToLocal(m_pointer);
        m_dragOffset = {node.x() - p.x, node.y() - p.y};
    }
    updateDrag();
}

void Stage::stopDrag(Node& node) {
    if (m_drag.lock().get() == &node) m_drag.reset();
}

void Stage::updateDrag() {
    const NodePtr drag = m_drag.lock();
    if (!drag) return;
    Point p = m_pointer;
    if (drag->parent()) p = drag->parent()->globalToLocal(m_pointer);
    double nx = p.x + m_dragOffset.x, ny = p.y + m_dragOffset.y;
    if (m_dragBounds) {
        nx = std::clamp(nx, m_dragBounds->left(), std::max(m_dragBounds->left(), m_dragBounds->right()));
        ny = std::clamp(ny, m_dragBounds->top(), std::max(m_dragBounds->top(), m_dragBounds->bottom()));
    }
    drag->setPosition(nx, ny);
}

}  // namespace platform
