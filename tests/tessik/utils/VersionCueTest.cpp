/*
 * Checks how VersionCue reads the process-wide platform facts: it splits the version string into
 * token and numbers, compares versions with required and suggested targets, and passes other facts
 * through. Each test installs its facts before querying, and the fixture restores them afterwards.
 * LogCapture checks the messages for absent handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Facts.hpp"
#include "tessik/support/LogCapture.hpp"
#include "tessik/utils/VersionCue.hpp"

namespace tessik {
namespace {

class VersionCueTest : public ::testing::Test {
  protected:
    // The facts are global, so without this a version set by one test would carry over into the
    // next.
    void TearDown() override { platform::resetFacts(); }

    static void useVersion(const std::string& version, const std::string& runtimeType = "Desktop") {
        // Starts from default facts, so a call also discards whatever was set before, not just the
        // version and runtime type.
        platform::Facts f;
        f.version = version;
        f.runtimeType = runtimeType;
        platform::setFacts(f);
    }
};

TEST_F(VersionCueTest, ParsesTheVersionString) {
    // The decimal joins major and minor as text around a point: 11 and 10 make 11.10, which equals
    // 11.1, the same as minor 1. Missing or unreadable fields count as 0 without shifting later
    // ones, so "2,x,,3" still yields 3 as its internal number.
    struct Case {
        const char* version;
        const char* token;
        bool mobile;
        int major, minor, build, internal;
        double decimal;
    } cases[] = {
        {"AND 3,2,7,9", "AND", true, 3, 2, 7, 9, 3.2},
        {"IOS 11,10,0,1", "IOS", true, 11, 10, 0, 1, 11.1},
        {"MAC 11,1,5,0", "MAC", false, 11, 1, 5, 0, 11.1},
        {"WIN 9,0", "WIN", false, 9, 0, 0, 0, 9},  // the build fields are missing
        {"LNX 1,0,0,0", "LNX", false, 1, 0, 0, 0, 1},
        {"XYZ 2,x,,3", "XYZ", false, 2, 0, 0, 3, 2},  // an unnamed token; unreadable fields
        {"", "", false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        useVersion(c.version);
        EXPECT_EQ(VersionCue::versionInfo(), c.version);
        EXPECT_EQ(VersionCue::platform(), c.token) << c.version;
        EXPECT_EQ(VersionCue::isMobilePlatform(), c.mobile) << c.version;
        EXPECT_EQ(VersionCue::versionMajor(), c.major) << c.version;
        EXPECT_EQ(VersionCue::versionMinor(), c.minor) << c.version;
        EXPECT_EQ(VersionCue::buildNumber(), c.build) << c.version;
        EXPECT_EQ(VersionCue::buidNumberInternal(), c.internal) << c.version;
        EXPECT_DOUBLE_EQ(VersionCue::version(), c.decimal) << c.version;
    }
    useVersion("IOS 11,10,0,1");
    EXPECT_LT(VersionCue::version(), 11.2);  // 11.10 reads as 11.1
}

TEST_F(VersionCueTest, VerifyTarget) {
    useVersion("LNX 11,1,0,0");
    int calls = 0;
    const VersionCue::Handler count = [&] { ++calls; };
    test::LogCapture log;
    // Version 11.1 meets both the required 11 and the suggested 11.1, so no handler runs and
    // nothing is logged.
    EXPECT_TRUE(VersionCue::verifyTarget(11, count, 11.1));
    EXPECT_TRUE(VersionCue::verifyTarget(10, count, 12));  // below the suggested one, no handler
    EXPECT_EQ(log.lines(),
              (std::vector<test::LogLine>{{"Suggested version callback function is null!", "[VersionCue]"}}));
    // With a suggested handler present the same shortfall calls it and returns false; without one,
    // the call above logged a line and still returned true.
    EXPECT_FALSE(VersionCue::verifyTarget(10, count, 12, count));
    EXPECT_EQ(calls, 1);
    // Failing the required version calls the first handler, which brings the shared counter to 2.
    EXPECT_FALSE(VersionCue::verifyTarget(12, count));
    EXPECT_EQ(calls, 2);
    // Drops the earlier suggestion message, so the next comparison sees only the line about the
    // required handler. That check returns false even with no handler to call.
    log.clear();
    EXPECT_FALSE(VersionCue::verifyTarget(12, {}));
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Required version callback function is null!"});
}

TEST_F(VersionCueTest, FactsPassThrough) {
    platform::Facts f;
    f.runtimeType = "Desktop";
    f.os = "Linux 6.1";
    f.language = "de";
    f.cpuArchitecture = "x86_64";
    f.avHardwareDisabled = true;
    f.hasAudio = false;
    f.screenDPI = 144;
    f.screenWidth = 1920;
    f.screenHeight = 1080;
    platform::setFacts(f);
    EXPECT_TRUE(VersionCue::rteDesktop());
    EXPECT_EQ(VersionCue::os(), "Linux 6.1");
    EXPECT_EQ(VersionCue::language(), "de");
    EXPECT_EQ(VersionCue::architecture(), "x86_64");
    EXPECT_TRUE(VersionCue::hasAvHardware());  // access disabled, as the runtime reports it
    EXPECT_FALSE(VersionCue::hasAudio());
    EXPECT_EQ(VersionCue::screenDPI(), 144);
    EXPECT_EQ(VersionCue::screenResolution(), (platform::Point{1920, 1080}));
    EXPECT_EQ(VersionCue::browserInfo(), "");
    EXPECT_EQ(VersionCue::browserType(), "");
    // This replaces all the facts set above, so the runtime type is now the only reason for
    // rteDesktop to turn false.
    useVersion("LNX 1,0,0,0", "PlugIn");
    EXPECT_FALSE(VersionCue::rteDesktop());
    EXPECT_EQ(VersionCue::browserInfo(), "");  // the desktop runtime hosts no page script
}

}  // namespace
}  // namespace tessik
