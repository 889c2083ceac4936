#pragma once
// One background layer of a level file: a container that receives the layer's
// art once it is loaded. The first layer of a file is the level's background,
// every later one a parallax layer.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/Container.hpp"
#include "tessik/display/IDisplayPosition.hpp"

namespace tessik {

class LevelBackground : public platform::Container, public IDisplayPosition {
  public:
    bool isParallax = false;
    std::uint32_t scrollSpeedX = 0;
    std::uint32_t scrollSpeedY = 0;
    std::string resourceUrl;

    // Points resourceUrl at the art package of the same name.
    void setResourceExtension();
    // The url with its file's extension replaced by the art-package one; a
    // file without an extension gets it added, an empty url stays empty.
    static std::string withArtExtension(std::string_view url);

    double getX() const override { return x(); }
    void setX(double v) override { platform::Node::setX(v); }
    double getY() const override { return y(); }
    void setY(double v) override { platform::Node::setY(v); }
};

}  // namespace tessik
