#include "tessik/utils/LocalTime.hpp"

#include <ctime>
#include <utility>

namespace tessik {
namespace {

LocalTime::Source& source() {
    static LocalTime::Source s;
    return s;
}

LocalDateTime systemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm parts{};
    LocalDateTime now;
    if (::localtime_r(&t, &parts) == nullptr) return now;
    now.year = parts.tm_year + 1900;
    now.month = parts.tm_mon + 1;
    now.day = parts.tm_mday;
    now.hour = parts.tm_hour;
    now.minute = parts.tm_min;
    // A leap second reads as the last ordinary one.
    now.second = parts.tm_sec > 59 ? 59 : parts.tm_sec;
    return now;
}

}  // namespace

LocalDateTime LocalTime::now() {
    return source() ? source()() : systemNow();
}

void LocalTime::setSource(Source s) {
    source() = std::move(s);
}

void LocalTime::reset() {
    source() = nullptr;
}

}  // namespace tessik
