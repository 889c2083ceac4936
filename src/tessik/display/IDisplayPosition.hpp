#pragma once
// Anything whose drawn position can be read and moved: actors, background
// layers, wall segments. The camera shifts a list of these every frame.

#include <memory>

#include "platform/display/Node.hpp"

namespace tessik {

class IDisplayPosition {
  public:
    virtual ~IDisplayPosition() = default;
    virtual double getX() const = 0;
    virtual void setX(double x) = 0;
    virtual double getY() const = 0;
    virtual void setY(double y) = 0;
};

using DisplayPositionPtr = std::shared_ptr<IDisplayPosition>;

// Lets any display node take part where a drawn position is asked for.
class NodePosition : public IDisplayPosition {
  public:
    explicit NodePosition(platform::NodePtr node) : m_node(std::move(node)) {}
    double getX() const override { return m_node ? m_node->x() : 0; }
    void setX(double x) override {
        if (m_node) m_node->setX(x);
    }
    double getY() const override { return m_node ? m_node->y() : 0; }
    void setY(double y) override {
        if (m_node) m_node->setY(y);
    }
    const platform::NodePtr& node() const { return m_node; }

  private:
    platform::NodePtr m_node;
};

}  // namespace tessik
