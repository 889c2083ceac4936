#include "platform/runtime/Timer.hpp"

#include <algorithm>

#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {
bool hasOwner(const LifeToken& t) { return t.owner_before(LifeToken{}) || LifeToken{}.owner_before(t); }
}  // namespace

std::shared_ptr<Timer> Timer::create(double delayMs, int repeatCount) {
    return std::shared_ptr<Timer>(new Timer(delayMs, repeatCount));
}

Timer::~Timer() = default;

void Timer::onTimer(std::function<void(Timer&)> handler, LifeToken life) {
    m_onTimer = {std::move(handler), life, hasOwner(life)};
}

void Timer::onComplete(std::function<void(Timer&)> handler, LifeToken life) {
    m_onComplete = {std::move(handler), life, hasOwner(life)};
}

void Timer::start() {
    if (m_running) return;
    Runtime& rt = Runtime::current();
    m_running = true;
    m_dueMs = rt.nowMs() + std::max(0.0, m_delayMs);
    m_startSequence = rt.nextTimerSequence();
    rt.registerTimer(shared_from_this());
}

void Timer::stop() { m_running = false; }

void Timer::reset() {
    m_running = false;
    m_currentCount = 0;
}

void Timer::setDelay(double ms) {
    m_delayMs = ms;
    if (m_running) {
        Runtime& rt = Runtime::current();
        m_dueMs = rt.nowMs() + std::max(0.0, m_delayMs);
        m_startSequence = rt.nextTimerSequence();
    }
}

void Timer::call(const Handler& h, Timer& t) {
    if (!h.fn) return;
    std::shared_ptr<const void> owner;
    if (h.hasLife) {
        owner = h.life.lock();
        if (!owner) return;
    }
    // Copy: the handler may replace itself.
    const std::function<void(Timer&)> fn = h.fn;
    fn(t);
}

void Timer::fire(double nowMs) {
    const std::shared_ptr<Timer> keep = shared_from_this();
    ++m_currentCount;
    const bool done = m_repeatCount > 0 && m_currentCount >= m_repeatCount;
    if (done) {
        m_running = false;
    } else {
        // Keep the rhythm without drift; a timer that fell behind fires again next frame,
        // never several times in one.
        m_dueMs += std::max(m_delayMs, 0.0);
        if (m_dueMs < nowMs) m_dueMs = nowMs;
    }
    const std::uint64_t sequence = m_startSequence;
    call(m_onTimer, *this);
    // A handler that restarted or reset the timer starts a new run; no completion then.
    if (done && !m_running && sequence == m_startSequence && m_currentCount >= m_repeatCount) {
        call(m_onComplete, *this);
    }
}

}  // namespace platform
