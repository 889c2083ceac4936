#pragma once
// Where the sound engine announces ended slots. Listeners are kept once per
// (event type, key); adding or removing one while an event is being sent
// changes only later sends.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Event.hpp"
#include "tessik/media/AudioCompleteEvent.hpp"

namespace tessik {

class AudioEventDispatcher {
  public:
    using Listener = std::function<void(AudioCompleteEvent&)>;

    void addEventListener(std::string_view type, platform::ListenerKey key, Listener listener);
    void removeEventListener(std::string_view type, platform::ListenerKey key);
    bool hasEventListener(std::string_view type) const;
    void dispatchEvent(AudioCompleteEvent& event) const;

  private:
    struct Entry {
        std::string type;
        platform::ListenerKey key;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> m_listeners;
};

}  // namespace tessik
