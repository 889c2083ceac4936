#pragma once
// What the runtime knows about the machine it runs on. The engine's platform
// queries read this record each time they are asked, so tests can install a
// fake record (a mobile version string, another screen) and see the game react.

#include <string>

namespace platform {

struct Facts {
    std::string version = "LNX 1,0,0,0";  // platform token, blank, four comma-separated numbers
    std::string runtimeType = "Desktop";
    std::string os;                       // e.g. "Linux 6.1.0"
    std::string language = "en";
    std::string cpuArchitecture;          // e.g. "x86_64"
    bool avHardwareDisabled = true;
    bool hasAudio = true;
    bool hasAudioEncoder = false;
    bool hasVideoEncoder = false;
    bool hasEmbeddedVideo = false;
    bool hasStreamingAudio = false;
    bool hasStreamingVideo = false;
    bool isDebugger = false;
    double pixelAspectRatio = 1.0;
    double screenDPI = 96.0;
    int screenWidth = 1024;
    int screenHeight = 768;
};

// The record in force: probed from the machine on first use unless one was installed.
const Facts& facts();
// Installs a record (tests, or the window backend once it knows the screen).
void setFacts(const Facts& f);
// Back to the probed record.
void resetFacts();

// Asks the hosting web page's script; a desktop program has none, so this
// answers the empty text without asking anything.
std::string callHostScript(const std::string& functionName);

}  // namespace platform
