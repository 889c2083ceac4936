#pragma once
// Stage settings and the platform rules of the application: frame rate,
// scaling, alignment, and on a mobile platform the landscape orientation and
// exiting when sent to the background. The host that carries these out is
// injectable, so the mobile rules can be exercised on the desktop.

#include <functional>
#include <memory>

namespace platform {
class Stage;
}

namespace game {

enum class StageOrientation { Default, RotatedRight, RotatedLeft, UpsideDown };

// What the application asks of the system it runs on. The desktop runtime
// already runs the stage at 30 frames per second, scaled to fit and aligned to
// the top, and has no orientation; its host does nothing.
class ApplicationHost {
public:
    virtual ~ApplicationHost() = default;
    virtual void setFrameRate(int) {}
    virtual void setLowQuality() {}
    virtual void setShowAllScaling() {}
    virtual void setTopAlign() {}
    virtual void setFocusRectVisible(bool) {}
    virtual void setTouchAsMouse() {}
    // Deactivation: the system sends the application to the background.
    virtual void onDeactivate(std::function<void()> handler) { (void)handler; }
    virtual StageOrientation orientation() const { return StageOrientation::Default; }
    virtual void setOrientation(StageOrientation) {}
    // A handler that answers false cancels the turn before it happens.
    virtual void onOrientationChanging(std::function<bool(StageOrientation next)> handler) { (void)handler; }
    // Stops every sound at the platform level, not through the sound engine.
    virtual void stopAllPlatformSound() {}
    virtual void exitApplication() {}
};

class Application {
public:
    static constexpr unsigned STAGE_WIDTH = 1024;
    static constexpr unsigned STAGE_HEIGHT = 768;
    static constexpr int FRAME_RATE = 30;

    static void setHost(std::unique_ptr<ApplicationHost> host);
    static ApplicationHost& host();

    static void init(platform::Stage& stage);
    static void setOrientation(StageOrientation orientation);
    static platform::Stage* stage() { return ms_stage; }
    static void reset();

private:
    static void onDeactivate();
    static inline platform::Stage* ms_stage = nullptr;
};

}  // namespace game
