/*
 * Passes each log line to stderr, if switched on, and to the sink, if one is set, after cutting
 * overlong text.
 */
#include "platform/Log.hpp"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

// A local static is made on first call, so logging works even during static initialisation.
LogSink& sink() {
    static LogSink s;
    return s;
}

bool& mirror() {
    static bool on = false;
    return on;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

std::string clipForLog(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    // Steps back off UTF-8 continuation bytes so no character is split: "abcdé" is 6 bytes, and a
    // max of 5 cuts at 4, leaving "abcd".
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string out(text.substr(0, cut));
    out += "... [" + std::to_string(text.size() - cut) + " more bytes cut]";
    return out;
}

void setLogSink(LogSink s) { sink() = std::move(s); }

void setLogToStderr(bool on) { mirror() = on; }

void log(LogLevel level, std::string_view category, std::string_view whole) {
    const std::string bounded =
        whole.size() > MAX_LOG_LINE_CHARS ? clipForLog(whole, MAX_LOG_LINE_CHARS) : std::string();
    // The view may point into bounded, so a sink must copy text it wants to keep.
    const std::string_view message = bounded.empty() ? whole : std::string_view(bounded);
    if (mirror()) {
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), static_cast<int>(category.size()),
                     category.data(), static_cast<int>(message.size()), message.data());
    }
    if (sink()) sink()(level, category, message);
}

}  // namespace platform
