/*
 * Keeps the listeners in one list in order of registration and calls those whose type matches an
 * event, one after another, handing each the same mutable event object.
 */
#include "tessik/media/AudioEventDispatcher.hpp"

#include <algorithm>

namespace tessik {

void AudioEventDispatcher::addEventListener(std::string_view type, platform::ListenerKey key,
                                            Listener listener) {
    // A second registration under the same type and key is dropped, so the first listener stays in
    // force until it is removed.
    for (const Entry& e : m_listeners)
        if (e.type == type && e.key == key) return;
    m_listeners.push_back({std::string(type), key, std::make_shared<Listener>(std::move(listener))});
}

void AudioEventDispatcher::removeEventListener(std::string_view type, platform::ListenerKey key) {
    std::erase_if(m_listeners, [&](const Entry& e) { return e.type == type && e.key == key; });
}

bool AudioEventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [&](const Entry& e) { return e.type == type; });
}

void AudioEventDispatcher::dispatchEvent(AudioCompleteEvent& event) const {
    // The shared pointers keep each listener alive through its own call, even when it removes
    // itself.
    std::vector<std::shared_ptr<Listener>> snapshot;
    for (const Entry& e : m_listeners)
        if (e.type == event.type()) snapshot.push_back(e.listener);
    for (const auto& l : snapshot) (*l)(event);
}

}  // namespace tessik
