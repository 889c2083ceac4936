/*
 * Sends a line either into the hold standing on the calling thread or, cut to the line bound, to
 * the mirror and then the sink. The hold is per thread, while the sink and the mirror switch are
 * plain shared state, to be set while no other thread logs. Held lines pass through log() again on
 * replay and are cut only then.
 */
#include "platform/runtime/Log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>

namespace platform {
namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}

// The hold standing on this thread, if any.
thread_local HeldLog* t_held = nullptr;

bool& mirror() {
    static bool on = false;
    return on;
}

// Standard error as it was at the first use; the same descriptor when no copy can be made.
int mirrorOutput() {
    static std::once_flag once;
    static int fd = STDERR_FILENO;
    std::call_once(once, [] {
        // The copy is numbered 3 or higher, clear of the standard streams, and closes when the
        // process executes another program.
        const int copy = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (copy >= 0) fd = copy;
    });
    return fd;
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
    // The note counts against the bound, so a text cut once is never cut again.
    const auto note = [](std::size_t n) { return "... [" + std::to_string(n) + " more bytes cut]"; };
    // Sized with the full length, the largest count the note can show. For 1000 bytes and a bound
    // of 300 the room is 25, so 275 bytes stay and the final note counts 725.
    const std::size_t room = note(text.size()).size();
    std::size_t cut = max > room ? max - room : 0;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + note(text.size() - cut);
}

void keepLogMirrorOutput() {
    mirrorOutput();
}

void writeLogMirror(std::string_view text) {
    std::string line(text);
    line += '\n';
    const int fd = mirrorOutput();
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        // A write may take only part of the line, so the loop goes on from there; a failure other
        // than an interruption drops the rest.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

void setLogToStderr(bool on) {
    mirror() = on;
    if (on) keepLogMirrorOutput();
}

HeldLog::~HeldLog() {
    release();
}

void HeldLog::hold() {
    t_held = this;
}

void HeldLog::release() {
    // Leaves a later hold by another object in place.
    if (t_held == this) t_held = nullptr;
}

void HeldLog::replay() {
    // Taken out first, because log() appends to m_lines again if this hold still stands on the
    // calling thread.
    const std::vector<Line> lines = std::move(m_lines);
    m_lines.clear();
    for (const Line& line : lines) log(line.level, line.category, line.message);
}

void log(LogLevel level, std::string_view category, std::string_view whole) {
    if (t_held) {
        t_held->m_lines.push_back({level, std::string(category), std::string(whole)});
        return;
    }
    // Empty means that the message fits and is passed on without a copy.
    const std::string bounded =
        whole.size() > MAX_LOG_LINE_CHARS ? clipForLog(whole, MAX_LOG_LINE_CHARS) : std::string();
    const std::string_view message = bounded.empty() ? whole : std::string_view(bounded);
    if (mirror()) {
        std::string line = "[";
        line += levelName(level);
        line += "] ";
        line += category;
        line += ": ";
        line += message;
        writeLogMirror(line);
    }
    if (sink()) sink()(level, category, message);
}

}  // namespace platform
