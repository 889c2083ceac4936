#pragma once
// The repeating timer that drives one volume fade; it knows the channel slot
// it fades.

#include <functional>
#include <memory>

#include "platform/runtime/Timer.hpp"

namespace tessik {

class SoundTimer {
  public:
    // repeatCount 0 repeats until stopped.
    explicit SoundTimer(double intervalMs, int repeatCount = 0);
    ~SoundTimer();
    SoundTimer(const SoundTimer&) = delete;
    SoundTimer& operator=(const SoundTimer&) = delete;

    void onTick(std::function<void(SoundTimer&)> handler);
    void start();
    void stop();
    bool running() const { return m_pTimer->running(); }

    unsigned soundChannelId = 0;

  private:
    std::shared_ptr<platform::Timer> m_pTimer;
    std::function<void(SoundTimer&)> m_pOnTick;
};

}  // namespace tessik
