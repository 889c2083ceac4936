// The game's program: reads the command line, sets up the folders and the log,
// and runs the frame loop in a window or headless.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/DemoScene.hpp"
#include "platform/Backend.hpp"
#include "platform/Files.hpp"
#include "platform/InputScript.hpp"
#include "platform/Log.hpp"
#include "platform/RunOptions.hpp"
#include "platform/Runtime.hpp"

namespace {

constexpr const char* PROGRAM = "quarnel-dovet";

std::string absolutePath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    const platform::CommandLine commandLine = platform::parseCommandLine(argc, argv);
    if (commandLine.error) {
        std::fprintf(stderr, "%s: %s\nTry %s --help\n", PROGRAM, commandLine.error->c_str(), PROGRAM);
        return platform::EXIT_RUN_USAGE;
    }
    const platform::RunOptions& options = commandLine.options;
    if (options.help) {
        std::fputs(platform::commandLineHelp(PROGRAM).c_str(), stdout);
        return platform::EXIT_RUN_OK;
    }
    if (options.log) platform::setLogToStderr(true);
    if (!options.appFolder.empty()) platform::Files::setAppFolder(absolutePath(options.appFolder));
    if (!options.storageFolder.empty())
        platform::Files::setStorageFolder(absolutePath(options.storageFolder));

    std::vector<platform::ScriptEvent> script;
    if (!options.inputScriptPath.empty()) {
        platform::InputScriptResult loaded = platform::loadInputScript(options.inputScriptPath);
        if (loaded.error) {
            std::fprintf(stderr, "%s:%d: %s\n", options.inputScriptPath.c_str(), loaded.error->line,
                         loaded.error->message.c_str());
            return platform::EXIT_RUN_USAGE;
        }
        script = std::move(loaded.events);
    }

    const std::unique_ptr<platform::Backend> backend = platform::createBackend(options);
    platform::Runtime runtime(backend->createClock());
    // Until the game's start-up is in place, the stage shows the runtime's demonstration.
    game::DemoScene demo(runtime.stage());
    return backend->run(runtime, options, script);
}
