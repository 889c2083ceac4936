/*
 * Passes the application's settings to a replaceable host and, on a mobile platform, moves an
 * upright display to landscape and ends the program on deactivation. The host and the stage
 * pointer are static state shared by the whole program. A custom host therefore has to be set
 * before init, which hands the settings and handlers to whichever host is there at that moment.
 */
#include "app/Application.hpp"

#include "tessik/utils/VersionCue.hpp"

namespace game {

namespace {
std::unique_ptr<ApplicationHost>& hostSlot() {
    static std::unique_ptr<ApplicationHost> h;
    return h;
}

bool isUpright(StageOrientation o) { return o == StageOrientation::Default || o == StageOrientation::UpsideDown; }
}  // namespace

void Application::setHost(std::unique_ptr<ApplicationHost> host) { hostSlot() = std::move(host); }

ApplicationHost& Application::host() {
    // The base host, whose calls do nothing, fills an empty slot. References obtained earlier
    // dangle once setHost or reset replaces the host.
    if (!hostSlot()) hostSlot() = std::make_unique<ApplicationHost>();
    return *hostSlot();
}

void Application::init(platform::Stage& stage) {
    ApplicationHost& h = host();
    h.setFrameRate(FRAME_RATE);
    h.setLowQuality();
    h.setShowAllScaling();
    h.setTopAlign();
    h.onDeactivate([] { onDeactivate(); });
    h.setFocusRectVisible(false);
    h.setTouchAsMouse();
    ms_stage = &stage;
    setOrientation(StageOrientation::RotatedRight);
}

void Application::setOrientation(StageOrientation orientation) {
    if (!tessik::VersionCue::isMobilePlatform()) return;
    ApplicationHost& h = host();
    // A display already in RotatedLeft keeps that side; only an upright one is turned.
    if (isUpright(h.orientation())) h.setOrientation(orientation);
    h.onOrientationChanging([](StageOrientation next) { return !isUpright(next); });
}

void Application::onDeactivate() {
    // A mobile app sent to the background stops its sound and ends; the
    // profile and metrics are already saved at their own moments.
    if (!tessik::VersionCue::isMobilePlatform()) return;
    host().stopAllPlatformSound();
    host().exitApplication();
}

void Application::reset() {
    hostSlot().reset();
    ms_stage = nullptr;
}

}  // namespace game
