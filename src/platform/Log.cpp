#include "platform/Log.hpp"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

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

void setLogSink(LogSink s) { sink() = std::move(s); }

void setLogToStderr(bool on) { mirror() = on; }

void log(LogLevel level, std::string_view category, std::string_view message) {
    if (mirror()) {
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), static_cast<int>(category.size()),
                     category.data(), static_cast<int>(message.size()), message.data());
    }
    if (sink()) sink()(level, category, message);
}

}  // namespace platform
