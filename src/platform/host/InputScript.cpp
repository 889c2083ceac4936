/*
 * Turns script text into a list of timed events in one pass. Each line is split into tokens, the
 * tokens are checked and converted into one ScriptEvent, and that event is appended to the result.
 * The helpers report trouble as a message, where an empty text means success; parseInputScript
 * adds the line number and stops at the first bad line. Frame numbers may repeat but never fall,
 * and RunControl depends on that order when it replays the events.
 */
#include "platform/host/InputScript.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {
namespace {

// Remembers whether the word stood in quotes, because numbers and verbs must be bare while typed
// text must be quoted.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits one line into words and quoted texts; a '#' that starts a word ends the line.
// Answers the error message, or an empty text when the line split cleanly.
std::string tokenize(std::string_view line, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Tested only between words, so a '#' inside one, as in a#b.png, stays part of it.
        if (i >= line.size() || line[i] == '#') return {};
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Only a quote or a second backslash may be escaped, so "a\"b" yields a"b. Outside
                // quotes a backslash is an ordinary character.
                if (c == '\\') {
                    if (i >= line.size()) return "a backslash ends the line";
                    char e = line[i++];
                    if (e != '"' && e != '\\') return std::string("unknown escape \\") + e;
                    token.text += e;
                } else {
                    token.text += c;
                }
            }
            if (!closed) return "the quoted text is not closed";
            // Without this test "a"b would silently split into two tokens.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t') return "text follows the closing quote";
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') token.text += line[i++];
        }
        // An empty quoted text is kept as a token too, so typing "" still counts as one argument.
        tokens.push_back(std::move(token));
    }
}

// The whole text must be the number: 12px stops at the p and is refused, as are a leading plus
// sign and a value too large for int. After a refusal such as 12px, out may already hold 12.
bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars accepts words such as inf and nan, so the finite test keeps them out of the
// coordinates.
bool parseReal(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

struct VerbName {
    std::string_view name;
    ScriptEvent::Verb verb;
};

constexpr VerbName VERBS[] = {
    {"move", ScriptEvent::Verb::Move},       {"down", ScriptEvent::Verb::Down},
    {"up", ScriptEvent::Verb::Up},           {"click", ScriptEvent::Verb::Click},
    {"keydown", ScriptEvent::Verb::KeyDown}, {"keyup", ScriptEvent::Verb::KeyUp},
    {"key", ScriptEvent::Verb::Key},         {"text", ScriptEvent::Verb::Text},
    {"shot", ScriptEvent::Verb::Shot},       {"quit", ScriptEvent::Verb::Quit},
};

// Counts what follows the frame and the verb; parseEvent relies on it before reading tokens[2] and
// tokens[3].
std::size_t argumentCount(ScriptEvent::Verb verb) {
    switch (verb) {
        case ScriptEvent::Verb::Move:
        case ScriptEvent::Verb::Down:
        case ScriptEvent::Verb::Up:
        case ScriptEvent::Verb::Click:
            return 2;
        case ScriptEvent::Verb::KeyDown:
        case ScriptEvent::Verb::KeyUp:
        case ScriptEvent::Verb::Key:
        case ScriptEvent::Verb::Text:
        case ScriptEvent::Verb::Shot:
            return 1;
        case ScriptEvent::Verb::Quit:
            return 0;
    }
    return 0;
}

// Fills `event` from one line's words; answers the error message or an empty text.
std::string parseEvent(const std::vector<Token>& tokens, int previousFrame, ScriptEvent& event) {
    // Reads tokens[0] unchecked, so the caller must pass at least one token; parseInputScript
    // skips lines that have none.
    if (tokens[0].quoted || !parseInt(tokens[0].text, event.frame) || event.frame < 0) {
        return "the frame \"" + tokens[0].text + "\" is not a whole number of at least 0";
    }
    // Equal frames pass, so several events can share one: 10, 10, 12 is fine, but 10 followed by 9
    // is refused.
    if (event.frame < previousFrame) {
        return "frame " + std::to_string(event.frame) + " is earlier than frame " +
               std::to_string(previousFrame);
    }
    if (tokens.size() < 2) return "the line has a frame but no verb";
    const VerbName* found = nullptr;
    for (const auto& v : VERBS) {
        if (!tokens[1].quoted && tokens[1].text == v.name) found = &v;
    }
    if (!found) return "unknown verb \"" + tokens[1].text + "\"";
    event.verb = found->verb;
    const std::size_t wanted = argumentCount(event.verb);
    if (tokens.size() - 2 != wanted) {
        return "\"" + tokens[1].text + "\" takes " + std::to_string(wanted) + " argument" +
               (wanted == 1 ? "" : "s") + ", not " + std::to_string(tokens.size() - 2);
    }
    switch (event.verb) {
        case ScriptEvent::Verb::Move:
        case ScriptEvent::Verb::Down:
        case ScriptEvent::Verb::Up:
        case ScriptEvent::Verb::Click:
            if (tokens[2].quoted || tokens[3].quoted || !parseReal(tokens[2].text, event.x) ||
                !parseReal(tokens[3].text, event.y)) {
                return "the position \"" + tokens[2].text + " " + tokens[3].text + "\" is not two numbers";
            }
            break;
        case ScriptEvent::Verb::KeyDown:
        case ScriptEvent::Verb::KeyUp:
        case ScriptEvent::Verb::Key:
            if (tokens[2].quoted || !parseInt(tokens[2].text, event.code) || event.code < 0) {
                return "the key code \"" + tokens[2].text + "\" is not a whole number of at least 0";
            }
            break;
        case ScriptEvent::Verb::Text:
            if (!tokens[2].quoted) return "the typed text must stand in double quotes";
            event.text = tokens[2].text;
            break;
        case ScriptEvent::Verb::Shot: {
            const std::string& file = tokens[2].text;
            // The length test refuses a bare .png and keeps the subtraction from wrapping. The
            // ending must be lower case, but the name may be quoted, which allows spaces in it.
            if (file.size() <= 4 || file.compare(file.size() - 4, 4, ".png") != 0) {
                return "the screenshot \"" + file + "\" must be a .png file";
            }
            event.text = file;
            break;
        }
        case ScriptEvent::Verb::Quit:
            break;
    }
    return {};
}

}  // namespace

InputScriptResult parseInputScript(std::string_view text) {
    InputScriptResult result;
    int lineNumber = 0;
    int previousFrame = 0;
    std::size_t start = 0;
    // The bound includes text.size(), so a last line without a newline is read, and an empty text
    // counts as one blank line. The final start = end + 1 steps past the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Drops the carriage return of a CRLF line ending, which would otherwise stick to the last
        // word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        start = end + 1;

        std::vector<Token> tokens;
        std::string message = tokenize(line, tokens);
        // Blank and comment lines yield no event but have already been counted, so error messages
        // give the line number seen in an editor.
        if (message.empty() && tokens.empty()) continue;
        ScriptEvent event;
        if (message.empty()) message = parseEvent(tokens, previousFrame, event);
        if (!message.empty()) {
            result.error = ScriptError{lineNumber, std::move(message)};
            return result;
        }
        previousFrame = event.frame;
        result.events.push_back(std::move(event));
    }
    return result;
}

InputScriptResult loadInputScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        InputScriptResult result;
        result.error = ScriptError{0, "cannot open the input script \"" + path + "\""};
        return result;
    }
    std::ostringstream text;
    // An empty file leaves the text empty and parses to no events and no error.
    text << in.rdbuf();
    return parseInputScript(text.str());
}

}  // namespace platform
