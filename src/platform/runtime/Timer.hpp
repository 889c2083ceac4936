#pragma once
// One-shot and repeating timers on the runtime's clock. A timer is fired by the
// frame loop's timer phase: every running timer due by the frame's time fires,
// in due-time order (ties in start order), at most once a frame.
//
// Whoever holds the timer owns it: a timer that nobody holds any more stops.
// While its handler runs the timer is kept alive, so the handler may drop it.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/Event.hpp"

namespace platform {

class Runtime;

class Timer : public std::enable_shared_from_this<Timer> {
public:
    // repeatCount 0 repeats for ever.
    static std::shared_ptr<Timer> create(double delayMs, int repeatCount = 0);
    ~Timer();

    // The handler gets the timer; `life`, when given, is locked during the call and
    // the call is skipped once it has expired.
    void onTimer(std::function<void(Timer&)> handler, LifeToken life = {});
    void onComplete(std::function<void(Timer&)> handler, LifeToken life = {});

    // Starts counting a full delay from now; a running timer is left alone.
    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return m_running; }
    double delay() const { return m_delayMs; }
    // A running timer counts the new delay from now.
    void setDelay(double ms);
    int repeatCount() const { return m_repeatCount; }
    void setRepeatCount(int n) { m_repeatCount = n; }
    int currentCount() const { return m_currentCount; }

    // Used by the frame loop.
    double dueMs() const { return m_dueMs; }
    std::uint64_t startSequence() const { return m_startSequence; }
    void fire(double nowMs);

private:
    Timer(double delayMs, int repeatCount) : m_delayMs(delayMs), m_repeatCount(repeatCount) {}
    struct Handler {
        std::function<void(Timer&)> fn;
        LifeToken life;
        bool hasLife = false;
    };
    static void call(const Handler& h, Timer& t);

    double m_delayMs;
    int m_repeatCount;
    int m_currentCount = 0;
    bool m_running = false;
    double m_dueMs = 0;
    std::uint64_t m_startSequence = 0;
    Handler m_onTimer;
    Handler m_onComplete;
};

}  // namespace platform
