#pragma once
// How the binary was asked to run: with a window or headless, for how many
// frames, with which input script and screenshots, and which folders to use.
// Read from the command line by parseCommandLine; the backends act on it.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct RunOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;  // quit after this many frames
    std::string screenshotPath;          // the stage after the last frame, as PNG
    std::string inputScriptPath;
    std::string appFolder;
    std::string storageFolder;
    bool log = false;
    bool help = false;
    bool demo = false;  // the runtime's demonstration scene instead of the game
    std::uint32_t stageColor = 0xFFFFFF;
    // The random source's seed; without it the runtime's fixed one, so runs repeat.
    std::optional<std::uint64_t> seed;
    // Headless only: real time waited after each frame, to check that a run does
    // not depend on how fast the machine is.
    int throttleMs = 0;
    // How a window reaches the screen: "surface" (the window's own pixels, no
    // GPU), "gl" or "software" (through one of SDL's renderers).
    std::string windowPath = "surface";
    // A window writes a line to standard error for every picture it puts on
    // the screen (for the window benchmark).
    bool reportPresents = false;
};

struct CommandLine {
    RunOptions options;
    std::optional<std::string> error;  // what was wrong, for a message and exit code 2
};

// The largest frame count accepted: over a year at 30 frames a second.
constexpr std::int64_t MAX_RUN_FRAMES = 1'000'000'000;
// The longest --throttle wait: a second a frame.
constexpr int MAX_THROTTLE_MS = 1000;

// Options are "--name value" or "--name=value"; anything unknown, a missing or
// malformed value, or a stray word is an error.
CommandLine parseCommandLine(int argc, const char* const* argv);
// The text of --help.
std::string commandLineHelp(const std::string& program);

}  // namespace platform
