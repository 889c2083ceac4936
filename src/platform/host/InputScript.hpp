#pragma once
// Timed pointer and key events read from a text file, replayed by the frame loop
// so a run can be repeated frame for frame and checked by its screenshots.
// The format is described in docs/input-script.md.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptEvent {
    enum class Verb { Move, Down, Up, Click, KeyDown, KeyUp, Key, Text, Shot, Quit };

    int frame = 0;
    Verb verb = Verb::Quit;
    double x = 0.0;  // stage coordinates, for the pointer verbs
    double y = 0.0;
    int code = 0;      // key code, for the key verbs
    std::string text;  // typed text for Text, the picture's file for Shot
};

struct ScriptError {
    int line = 0;  // 1-based; 0 when the file itself could not be read
    std::string message;
};

struct InputScriptResult {
    std::vector<ScriptEvent> events;   // the events up to the first bad line
    std::optional<ScriptError> error;  // set when a line did not parse
};

InputScriptResult parseInputScript(std::string_view text);
// Reads a script from a path given on the command line.
InputScriptResult loadInputScript(const std::string& path);

}  // namespace platform
