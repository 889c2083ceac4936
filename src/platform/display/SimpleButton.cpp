#include "platform/display/SimpleButton.hpp"

#include "platform/art/AuthoredObjects.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

namespace {

// Is the point (in the space `toSpace` maps the node into) on the node's
// painted content or a descendant's? Masks are not content.
bool lookHit(const Node& n, const Matrix& toSpace, double px, double py) {
    const Point local = toSpace.inverted().apply({px, py});
    if (n.hitTestContent(local.x, local.y)) return true;
    if (const Container* c = n.asContainer()) {
        for (const NodePtr& child : c->children()) {
            if (child->isMask()) continue;
            if (lookHit(*child, toSpace * child->localMatrix(), px, py)) return true;
        }
    }
    return false;
}

}  // namespace

SimpleButton::SimpleButton(NodePtr up, NodePtr over, NodePtr down, NodePtr hit)
    : m_up(std::move(up)), m_over(std::move(over)), m_down(std::move(down)), m_hit(std::move(hit)) {
    // The button, not its looks, is what the pointer finds.
    setMouseChildren(false);
    refresh();
}

const NodePtr& SimpleButton::lookNode(Look look) const {
    switch (look) {
        case Look::Over:
            return m_over;
        case Look::Down:
            return m_down;
        default:
            return m_up;
    }
}

void SimpleButton::show(Look look) {
    m_look = look;
    refresh();
}

void SimpleButton::refresh() {
    const NodePtr& wanted = lookNode(m_look);
    if (wanted == m_shown && (!wanted || wanted->parent() == this)) return;
    if (m_shown && m_shown->parent() == this) removeChild(m_shown.get());
    m_shown = wanted;
    if (m_shown) addChild(m_shown);
}

void SimpleButton::setUpState(NodePtr look) {
    m_up = std::move(look);
    refresh();
}

void SimpleButton::setOverState(NodePtr look) {
    m_over = std::move(look);
    refresh();
}

void SimpleButton::setDownState(NodePtr look) {
    m_down = std::move(look);
    refresh();
}

void SimpleButton::setHitTestState(NodePtr look) {
    m_hit = std::move(look);
}

void SimpleButton::setEnabled(bool v) {
    m_enabled = v;
    if (!v) {
        m_pressed = false;
        show(Look::Up);
    }
}

bool SimpleButton::hitTestContent(double localX, double localY) const {
    const NodePtr& area = m_hit ? m_hit : m_up;
    return area && lookHit(*area, area->localMatrix(), localX, localY);
}

bool SimpleButton::handleOwnEvent(Event& event) {
    if (event.target.get() != this) return true;
    const Stage* s = stage();
    switch (event.type) {
        case EventType::RollOver:
            if (!m_enabled) break;
            if (!(s && s->isPointerDown())) m_pressed = false;
            show(m_pressed ? Look::Down : Look::Over);
            break;
        case EventType::RollOut:
            if (m_enabled) show(Look::Up);
            break;
        case EventType::MouseDown:
            if (!m_enabled) break;
            m_pressed = true;
            show(Look::Down);
            break;
        case EventType::MouseUp:
            if (!m_enabled) break;
            m_pressed = false;
            show(Look::Over);
            break;
        case EventType::Click:
            if (!m_enabled) {
                // A disabled button is dead to clicks, for its listeners and its parents'.
                event.stopPropagation();
                return false;
            }
            break;
        case EventType::RemovedFromStage:
            // The look stays until the pointer next comes or goes: swapping
            // children while the subtree hears of its removal would confuse it.
            m_pressed = false;
            break;
        default:
            break;
    }
    return true;
}

std::shared_ptr<Node> createSimpleButton(std::shared_ptr<Node> up, std::shared_ptr<Node> over,
                                         std::shared_ptr<Node> down, std::shared_ptr<Node> hit) {
    return make<SimpleButton>(std::move(up), std::move(over), std::move(down), std::move(hit));
}

}  // namespace platform
