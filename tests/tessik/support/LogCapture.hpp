/*
 * Registers a sink with the static Tracer on construction and appends each message with its
 * category to a vector that tests read back whole or as bare messages. Destroying a capture
 * installs an empty sink, even if another capture is still alive.
 */
#pragma once
// Collects every Tracer line while it lives, so a test can check what was logged.

#include <string>
#include <string_view>
#include <vector>

#include "tessik/debugger/Tracer.hpp"

namespace tessik::test {

struct LogLine {
    std::string message;
    std::string category;
    bool operator==(const LogLine&) const = default;
};

class LogCapture {
  public:
    LogCapture() {
        Tracer::setTestSink([this](std::string_view m, std::string_view c) {
            m_lines.push_back({std::string(m), std::string(c)});
        });
    }
    ~LogCapture() { Tracer::setTestSink({}); }
    // The sink holds this object's address, so destroying a copy would cut off the original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return m_lines; }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& l : m_lines) out.push_back(l.message);
        return out;
    }
    void clear() { m_lines.clear(); }

  private:
    std::vector<LogLine> m_lines;
};

}  // namespace tessik::test
