/*
 * Cuts the runtime's version string into a platform token and integers, and hands on other facts
 * about the host. commaField picks a field as a view and fieldAsInt turns it into a number;
 * version() joins the first two numbers, and verifyTarget holds that against two thresholds.
 * Nothing is cached, so facts that are replaced while the program runs show up in the next call.
 */
#include "tessik/utils/VersionCue.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "platform/host/Facts.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/utils/NumberText.hpp"

namespace tessik {
namespace {

// Compared letter for letter with the runtime type from the facts.
constexpr std::string_view PLUG_IN = "PlugIn";
constexpr std::string_view DESKTOP = "Desktop";

// The n-th comma-separated field of the version string, or the empty text.
std::string_view commaField(std::string_view version, int n) {
    // Each pass drops one field and its comma: for "AND 3,2,7,9" and n = 2, "2,7,9" and then "7,9"
    // remain, and the field is "7". Field 0 still holds the platform token, here "AND 3".
    for (int i = 0; i < n; ++i) {
        const auto comma = version.find(',');
        if (comma == std::string_view::npos) return {};
        version.remove_prefix(comma + 1);
    }
    // When no comma is left, find gives npos and substr takes the whole rest, which is how the
    // last field is read.
    return version.substr(0, version.find(','));
}

std::int32_t fieldAsInt(std::string_view field) {
    // An empty field is missing, not the number 0 that the number rules would read.
    if (field.empty()) return 0;
    // Unreadable text becomes not-a-number first, and toInt32 turns that into 0.
    return NumberText::toInt32(NumberText::toNumber(field));
}

}  // namespace

std::string VersionCue::versionInfo() {
    // Name lookup before :: skips functions, so this means the namespace even though the class has
    // a member called platform.
    return platform::facts().version;
}

std::string VersionCue::platform() {
    // The string needs a name here because head is a view into it and must not outlive it.
    const std::string version = versionInfo();
    const std::string_view head = commaField(version, 0);
    return std::string(head.substr(0, head.find(' ')));
}

bool VersionCue::isMobilePlatform() {
    const std::string token = platform();
    return token == PLATFORM_AND || token == PLATFORM_IOS;
}

std::int32_t VersionCue::versionMajor() {
    const std::string version = versionInfo();
    const std::string_view head = commaField(version, 0);
    const auto blank = head.find(' ');
    // The number follows the first blank: "LNX 1" gives 1, and a token standing alone gives 0.
    return blank == std::string_view::npos ? 0 : fieldAsInt(head.substr(blank + 1));
}

std::int32_t VersionCue::versionMinor() {
    // The temporary string lives until the end of this full expression, so the view is still valid
    // while fieldAsInt reads it.
    return fieldAsInt(commaField(versionInfo(), 1));
}

double VersionCue::version() {
    const double v =
        NumberText::toNumber(NumberText::toText(versionMajor()) + "." + NumberText::toText(versionMinor()));
    return std::isnan(v) ? 0 : v;  // a negative minor does not spell a decimal
}

std::int32_t VersionCue::buildNumber() {
    return fieldAsInt(commaField(versionInfo(), 2));
}

std::int32_t VersionCue::buidNumberInternal() {
    return fieldAsInt(commaField(versionInfo(), 3));
}

std::string VersionCue::os() {
    return platform::facts().os;
}

std::string VersionCue::language() {
    return platform::facts().language;
}

std::string VersionCue::architecture() {
    return platform::facts().cpuArchitecture;
}

std::string VersionCue::runtimeEnvironment() {
    return platform::facts().runtimeType;
}

bool VersionCue::rteDesktop() {
    return runtimeEnvironment() == DESKTOP;
}

std::string VersionCue::browserInfo() {
    if (runtimeEnvironment() != PLUG_IN) return {};
    return platform::callHostScript(
        "function(){return navigator.appCodeName+'-'+navigator.appName+'-'+navigator.appVersion;}");
}

std::string VersionCue::browserType() {
    if (runtimeEnvironment() != PLUG_IN) return {};
    return platform::callHostScript("function(){return navigator.appCodeName;}");
}

// The required version is checked first, so at most one handler runs. Versions compare as
// decimals: major 11 with minor 10 counts as 11.1 and falls below a required 11.2. A suggested
// version no higher than the required one has no effect.
bool VersionCue::verifyTarget(double required, const Handler& onBelowRequired, double suggested,
                              const Handler& onBelowSuggested) {
    const double current = version();
    if (current < required) {
        if (onBelowRequired)
            onBelowRequired();
        else
            Tracer::traceLog("Required version callback function is null!", LOG_NAME);
        return false;
    }
    if (current < suggested) {
        if (onBelowSuggested) {
            onBelowSuggested();
            // The handler has dealt with the outdated version, so the caller is told not to go on;
            // without a handler the shortfall is only logged.
            return false;
        }
        Tracer::traceLog("Suggested version callback function is null!", LOG_NAME);
        return true;
    }
    return true;
}

bool VersionCue::hasAvHardware() {
    return platform::facts().avHardwareDisabled;
}
bool VersionCue::hasAudio() {
    return platform::facts().hasAudio;
}
bool VersionCue::hasAudioEncoder() {
    return platform::facts().hasAudioEncoder;
}
bool VersionCue::hasVideoEncoder() {
    return platform::facts().hasVideoEncoder;
}
bool VersionCue::hasEmbeddedVideo() {
    return platform::facts().hasEmbeddedVideo;
}
bool VersionCue::hasAudioStreaming() {
    return platform::facts().hasStreamingAudio;
}
bool VersionCue::hasVideoStreaming() {
    return platform::facts().hasStreamingVideo;
}
bool VersionCue::isDebug() {
    return platform::facts().isDebugger;
}
double VersionCue::pixelAspectRatio() {
    return platform::facts().pixelAspectRatio;
}
double VersionCue::screenDPI() {
    return platform::facts().screenDPI;
}

platform::Point VersionCue::screenResolution() {
    return {static_cast<double>(platform::facts().screenWidth),
            static_cast<double>(platform::facts().screenHeight)};
}

}  // namespace tessik
