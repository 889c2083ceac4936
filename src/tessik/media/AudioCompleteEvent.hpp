#pragma once
// The notice that a channel slot's sound has ended, played out or stopped.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sound/SoundBackend.hpp"

namespace tessik {

class AudioCompleteEvent {
  public:
    static constexpr std::string_view COMPLETE = "onAudioComplete";

    explicit AudioCompleteEvent(std::string_view type, bool bubbles = false, bool cancelable = false)
        : m_type(type), m_bubbles(bubbles), m_cancelable(cancelable) {}

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    std::int32_t completedSoundId = -1;
    platform::SoundHandle completedSound = 0;

  private:
    std::string m_type;
    bool m_bubbles;
    bool m_cancelable;
};

}  // namespace tessik
