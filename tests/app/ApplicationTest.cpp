/*
 * Checks how the application treats screen turns and deactivation on a mobile and on a desktop
 * platform. Each test calls start with a version string, which installs the facts and a fake host
 * before the application is initialised; it then plays the device through that host and reads back
 * what was recorded. The facts and the application's state are shared by the whole process, so
 * TearDown resets both after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Application.hpp"
#include "platform/host/Facts.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {
namespace {

// Records what the application asked of its host and lets the test turn the device.
class FakeHost : public ApplicationHost {
public:
    StageOrientation orientation() const override { return current; }
    // Sets the orientation directly, without asking the changing handler; only turn() can be
    // refused.
    void setOrientation(StageOrientation o) override { current = o; }
    void onOrientationChanging(std::function<bool(StageOrientation)> h) override { changing = std::move(h); }
    void onDeactivate(std::function<void()> h) override { deactivate = std::move(h); }
    void stopAllPlatformSound() override { ++soundStops; }
    void exitApplication() override { ++exits; }
    void setFrameRate(int fps) override { frameRate = fps; }

    // What the device does when turned: the turn happens unless the handler cancels it.
    void turn(StageOrientation o) {
        if (!changing || changing(o)) current = o;
    }

    StageOrientation current = StageOrientation::Default;
    std::function<bool(StageOrientation)> changing;
    std::function<void()> deactivate;
    int soundStops = 0;
    int exits = 0;
    int frameRate = 0;
};

class ApplicationTest : public ::testing::Test {
protected:
    void start(const char* version) {
        // Starts from a copy of the current facts so that only the version differs.
        platform::Facts f = platform::facts();
        f.version = version;
        platform::setFacts(f);
        auto h = std::make_unique<FakeHost>();
        // Ownership moves to the application below, so the plain pointer is taken first.
        host = h.get();
        Application::setHost(std::move(h));
        // The host must be in place by now, since the tests expect the frame rate and orientation
        // to be set on it when start returns.
        Application::init(rt.stage());
    }
    // Runs before the fixture's members are destroyed, so rt is still alive during the reset.
    void TearDown() override {
        Application::reset();
        platform::resetFacts();
    }
    platform::Runtime rt;
    FakeHost* host = nullptr;
};

TEST_F(ApplicationTest, MobileTurnsToLandscapeAndRefusesUprightTurns) {
    start("AND 3,2,7,9");
    EXPECT_EQ(host->frameRate, 30);
    EXPECT_EQ(host->current, StageOrientation::RotatedRight);
    host->turn(StageOrientation::Default);
    EXPECT_EQ(host->current, StageOrientation::RotatedRight);
    host->turn(StageOrientation::UpsideDown);
    EXPECT_EQ(host->current, StageOrientation::RotatedRight);
    host->turn(StageOrientation::RotatedLeft);
    EXPECT_EQ(host->current, StageOrientation::RotatedLeft);

    // Calling an empty std::function throws, so the test stops here if no handler was registered.
    ASSERT_TRUE(host->deactivate);
    host->deactivate();
    EXPECT_EQ(host->soundStops, 1);
    EXPECT_EQ(host->exits, 1);
}

TEST_F(ApplicationTest, DesktopLeavesOrientationAloneAndIgnoresDeactivation) {
    start("LNX 1,0,0,0");
    EXPECT_EQ(host->current, StageOrientation::Default);
    EXPECT_FALSE(host->changing);
    // The handler is registered on desktop too; the zero counts below show that calling it does
    // nothing to the host.
    ASSERT_TRUE(host->deactivate);
    host->deactivate();
    EXPECT_EQ(host->soundStops, 0);
    EXPECT_EQ(host->exits, 0);
    EXPECT_EQ(Application::stage(), &rt.stage());
}

}  // namespace
}  // namespace game
