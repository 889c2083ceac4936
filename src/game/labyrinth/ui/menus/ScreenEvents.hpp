#pragma once
// How the screens attach their handlers to art: each handler at most once, and
// tied to a life token so that art outliving its screen never calls into it.

#include <memory>

#include "platform/runtime/Event.hpp"
#include "platform/display/Node.hpp"

namespace game {

class ScreenEvents {
  public:
    ScreenEvents() = delete;

    template <class T>
    static void attach(platform::Node* node, platform::EventType type, T* owner,
                       void (T::*member)(platform::Event&), const platform::LifeToken& life) {
        if (!node) return;
        const platform::ListenerKey key = platform::ListenerKey::of(owner, member);
        if (node->hasEventListener(type, key)) return;
        node->addEventListener(
            type, key, [owner, member](platform::Event& e) { (owner->*member)(e); }, life);
    }

    template <class T>
    static void detach(platform::Node* node, platform::EventType type, T* owner,
                       void (T::*member)(platform::Event&)) {
        if (node) node->removeEventListener(type, platform::ListenerKey::of(owner, member));
    }
};

}  // namespace game
