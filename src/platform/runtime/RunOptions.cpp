/*
 * Turns the argument words into RunOptions in one pass from left to right. parseCommandLine looks
 * each word up in OPTIONS, which settles whether a value belongs to it, and hands both to apply(),
 * which checks the value and stores it. The first problem ends the pass with a message in error,
 * while fields already set keep their values, so a caller must look at error before it uses
 * options. When an option is repeated, its last value stands.
 */
#include "platform/runtime/RunOptions.hpp"

#include <charconv>
#include <string_view>

namespace platform {

namespace {

enum class Takes { Nothing, Value };

struct OptionName {
    std::string_view name;
    Takes takes;
};

// An option needs an entry here and a branch in apply(). With the entry alone, one that takes a
// value would be accepted but stored nowhere, and one that takes none would be refused for its
// empty value.
constexpr OptionName OPTIONS[] = {
    {"--headless", Takes::Nothing}, {"--frames", Takes::Value},      {"--screenshot", Takes::Value},
    {"--input", Takes::Value},      {"--app", Takes::Value},         {"--storage", Takes::Value},
    {"--log", Takes::Nothing},      {"--help", Takes::Nothing},      {"--demo", Takes::Nothing},
    {"--seed", Takes::Value},       {"--throttle", Takes::Value},    {"--window-path", Takes::Value},
    {"--report-presents", Takes::Nothing},
};

// Returns the message for a bad value, or nothing once the field is set. The value is empty for
// options that take none.
std::optional<std::string> apply(RunOptions& o, std::string_view name, const std::string& value) {
    if (name == "--headless") {
        o.headless = true;
    } else if (name == "--log") {
        o.log = true;
    } else if (name == "--help") {
        o.help = true;
    } else if (name == "--demo") {
        o.demo = true;
    } else if (name == "--report-presents") {
        o.reportPresents = true;
    } else if (name == "--window-path") {
        if (value != "surface" && value != "gl" && value != "software")
            return "--window-path wants surface, gl or software, not \"" + value + "\"";
        o.windowPath = value;
    } else if (name == "--frames") {
        std::int64_t n = -1;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The end check refuses trailing text: "12x" parses as 12 but stops at the x. Text such as
        // "+5" or " 5" and numbers too big for the type are reported in ec, while "-5" parses and
        // fails the range.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n < 0 ||
            n > MAX_RUN_FRAMES) {
            return "--frames wants a whole number from 0 to " + std::to_string(MAX_RUN_FRAMES) + ", not \"" +
                   value + "\"";
        }
        o.frames = n;
    } else if (name == "--seed") {
        std::uint64_t n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // For an unsigned number from_chars accepts no minus sign, so "-1" is an error and does
        // not wrap to a huge seed.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size())
            return "--seed wants a whole number of at least 0, not \"" + value + "\"";
        o.seed = n;
    } else if (name == "--throttle") {
        int n = -1;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n < 0 ||
            n > MAX_THROTTLE_MS)
            return "--throttle wants a whole number of ms from 0 to " + std::to_string(MAX_THROTTLE_MS) +
                   ", not \"" + value + "\"";
        o.throttleMs = n;
    } else {
        // Paths are checked only for being non-empty, which stops "--app=" here.
        if (value.empty()) return std::string(name) + " wants a non-empty value";
        if (name == "--screenshot") o.screenshotPath = value;
        if (name == "--input") o.inputScriptPath = value;
        if (name == "--app") o.appFolder = value;
        if (name == "--storage") o.storageFolder = value;
    }
    return std::nullopt;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        // Only the first "=" splits, so "--app=a=b" gives the value "a=b". Without one, eq is npos
        // and the name is the whole word.
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const OptionName* option = nullptr;
        for (const OptionName& o : OPTIONS) {
            if (o.name == name) option = &o;
        }
        if (!option) {
            result.error = arg.starts_with("--") ? "unknown option " + std::string(name)
                                                 : "unexpected argument \"" + std::string(arg) + "\"";
            return result;
        }
        std::string value;
        if (option->takes == Takes::Value) {
            if (eq != std::string_view::npos) {
                value = std::string(arg.substr(eq + 1));
            } else if (i + 1 < argc && argv[i + 1]) {
                // Steps past the value so that the loop does not read it as an option. The word is
                // taken whatever it looks like: "--frames --log" fails in apply() as a bad number.
                value = argv[++i];
            } else {
                result.error = std::string(name) + " wants a value";
                return result;
            }
        } else if (eq != std::string_view::npos) {
            result.error = std::string(name) + " takes no value";
            return result;
        }
        if (auto error = apply(result.options, name, value)) {
            result.error = std::move(error);
            return result;
        }
    }
    return result;
}

// Written by hand, so an option or default that changes elsewhere must be changed here too.
std::string commandLineHelp(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --headless          run without a window, on a clock of exactly 30 frames a second\n"
           "  --frames N          quit after N frames\n"
           "  --seed N            seed the random source with N (by default one fixed seed)\n"
           "  --throttle MS       headless: wait MS ms of real time after each frame, as a\n"
           "                      slow machine would (the run itself must not change)\n"
           "  --screenshot FILE   write the stage after the last frame as a PNG picture\n"
           "  --input FILE        replay a script of timed pointer and key events\n"
           "                      (see docs/input-script.md)\n"
           "  --app DIR           the application folder (default: the program's folder)\n"
           "  --storage DIR       the folder for profiles and metrics\n"
           "  --log               mirror every log line to standard error\n"
           "  --demo              show the runtime's demonstration scene instead of the game\n"
           "  --window-path PATH  how the window reaches the screen: surface (default), gl or software\n"
           "  --report-presents   write a line to standard error for every picture the window shows\n"
           "  --help              show this text\n";
}

}  // namespace platform
