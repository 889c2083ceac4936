/*
 * Checks two stores shared by the whole process, the host facts and the clipboard: each test
 * changes its store, reads the change back and resets it, so no value leaks into a later test.
 */
#include <gtest/gtest.h>

#include "platform/host/Clipboard.hpp"
#include "platform/host/Facts.hpp"

namespace {

TEST(FactsTest, ProbedRecordDescribesThisMachineAndCanBeReplaced) {
    platform::resetFacts();
    EXPECT_EQ(platform::facts().version, "LNX 1,0,0,0");
    EXPECT_EQ(platform::facts().runtimeType, "Desktop");
    // With start position 0, rfind can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(platform::facts().os.rfind("Linux ", 0), 0u);
    EXPECT_FALSE(platform::facts().cpuArchitecture.empty());
    EXPECT_EQ(platform::facts().language.size(), 2u);

    platform::Facts mobile;
    mobile.version = "AND 1,0,0,0";
    platform::setFacts(mobile);
    EXPECT_EQ(platform::facts().version, "AND 1,0,0,0");
    platform::resetFacts();
    EXPECT_EQ(platform::facts().version, "LNX 1,0,0,0");
    EXPECT_EQ(platform::callHostScript("anything"), "");
}

TEST(ClipboardTest, HeadlessClipboardKeepsTextInProcess) {
    platform::useSystemClipboard(true);  // without a window the store still answers
    platform::setClipboardText("HOVERCRAFT");
    EXPECT_EQ(platform::clipboardText(), "HOVERCRAFT");
    platform::resetClipboard();
    EXPECT_EQ(platform::clipboardText(), "");
}

}  // namespace
