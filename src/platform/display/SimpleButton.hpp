#pragma once
// A plain button from the art: its own up, over and down looks, a hit look that
// decides where the pointer finds it, and an enabled flag. The look on show is
// the button's only child; it follows the pointer by itself. A disabled button
// shows its up look and swallows clicks.

#include <memory>

#include "platform/display/Container.hpp"

namespace platform {

class SimpleButton : public Container {
  public:
    enum class Look { Up, Over, Down };

    // Any look may be null. Without a hit look the up look serves as the hit area.
    SimpleButton(NodePtr up = nullptr, NodePtr over = nullptr, NodePtr down = nullptr, NodePtr hit = nullptr);

    const NodePtr& upState() const { return m_up; }
    const NodePtr& overState() const { return m_over; }
    const NodePtr& downState() const { return m_down; }
    const NodePtr& hitTestState() const { return m_hit; }
    void setUpState(NodePtr look);
    void setOverState(NodePtr look);
    void setDownState(NodePtr look);
    void setHitTestState(NodePtr look);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool v);
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }

    // Which look is meant to show now (its node may be null).
    Look look() const { return m_look; }

    bool hitAreaIsOwn() const override { return true; }
    // The hit area is not one of the children: it may reach past their box.
    bool hitsStayInBounds() const override { return false; }
    // Only the hit look decides; the looks on show do not.
    bool hitTestContent(double localX, double localY) const override;

  protected:
    bool handleOwnEvent(Event& event) override;

  private:
    const NodePtr& lookNode(Look look) const;
    void show(Look look);
    void refresh();

    NodePtr m_up, m_over, m_down, m_hit;
    NodePtr m_shown;
    Look m_look = Look::Up;
    bool m_enabled = true;
    bool m_useHandCursor = true;
    bool m_pressed = false;  // the press began on this button and has not ended
};

}  // namespace platform
