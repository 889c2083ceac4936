#pragma once
// Objects that can draw an outline of themselves onto a debug layer.

namespace platform {
class Container;
}

namespace tessik {

class IDebuggable {
  public:
    virtual ~IDebuggable() = default;
    virtual void drawDebug(platform::Container* layer) = 0;
};

}  // namespace tessik
