#pragma once
// The display tree's base: a node with a transform, a visible flag, alpha, a
// colour transform, a mask, pointer flags, its own vector drawing and its event
// listeners. Containers, clips, bitmaps, text fields and buttons derive from it.
//
// Nodes are shared: a parent holds its children, and whatever else keeps a node
// holds a std::shared_ptr to it. Create nodes with make<T>(...) (or
// std::make_shared) so that shared_from_this works from the start.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/display/Revision.hpp"
#include "platform/runtime/Event.hpp"

namespace platform {

class Bitmap;
class Container;
class Stage;
class TextField;
class Graphics;
class RenderContext;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity and place in the tree ---
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    Container* parent() const { return m_parent; }
    // The topmost ancestor (the stage when on it, this node when parentless).
    Node* root();
    const Node* root() const;
    Stage* stage() const;
    bool isOnStage() const { return stage() != nullptr; }
    // Takes the node out of its parent, if any.
    void removeFromParent();

    // --- transform and look ---
    double x() const { return m_x; }
    double y() const { return m_y; }
    // Setting what a node already has is no change: game code sets a
    // node's place and look every frame, and a still screen must stay still.
    void setX(double v) {
        if (m_x == v) return;
        m_x = v;
        transformChanged();
    }
    void setY(double v) {
        if (m_y == v) return;
        m_y = v;
        transformChanged();
    }
    void setPosition(double px, double py) {
        if (m_x == px && m_y == py) return;
        m_x = px;
        m_y = py;
        transformChanged();
    }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double v) {
        if (m_scaleX == v) return;
        m_scaleX = v;
        transformChanged();
    }
    void setScaleY(double v) {
        if (m_scaleY == v) return;
        m_scaleY = v;
        transformChanged();
    }
    void setScale(double v) {
        if (m_scaleX == v && m_scaleY == v) return;
        m_scaleX = m_scaleY = v;
        transformChanged();
    }
    // Degrees, read back normalised to (-180, 180].
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    double alpha() const { return m_alpha; }
    void setAlpha(double v) {
        if (m_alpha == v) return;
        m_alpha = v;
        noteChange();
    }
    bool visible() const { return m_visible; }
    // Game classes refine what showing or hiding means; the base just stores it.
    virtual void setVisible(bool v) {
        if (m_visible == v) return;
        m_visible = v;
        noteChange();
    }
    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& ct) {
        if (m_colorTransform == ct) return;
        m_colorTransform = ct;
        noteChange();
    }
    // Only the painted area of the mask shows this node. A mask is not drawn itself.
    const std::shared_ptr<Node>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<Node> mask);
    bool isMask() const { return m_maskedCount > 0; }
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool v) { m_cacheAsBitmap = v; }

    // --- pointer flags ---
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }

    // --- geometry ---
    Matrix localMatrix() const { return Matrix::fromTransform(m_x, m_y, m_scaleX, m_scaleY, m_rotation); }
    void setLocalMatrix(const Matrix& m);
    // From this node's space to its root's space (the stage's when on it).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }
    // Bounds of this node and all its descendants (hidden and transparent ones
    // included) in the space of `space`; nullptr means the root's space.
    Rect getBounds(const Node* space) const;
    double width() const;
    double height() const;
    // Scales the node so that its bounds in its parent's space get this size.
    // Text fields size their box instead.
    virtual void setWidth(double w);
    virtual void setHeight(double h);
    // The pointer's current position in this node's coordinates.
    double mouseX() const;
    double mouseY() const;
    // Is a stage point on this node? With shapeFlag, only where painted content
    // covers it; otherwise anywhere within the stage bounds. Hidden nodes count
    // too, as in the art's own tests; pointer targeting skips them itself.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Overlap of the two nodes' stage bounds.
    bool hitTestObject(const Node& other) const;

    // --- dragging with the pointer (the grab offset is kept) ---
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();

    // --- vector drawing beneath the children ---
    Graphics& graphics();
    const Graphics* graphicsIfAny() const { return m_graphics.get(); }

    // --- events ---
    template <class T>
    void addEventListener(EventType type, T* owner, void (T::*member)(Event&)) {
        addEventListener(type, ListenerKey::of(owner, member), [owner, member](Event& e) { (owner->*member)(e); },
                         lifeOf(owner));
    }
    template <class T>
    void removeEventListener(EventType type, T* owner, void (T::*member)(Event&)) {
        removeEventListener(type, ListenerKey::of(owner, member));
    }
    template <class T>
    bool hasEventListener(EventType type, T* owner, void (T::*member)(Event&)) const {
        return hasEventListener(type, ListenerKey::of(owner, member));
    }
    // Adding a key that is already there keeps the first registration.
    void addEventListener(EventType type, ListenerKey key, EventHandler handler, LifeToken life = {});
    void removeEventListener(EventType type, ListenerKey key);
    bool hasEventListener(EventType type, ListenerKey key) const;
    bool hasEventListener(EventType type) const;
    void removeAllEventListeners();
    // Delivers to this node, then (for bubbling types) to each ancestor up to the root.
    void dispatchEvent(Event& event);
    // Runs this node's own listeners for the event, nothing else.
    void deliver(Event& event);

    // --- hooks for the node kinds ---
    virtual Stage* asStage() { return nullptr; }
    virtual Container* asContainer() { return nullptr; }
    virtual const Container* asContainer() const { return nullptr; }
    virtual const Bitmap* asBitmap() const { return nullptr; }
    virtual const TextField* asTextField() const { return nullptr; }
    // The node's own painted content (graphics, picture, text) in its local
    // space. A node kind that answers this itself calls contentChanged()
    // whenever the answer changes.
    virtual std::optional<Rect> contentBounds() const;
    // Does the node's own painted content cover this local point?
    virtual bool hitTestContent(double localX, double localY) const;
    // False for a node kind whose hitTestContent can answer yes outside its
    // contentBounds (a button's separate hit area): the pointer search may
    // then not pass over it by its box.
    virtual bool hitsStayInBounds() const { return true; }
    // The box round this node's content and all its descendants' in its own
    // space (nothing when none of them paints), kept until something in the
    // subtree changes, and whether every hit inside lies within it.
    const std::optional<Rect>& subtreeBounds() const;
    bool subtreeHitsStayInBounds() const {
        subtreeBounds();
        return m_subtreeHitsInBounds;
    }
    // The kept box, when there is one (null otherwise): for those that may go
    // on without it rather than pay for making it.
    const std::optional<Rect>* keptSubtreeBounds() const;
    // For content that changes where no node hears of it (a picture disposed
    // under the bitmaps that show it): every kept subtree box is dropped.
    static void contentChangedEverywhere();
    // The walk count (see beginWalk) when something in this node's subtree
    // last changed how it paints: its own or a descendant's transform, alpha,
    // visibility, colour transform, mask, children or content bounds. A
    // renderer that walked the tree at a later count and kept what the
    // subtree listed then may list it again without walking it; content
    // revisions that move without the node hearing of it (a picture's pixels)
    // are the renderer's to compare.
    std::uint64_t subtreeChangedAt() const { return m_changedAt; }
    // A renderer starting a walk of a tree: answers the count before it, and
    // changes from now on are noted at a later one.
    static std::uint64_t beginWalk();
    // Paints the node's own content (children are drawn by the renderer).
    virtual void renderContent(RenderContext& context) const;
    // Names what renderContent paints, as a revision of its content (see
    // Revision.hpp) that changes whenever the painting may: nodes of one kind
    // with equal revisions paint alike under the same transform. 0 when the
    // node paints nothing of its own.
    virtual std::uint64_t contentRevision() const;
    // A playing clip moves its playhead one frame. A registered timeline is
    // dropped by the frame loop once it reports itself inactive.
    virtual void advanceTimeline() {}
    virtual bool timelineActive() const { return false; }

    // The owner of a member-function listener is kept alive during the call
    // when it is a node.
    template <class T>
    static LifeToken lifeOf(T* owner) {
        if constexpr (std::is_base_of_v<Node, T>) {
            return LifeToken(std::static_pointer_cast<const void>(static_cast<Node*>(owner)->shared_from_this()));
        } else {
            return {};
        }
    }

