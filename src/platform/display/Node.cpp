#include "platform/display/Node.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/render/RenderContext.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

namespace {

// Moved by renderers as they start a walk, read when a node notes a change.
// Nodes change on the frame thread only, but a node may be made on another.
std::atomic<std::uint64_t> s_walkCount{1};

}  // namespace

Node::Node() : m_changedAt(s_walkCount.load(std::memory_order_relaxed)) {}

Node::~Node() {
    if (m_mask) {
        --m_mask->m_maskedCount;
        noteChangeFrom(m_mask.get());
    }
}

std::uint64_t Node::beginWalk() {
    return s_walkCount.fetch_add(1, std::memory_order_relaxed);
}

void Node::noteChangeFrom(const Node* from) {
    const std::uint64_t now = s_walkCount.load(std::memory_order_relaxed);
    for (const Node* n = from; n && n->m_changedAt != now; n = n->m_parent) n->m_changedAt = now;
}

Node* Node::root() {
    Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return n;
}

const Node* Node::root() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return n;
}

// Every child added or removed asks: a virtual call, not a cast through the hierarchy.
Stage* Node::stage() const { return const_cast<Node*>(root())->asStage(); }

void Node::removeFromParent() {
    if (m_parent) m_parent->removeChild(this);
}

void Node::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    double r = std::fmod(degrees, 360.0);
    if (r > 180.0) r -= 360.0;
    if (r <= -180.0) r += 360.0;
    if (m_rotation == r) return;
    m_rotation = r;
    transformChanged();
}

void Node::setMask(std::shared_ptr<Node> mask) {
    if (mask == m_mask) return;
    // A mask is not drawn itself: where it and its old self sit, what is
    // drawn changes too.
    if (m_mask) {
        --m_mask->m_maskedCount;
        noteChangeFrom(m_mask.get());
    }
    m_mask = std::move(mask);
    if (m_mask) {
        ++m_mask->m_maskedCount;
        noteChangeFrom(m_mask.get());
    }
    noteChange();
}

void Node::setLocalMatrix(const Matrix& m) {
    m_x = m.tx;
    m_y = m.ty;
    m_scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    m_scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.determinant() < 0) m_scaleY = -m_scaleY;
    setRotation(std::atan2(m.b, m.a) * 180.0 / M_PI);
    transformChanged();
}

Matrix Node::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const Node* p = m_parent; p; p = p->m_parent) m = p->localMatrix() * m;
    return m;
}

std::optional<Rect> Node::contentBounds() const {
    return m_graphics ? m_graphics->bounds() : std::nullopt;
}

bool Node::hitTestContent(double localX, double localY) const {
    return m_graphics && m_graphics->hitTest(localX, localY);
}

void Node::renderContent(RenderContext& context) const {
    if (m_graphics) m_graphics->replay(context.cairo(), context.alpha(), context.colorTransform());
}

std::uint64_t Node::contentRevision() const {
    return m_graphics ? m_graphics->revision() : 0;
}

namespace {

// Bumped when content changes where no node hears of it; a kept box is good
// only in the epoch it was made in. Pictures may be let go off the frame thread.
std::atomic<std::uint64_t> s_boundsEpoch{1};

void unite(std::optional<Rect>& acc, const Rect& r) { acc = acc ? acc->united(r) : r; }

}  // namespace

void Node::contentChangedEverywhere() {
    s_boundsEpoch.fetch_add(1, std::memory_order_relaxed);
    // The picture was let go, maybe off the frame thread: a fresh revision
    // is the change count that is safe from any thread.
    freshRevision();
}

void Node::dropKeptBounds(const Node* from) {
    noteDisplayChange();  // a node's content or its children changed
    noteChangeFrom(from);
    const std::uint64_t epoch = s_boundsEpoch.load(std::memory_order_relaxed);
    for (const Node* n = from; n && n->m_subtreeBoundsEpoch == epoch; n = n->m_parent) n->m_subtreeBoundsEpoch = 0;
}

void Node::dropParentsKeptBounds() const { dropKeptBounds(m_parent); }

const std::optional<Rect>* Node::keptSubtreeBounds() const {
    return m_subtreeBoundsEpoch == s_boundsEpoch.load(std::memory_order_relaxed) ? &m_subtreeBounds : nullptr;
}

const std::optional<Rect>& Node::subtreeBounds() const {
    const std::uint64_t epoch = s_boundsEpoch.load(std::memory_order_relaxed);
    if (m_subtreeBoundsEpoch == epoch) return m_subtreeBounds;
    std::optional<Rect> acc = contentBounds();
    bool hitsInBounds = hitsStayInBounds();
    if (const Container* c = asContainer()) {
        for (const NodePtr& child : c->children()) {
            // Every descendant's box is made first: a box is kept only while
            // all those below it are, so that a change stops climbing at the
            // first node whose box is already gone.
            child->subtreeBounds();
            child->m_parentMayKeepBox = true;
            hitsInBounds = hitsInBounds && child->m_subtreeHitsInBounds;
            child->collectBounds(child->localMatrix(), acc);
        }
    }
    m_subtreeBounds = acc;
    m_subtreeHitsInBounds = hitsInBounds;
    m_subtreeBoundsEpoch = epoch;
    return m_subtreeBounds;
}

