#pragma once
// The node at a path of instance names ("uiBar/goldText") below a container.

#include <memory>
#include <string>

#include "platform/display/Container.hpp"

namespace game::test {

inline platform::NodePtr findPart(const std::shared_ptr<platform::Container>& from, std::string path) {
    for (char& c : path)
        if (c == '/') c = '.';
    return from ? from->findByPath(path) : nullptr;
}

}  // namespace game::test
