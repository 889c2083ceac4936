// Lines logged on a thread of its own wait for the game's thread, which owns
// the log, and arrive there in the order they were logged.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Log.hpp"

namespace {

struct Seen {
    platform::LogLevel level;
    std::string category, message;
    std::thread::id thread;
};

class HeldLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogSink([this](platform::LogLevel level, std::string_view category,
                                    std::string_view message) {
            seen.push_back({level, std::string(category), std::string(message), std::this_thread::get_id()});
        });
    }
    void TearDown() override { platform::setLogSink({}); }

    std::vector<Seen> seen;
};

TEST_F(HeldLogTest, AWorkersLinesReachTheSinkOnlyWhenReplayedOnTheGamesThread) {
    platform::HeldLog held;
    std::thread worker([&held] {
        held.hold();
        platform::logError("Art", "first");
        platform::logWarning("Png", "second");
        held.release();
        // Past its hold the thread logs as any other would.
        platform::logInfo("Art", "after");
    });
    worker.join();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, "after");

    seen.clear();
    held.replay();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].level, platform::LogLevel::Error);
    EXPECT_EQ(seen[0].category, "Art");
    EXPECT_EQ(seen[0].message, "first");
    EXPECT_EQ(seen[1].level, platform::LogLevel::Warning);
    EXPECT_EQ(seen[1].message, "second");
    for (const Seen& line : seen) EXPECT_EQ(line.thread, std::this_thread::get_id());

    // Replayed once: a second replay writes nothing again.
    seen.clear();
    held.replay();
    EXPECT_TRUE(seen.empty());
}

TEST_F(HeldLogTest, AHoldOnOneThreadLeavesTheOthersLogging) {
    platform::HeldLog held;
    std::thread worker([&held] {
        held.hold();
        platform::logError("Art", "held");
        held.release();
    });
    worker.join();
    platform::logInfo("Game", "direct");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, "direct");
}

}  // namespace
