#pragma once
// The time sources of the runtime: the millisecond clock, the local date and
// time, and random numbers. Each is injectable, so that a headless run with the
// same input repeats frame for frame.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace platform {

constexpr int FRAME_RATE = 30;

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started.
    virtual double nowMs() const = 0;
    // Called by the frame loop at the start of every frame.
    virtual void beginFrame() {}
};

// Monotonic wall time.
class RealClock : public Clock {
public:
    RealClock() : m_start(std::chrono::steady_clock::now()) {}
    double nowMs() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

// Exactly 1000/30 ms per frame. The frame count is kept and the time derived
// from it, so no fraction is ever lost to rounding.
class ManualClock : public Clock {
public:
    double nowMs() const override { return static_cast<double>(m_frames) * 1000.0 / FRAME_RATE + m_extraMs; }
    void beginFrame() override { ++m_frames; }
    std::int64_t frames() const { return m_frames; }
    // Tests may move time without a frame.
    void advanceMs(double ms) { m_extraMs += ms; }

private:
    std::int64_t m_frames = 0;
    double m_extraMs = 0;
};

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 6;  // 0 Sunday .. 6 Saturday
};

using DateTimeSource = std::function<LocalDateTime()>;
LocalDateTime systemLocalDateTime();

// Uniform numbers in [0, 1).
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0x5EED) : m_engine(seed) {}
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    void seed(std::uint64_t s) { m_engine.seed(s); }

private:
    std::mt19937_64 m_engine;
};

}  // namespace platform
