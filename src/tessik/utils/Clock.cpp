/*
 * Turns calendar moments into date and time texts, and runs a stopwatch that counts timer ticks as
 * seconds. start makes the timer on first use; each tick advances the counters, carries them as
 * far as the format shows, and hands the new text to the text field if there is one. stop keeps
 * the counts, reset clears them, and terminate, which the destructor also calls, is final.
 */
#include "tessik/utils/Clock.hpp"

#include "platform/runtime/Timer.hpp"
#include "tessik/utils/LocalTime.hpp"

namespace tessik {
namespace {

// Pads but never cuts: 7 becomes "07", while 123 hours stay "123".
std::string twoDigits(long long value) {
    std::string text;
    if (value < 10) text.push_back('0');
    text += std::to_string(value);
    return text;
}

}  // namespace

std::string Clock::getCurrentDate(bool monthFirst) {
    return formatDate(LocalTime::now(), monthFirst);
}

std::string Clock::getCurrentTime() {
    return formatTime(LocalTime::now());
}

std::string Clock::formatDate(const LocalDateTime& moment, bool monthFirst) {
    const std::string year = std::to_string(moment.year);
    const std::string month = std::to_string(moment.month);
    const std::string day = std::to_string(moment.day);
    return monthFirst ? month + "/" + day + "/" + year : year + "/" + month + "/" + day;
}

std::string Clock::formatTime(const LocalDateTime& moment) {
    return twoDigits(moment.hour) + ":" + twoDigits(moment.minute) + ":" + twoDigits(moment.second);
}

Clock::Clock(int format, TextField textField) : m_format(format), m_pTextField(std::move(textField)) {}

Clock::~Clock() {
    terminate();
}

void Clock::start() {
    if (m_isTerminated) return;
    // Made once and kept, so a start after stop goes on with the same timer and counts.
    if (!m_pTimer) {
        m_pTimer = platform::Timer::create(TICK_MS, 0);
        // The timer lives no longer than this stopwatch holds it.
        m_pTimer->onTimer([this](platform::Timer&) { onTick(); });
    }
    m_pTimer->start();
}

void Clock::stop() {
    if (m_pTimer) m_pTimer->stop();
}

void Clock::reset() {
    stop();
    m_hours = 0;
    m_minutes = 0;
    m_seconds = 0;
}

void Clock::terminate() {
    if (m_pTimer) {
        // The handler holds a bare this, so it is cleared before the timer is let go; a timer
        // still held elsewhere could otherwise call into a destroyed stopwatch.
        m_pTimer->stop();
        m_pTimer->onTimer({});
    }
    m_pTimer.reset();
    m_pTextField = {};
    m_isTerminated = true;
}

bool Clock::isRunning() const {
    return m_pTimer && m_pTimer->running();
}

void Clock::onTick() {
    ++m_seconds;
    // The FORMAT constants rise with the units shown, so >= picks the carries. After 75 ticks
    // FORMAT_S gives "75" and FORMAT_MS "1:15"; without an hour field, minutes run on past 59.
    if (m_format >= FORMAT_MS && m_seconds >= 60) {
        m_seconds = 0;
        ++m_minutes;
    }
    if (m_format >= FORMAT_HMS && m_minutes >= 60) {
        m_minutes = 0;
        ++m_hours;
    }
    if (m_pTextField) {
        // Copied: the field's owner may terminate this stopwatch from its setter.
        const TextField field = m_pTextField;
        field(getTime());
    }
}

std::string Clock::getTime() const {
    switch (m_format) {
        case FORMAT_0HMS:
            return twoDigits(m_hours) + ":" + twoDigits(m_minutes) + ":" + twoDigits(m_seconds);
        case FORMAT_HMS:
            return std::to_string(m_hours) + ":" + twoDigits(m_minutes) + ":" + twoDigits(m_seconds);
        case FORMAT_0MS:
            return twoDigits(m_minutes) + ":" + twoDigits(m_seconds);
        case FORMAT_MS:
            return std::to_string(m_minutes) + ":" + twoDigits(m_seconds);
        case FORMAT_0S:
            return twoDigits(m_seconds);
        case FORMAT_S:
            return std::to_string(m_seconds);
        default:
            return "00:00:00";
    }
}

}  // namespace tessik
