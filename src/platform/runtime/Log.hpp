#pragma once
// The runtime's own log, for failures inside this layer (a file that does not
// read, a picture that does not decode). Lines go to the installed sink; the
// engine's Tracer installs one that forwards them into the game's log, so the
// runtime never needs to know about the console.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Outside data can be huge (one attribute of a level file held 20 MB), so a value
// quoted in a log line is cut to this many bytes, and a whole line to the other.
constexpr std::size_t MAX_QUOTED_LOG_CHARS = 300;
constexpr std::size_t MAX_LOG_LINE_CHARS = 2000;

// The text itself when it fits, else as much of its start as leaves room for a
// note of how many bytes were left out, `max` bytes at most in all, never
// splitting a UTF-8 character.
std::string clipForLog(std::string_view text, std::size_t max = MAX_QUOTED_LOG_CHARS);

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view category, std::string_view message)>;

// Replaces the sink; with an empty sink a line reaches only the mirror, if that is on.
void setLogSink(LogSink sink);
// Mirrors every line to standard error as well (the binary's --log).
void setLogToStderr(bool on);

// The maintainers' mirror of the log (this one's and the engine's) writes to a copy
// of standard error of its own, taken at the first call, so that a library's chatter
// can be kept off standard error for a while without hiding a line of the game's.
void keepLogMirrorOutput();
void writeLogMirror(std::string_view line);  // adds the line break

void log(LogLevel level, std::string_view category, std::string_view message);
inline void logInfo(std::string_view category, std::string_view message) {
    log(LogLevel::Info, category, message);
}
inline void logWarning(std::string_view category, std::string_view message) {
    log(LogLevel::Warning, category, message);
}
inline void logError(std::string_view category, std::string_view message) {
    log(LogLevel::Error, category, message);
}

// The sink is the game's log, which only the game's thread may touch. Work run
// on a thread of its own while the game's thread goes on (reading the game's
// library beside the window's start) holds its lines instead: between hold()
// and release() on that thread, what it logs is kept here, and replay() writes
// it, in order, from the thread that calls it once the work is joined.
class HeldLog {
  public:
    HeldLog() = default;
    ~HeldLog();  // a hold still standing on the destroying thread ends; lines not replayed are dropped
    HeldLog(const HeldLog&) = delete;
    HeldLog& operator=(const HeldLog&) = delete;

    void hold();
    void release();
    void replay();

  private:
    friend void log(LogLevel, std::string_view, std::string_view);
    struct Line {
        LogLevel level;
        std::string category, message;
    };
    std::vector<Line> m_lines;
};

}  // namespace platform
