#pragma once
// What the resource manager hands out for a name: the text of a text file, the
// display object of a picture or an art package, or the maker of one symbol of
// a package. Handed-out content stays usable after the manager forgets it.

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Node.hpp"

namespace tessik {

// Makes a fresh display object of one art symbol each time it is called.
using SymbolClass = std::function<platform::NodePtr()>;

struct ResourceContent {
    std::shared_ptr<const std::string> text;
    platform::NodePtr display;
    SymbolClass symbol;

    bool empty() const { return !text && !display && !symbol; }
    explicit operator bool() const { return !empty(); }
};

}  // namespace tessik
