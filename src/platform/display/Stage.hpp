#pragma once
// The root of the display tree: the 1024 x 768 stage. It turns raw pointer and
// key input into display events (target, bubbling, over/out, click), keeps the
// focus and the node being dragged.

#include <memory>
#include <optional>

#include "platform/display/Container.hpp"

namespace platform {

constexpr int STAGE_WIDTH = 1024;
constexpr int STAGE_HEIGHT = 768;

class Stage : public Container {
public:
    Stage() = default;
    Stage* asStage() override { return this; }

    double stageWidth() const { return STAGE_WIDTH; }
    double stageHeight() const { return STAGE_HEIGHT; }

    // --- input from the backend (stage coordinates) ---
    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void keyDown(int keyCode);
    void keyUp(int keyCode);
    void textInput(const std::string& text);
    // Re-evaluates over/out after the tree changed under a still pointer.
    void refreshPointerTarget();

    Point pointer() const { return m_pointer; }
    bool isPointerDown() const { return m_pointerDown; }

    // The topmost visible, pointer-enabled node under the stage point (the stage
    // itself when nothing else is hit).
    NodePtr pointerTargetAt(double x, double y);
    // Every node whose painted content lies under the point, rearmost first.
    std::vector<NodePtr> nodesUnderPoint(double x, double y);

    // --- focus ---
    Node* focus() const { return m_focus.lock().get(); }
    // Sends FocusOut to the old node and FocusIn to the new one (null clears).
    void setFocus(const NodePtr& node);

    // --- dragging ---
    void startDrag(Node& node, bool lockCenter, std::optional<Rect> bounds);
    void stopDrag(Node& node);
    Node* dragTarget() const { return m_drag.lock().get(); }
    // Moves the dragged node to follow the pointer.
    void updateDrag();

private:
    void dispatchPointer(EventType type, const NodePtr& target);
    // Keys and text go to the focused node, or to the stage when nothing has focus.
    void dispatchToFocus(Event& e);
    void updateOver(const NodePtr& target);
    // The target under the point once over/out handlers have had their say.
    NodePtr settledTargetAt(double x, double y);

    Point m_pointer{-1, -1};
    bool m_pointerDown = false;
    // Weak: the stage must not keep removed nodes (or itself) alive.
    std::weak_ptr<Node> m_pressTarget;
    std::weak_ptr<Node> m_overTarget;
    std::vector<std::weak_ptr<Node>> m_overChain;  // the over target and its ancestors, target first
    std::weak_ptr<Node> m_focus;
    std::weak_ptr<Node> m_drag;
    Point m_dragOffset;
    std::optional<Rect> m_dragBounds;
};

}  // namespace platform
