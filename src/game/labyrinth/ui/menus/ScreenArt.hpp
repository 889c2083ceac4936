#pragma once
// How the screens loaded after start-up get their art: one request per package
// through the resource manager, answered only while the screen still lives, and
// the screen's clip taken from the package's main clip.

#include <functional>
#include <memory>
#include <string>

#include "platform/art/Clip.hpp"

namespace game {

class ScreenArt {
public:
    ScreenArt() = delete;

    // Queues the package under `name`; `onLoaded` runs when the request completes
    // (loaded or not) and only while `alive` has not expired.
    static void request(const std::string& name, const std::string& url, std::weak_ptr<const int> alive,
                        std::function<void()> onLoaded);
    // The first child of the loaded package's main clip, or null when it did not load.
    static std::shared_ptr<platform::Clip> clipOf(const std::string& name);
};

}  // namespace game
