#include "tessik/media/SoundTimer.hpp"

namespace tessik {

SoundTimer::SoundTimer(double intervalMs, int repeatCount)
    : m_pTimer(platform::Timer::create(intervalMs, repeatCount)) {
    m_pTimer->onTimer([this](platform::Timer&) {
        // Copied: the handler may end the fade and so destroy this timer.
        auto handler = m_pOnTick;
        if (handler) handler(*this);
    });
}

SoundTimer::~SoundTimer() {
    m_pTimer->stop();
    m_pTimer->onTimer({});
}

void SoundTimer::onTick(std::function<void(SoundTimer&)> handler) {
    m_pOnTick = std::move(handler);
}

void SoundTimer::start() {
    m_pTimer->start();
}

void SoundTimer::stop() {
    m_pTimer->stop();
}

}  // namespace tessik