protected:
    // A change of how the node paints: counted for the renderer's idle frame
    // and noted on the node and its ancestors for the renderer's walk.
    void noteChange() {
        noteDisplayChange();
        noteChangeFrom(this);
    }
    // The node's own content changed what contentBounds() answers.
    void contentChanged() { dropKeptBounds(this); }
    // The node kind's own handling of an event, before any listener hears it
    // (text fields edit, buttons switch looks). Returning false keeps this
    // node's listeners from hearing the event.
    virtual bool handleOwnEvent(Event&) { return true; }

private:
    friend class Container;
    struct Listener {
        EventType type;
        ListenerKey key;
        std::shared_ptr<EventHandler> handler;
        LifeToken life;
        bool hasLife = false;
    };
    void collectBounds(const Matrix& toSpace, std::optional<Rect>& acc) const;
    // The node's transform changed its parent's subtree, not its own. The
    // flag saves a look at the parent, far off in memory, on every move.
    void transformChanged() {
        noteChange();
        if (m_parentMayKeepBox) {
            m_parentMayKeepBox = false;
            dropParentsKeptBounds();
        }
    }
    void dropParentsKeptBounds() const;
    // Notes a change on `from` and its ancestors, stopping at one already
    // noted at this walk count: its ancestors are then noted too.
    static void noteChangeFrom(const Node* from);
    // Forgets the kept subtree boxes from this node up to the root, stopping
    // at one not kept: a box is only kept while its descendants' are too.
    static void dropKeptBounds(const Node* from);

    std::string m_name;
    Container* m_parent = nullptr;
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_alpha = 1;
    bool m_visible = true;
    bool m_mouseEnabled = true;
    bool m_cacheAsBitmap = false;
    int m_maskedCount = 0;
    ColorTransform m_colorTransform;
    std::shared_ptr<Node> m_mask;
    std::unique_ptr<Graphics> m_graphics;
    mutable std::optional<Rect> m_subtreeBounds;
    mutable std::uint64_t m_subtreeBoundsEpoch = 0;  // kept while it equals the current epoch
    mutable bool m_subtreeHitsInBounds = true;
    // Set whenever the parent keeps a box that counts this node (and maybe
    // still set after it stopped).
    mutable bool m_parentMayKeepBox = false;
    mutable std::uint64_t m_changedAt;  // see subtreeChangedAt()
    std::vector<Listener> m_listeners;
};

using NodePtr = std::shared_ptr<Node>;

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

// A node that only draws vectors.
class Shape : public Node {};

}  // namespace platform
