#pragma once
// Answers questions about the platform the game runs on, reading the runtime's
// facts each time it is asked. The game asks two things: whether it runs on a
// phone or tablet, and whether the platform token is "MAC".
//
// The version string is a platform token, a blank and four comma-separated whole
// numbers: major, minor, build, internal build ("LNX 1,0,0,0"). A missing or
// unreadable field counts as 0.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/display/Geometry.hpp"

namespace tessik {

class VersionCue {
  public:
    static constexpr std::string_view LOG_NAME = "[VersionCue]";

    static constexpr std::string_view PLATFORM_WIN = "WIN";
    static constexpr std::string_view PLATFORM_MAC = "MAC";
    static constexpr std::string_view PLATFORM_LNX = "LNX";
    static constexpr std::string_view PLATFORM_AND = "AND";
    static constexpr std::string_view PLATFORM_IOS = "IOS";

    static std::string versionInfo();
    static std::string platform();
    static bool isMobilePlatform();
    static std::int32_t versionMajor();
    static std::int32_t versionMinor();
    // Major and minor written with a point between them and read as a decimal:
    // 11 and 10 give 11.1.
    static double version();
    static std::int32_t buildNumber();
    static std::int32_t buidNumberInternal();

    static std::string os();
    static std::string language();
    static std::string architecture();
    static std::string runtimeEnvironment();
    static bool rteDesktop();
    // Inside a browser plug-in, what the hosting page's script says; otherwise
    // the empty text, without asking.
    static std::string browserInfo();
    static std::string browserType();

    using Handler = std::function<void()>;
    // False (after calling its handler, or logging when there is none) below the
    // required version; below the suggested one, false after calling its handler,
    // or true after logging when there is none; otherwise true.
    static bool verifyTarget(double required, const Handler& onBelowRequired, double suggested = 0,
                             const Handler& onBelowSuggested = {});

    // True when access to camera and microphone is disabled, not when they exist.
    static bool hasAvHardware();
    static bool hasAudio();
    static bool hasAudioEncoder();
    static bool hasVideoEncoder();
    static bool hasEmbeddedVideo();
    static bool hasAudioStreaming();
    static bool hasVideoStreaming();
    static bool isDebug();
    static double pixelAspectRatio();
    static double screenDPI();
    static platform::Point screenResolution();
};

}  // namespace tessik
