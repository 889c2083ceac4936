/*
 * Loads a screen's art package through the shared resource manager, then picks the screen's clip
 * out of it by the same name.
 */
#include "game/labyrinth/ui/menus/ScreenArt.hpp"

#include "game/newCore/Global.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game {

void ScreenArt::request(const std::string& name, const std::string& url, std::weak_ptr<const int> alive,
                        std::function<void()> onLoaded) {
    auto info =
        std::make_shared<tessik::ResourceInfo>(name, url, std::nullopt, tessik::ResourceInfo::TYPE_DISPLAY);
    Global::resourceManager().loadItem(info, [alive = std::move(alive), onLoaded = std::move(onLoaded)] {
        // The token is tested when the load completes, not when it is requested, so a screen
        // destroyed meanwhile gets no call.
        if (alive.lock() && onLoaded) onLoaded();
    });
}

std::shared_ptr<platform::Clip> ScreenArt::clipOf(const std::string& name) {
    const auto content =
        std::dynamic_pointer_cast<platform::Container>(Global::resourceManager().getResource(name).display);
    // An empty container gives null, as does a first child that is not a Clip.
    return content && content->numChildren() > 0 ? std::dynamic_pointer_cast<platform::Clip>(content->getChildAt(0))
                                                 : nullptr;
}

}  // namespace game
