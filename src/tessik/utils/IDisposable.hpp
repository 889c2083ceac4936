#pragma once
// Objects that release what they hold on request: the listeners they
// registered and the references they keep.

namespace tessik {

class IDisposable {
  public:
    virtual ~IDisposable() = default;
    virtual void dispose() = 0;
};

}  // namespace tessik