void Node::collectBounds(const Matrix& toSpace, std::optional<Rect>& acc) const {
    // Through a matrix that neither rotates nor skews, the box round the
    // mapped pieces is the mapped box round them: the kept one serves.
    if (toSpace.b == 0 && toSpace.c == 0) {
        if (const std::optional<Rect>& kept = subtreeBounds()) unite(acc, toSpace.mapRect(*kept));
        return;
    }
    if (auto own = contentBounds()) unite(acc, toSpace.mapRect(*own));
    if (const Container* c = asContainer()) {
        for (const NodePtr& child : c->children()) child->collectBounds(toSpace * child->localMatrix(), acc);
    }
}

Rect Node::getBounds(const Node* space) const {
    // From this node's space into the target space through the common root.
    Matrix toSpace = concatenatedMatrix();
    if (space) toSpace = space->concatenatedMatrix().inverted() * toSpace;
    std::optional<Rect> acc;
    collectBounds(toSpace, acc);
    if (!acc) {
        const Point origin = toSpace.apply({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    return *acc;
}

double Node::width() const {
    return m_parent ? getBounds(m_parent).width : localMatrix().mapRect(getBounds(this)).width;
}

double Node::height() const {
    return m_parent ? getBounds(m_parent).height : localMatrix().mapRect(getBounds(this)).height;
}

void Node::setWidth(double w) {
    const double unscaled = getBounds(this).width;
    if (unscaled <= 0) return;
    m_scaleX = (m_scaleX < 0 ? -1 : 1) * w / unscaled;
}

void Node::setHeight(double h) {
    const double unscaled = getBounds(this).height;
    if (unscaled <= 0) return;
    m_scaleY = (m_scaleY < 0 ? -1 : 1) * h / unscaled;
}

double Node::mouseX() const {
    Runtime* rt = Runtime::currentOrNull();
    return rt ? globalToLocal(rt->stage().pointer()).x : 0;
}

double Node::mouseY() const {
    Runtime* rt = Runtime::currentOrNull();
    return rt ? globalToLocal(rt->stage().pointer()).y : 0;
}

namespace {

bool shapeHit(const Node& n, const Matrix& toStage, double sx, double sy) {
    const Point local = toStage.inverted().apply({sx, sy});
    if (n.hitTestContent(local.x, local.y)) return true;
    if (const Container* c = n.asContainer()) {
        for (const NodePtr& child : c->children()) {
            if (child->isMask()) continue;
            if (shapeHit(*child, toStage * child->localMatrix(), sx, sy)) return true;
        }
    }
    return false;
}

}  // namespace

bool Node::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) {
        const Rect b = getBounds(nullptr);
        return stageX >= b.x && stageX <= b.right() && stageY >= b.y && stageY <= b.bottom();
    }
    return shapeHit(*this, concatenatedMatrix(), stageX, stageY);
}

bool Node::hitTestObject(const Node& other) const { return getBounds(nullptr).intersects(other.getBounds(nullptr)); }

void Node::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    if (Runtime* rt = Runtime::currentOrNull()) rt->stage().startDrag(*this, lockCenter, bounds);
}

void Node::stopDrag() {
    if (Runtime* rt = Runtime::currentOrNull()) rt->stage().stopDrag(*this);
}

Graphics& Node::graphics() {
    // Whoever asks for the drawing is about to change it.
    contentChanged();
    if (!m_graphics) m_graphics = std::make_unique<Graphics>();
    return *m_graphics;
}

void Node::addEventListener(EventType type, ListenerKey key, EventHandler handler, LifeToken life) {
    if (hasEventListener(type, key)) return;
    Listener l{type, key, std::make_shared<EventHandler>(std::move(handler)), life, false};
    // weak_ptr has no "was ever set" query; an owner-less token equals a default one.
    l.hasLife = life.owner_before(LifeToken{}) || LifeToken{}.owner_before(life);
    m_listeners.push_back(std::move(l));
}

void Node::removeEventListener(EventType type, ListenerKey key) {
    std::erase_if(m_listeners, [&](const Listener& l) { return l.type == type && l.key == key; });
}

bool Node::hasEventListener(EventType type, ListenerKey key) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [&](const Listener& l) { return l.type == type && l.key == key; });
}

bool Node::hasEventListener(EventType type) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(), [&](const Listener& l) { return l.type == type; });
}

void Node::removeAllEventListeners() { m_listeners.clear(); }

void Node::deliver(Event& event) {
    // The node's own handling may end in a listener elsewhere that drops the node.
    const NodePtr keepSelf = weak_from_this().lock();
    event.currentTarget = this;
    if (!handleOwnEvent(event)) return;
    // A snapshot: listeners added or removed by a handler count from the next dispatch on.
    std::vector<Listener> snapshot;
    for (const Listener& l : m_listeners)
        if (l.type == event.type) snapshot.push_back(l);
    if (snapshot.empty()) return;
    event.currentTarget = this;
    for (const Listener& l : snapshot) {
        std::shared_ptr<const void> owner;
        if (l.hasLife) {
            owner = l.life.lock();
            if (!owner) continue;
        }
        (*l.handler)(event);
    }
}

void Node::dispatchEvent(Event& event) {
    if (!event.target) event.target = shared_from_this();
    std::vector<NodePtr> path;
    path.push_back(shared_from_this());
    if (eventBubbles(event.type)) {
        for (Container* p = m_parent; p; p = p->m_parent) path.push_back(p->shared_from_this());
    }
    for (const NodePtr& n : path) {
        n->deliver(event);
        if (event.propagationStopped) break;
    }
    event.currentTarget = nullptr;
}

}  // namespace platform
