#include "tessik/utils/LocalTime.hpp"

#include <utility>

#include "platform/runtime/Runtime.hpp"

namespace tessik {
namespace {

LocalTime::Source& source() {
    static LocalTime::Source s;
    return s;
}

// The runtime's own date source when one runs (headless runs fix it), else the system clock.
LocalDateTime systemNow() {
    const platform::Runtime* rt = platform::Runtime::currentOrNull();
    const platform::LocalDateTime t = rt ? rt->localDateTime() : platform::systemLocalDateTime();
    LocalDateTime now;
    now.year = t.year;
    now.month = t.month;
    now.day = t.day;
    now.hour = t.hour;
    now.minute = t.minute;
    // A leap second reads as the last ordinary one.
    now.second = t.second > 59 ? 59 : t.second;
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
