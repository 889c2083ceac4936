// The game's program: reads the command line, sets up the folders and the log,
// and runs the frame loop in a window or headless.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "MainQD.hpp"
#include "app/DemoScene.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/host/Backend.hpp"
#include "platform/host/Files.hpp"
#include "platform/host/InputScript.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Memory.hpp"
#include "platform/runtime/RunOptions.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/sound/SoundBackend.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

// Caches the font libraries keep for the whole process hold records the leak
// checker cannot follow; a sanitizer build of the game names them here.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\nleak:libpangoft2\nleak:libcairo\nleak:libSDL2\n"
           "leak:libglib\nleak:libgobject\nleak:libharfbuzz\n";
}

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
    // The runtime's own failures reach the game's log; --log mirrors that log for maintainers.
    tessik::Tracer::installRuntimeLogForwarding();
    if (options.log) {
        platform::setLogToStderr(true);
        tessik::Tracer::setLogToStderr(true);
    }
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
    if (options.seed) runtime.randomSource().seed(*options.seed);
    if (options.demo) {
        game::DemoScene demo(runtime.stage());
        return backend->run(runtime, options, script);
    }
    // A headless run plays its sounds into SDL's silent driver, at the same pace.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game's own symbols must be there before anything asks for one. Reading
    // them is the longest step before the game boots, and neither the sound's
    // set-up nor the window's video start needs them: those run beside it, and
    // nothing else reads art meanwhile. What the reading logs (a damaged
    // library) waits for the game's thread, which owns the log.
    platform::HeldLog libraryLog;
    std::thread libraryReader([&libraryLog] {
        libraryLog.hold();
        platform::ArtLibrary::loadApplicationLibrary();
        // What the reading freed lies in this thread's own heap, which the
        // game's thread does not reuse: handed back, it does not stay resident.
        platform::returnFreeMemory();
        libraryLog.release();
    });
    tessik::Audio::setBackend(platform::createSoundBackend());
    backend->prepare();
    libraryReader.join();
    libraryLog.replay();
    std::shared_ptr<game::MainQD> entry = game::MainQD::create(runtime.stage());
    const int status = backend->run(runtime, options, script);
    // The game and its sounds live on this runtime: end them before it.
    entry.reset();
    game::MainQD::shutdown();
    tessik::Audio::reset();
    return status;
}
