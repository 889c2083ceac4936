#include "tessik/utils/Clock.hpp"

#include "tessik/utils/LocalTime.hpp"

namespace tessik {
namespace {

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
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

}  // namespace tessik
