/*
 * Checks the parser that turns input script text, one event to a line, into a list of events with
 * frame numbers. A result carries the events and an optional error, and the two can be present
 * together: parsing stops at the first bad line but keeps the events before it. The file loader
 * reports its failures through the same result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/host/InputScript.hpp"

namespace {
using platform::parseInputScript;
using Verb = platform::ScriptEvent::Verb;

TEST(InputScriptTest, EveryVerbParses) {
    // Fourteen lines give eleven events, since the comment, the empty line and the line of blanks
    // yield none. One line ends in a carriage return and the last has no line break; both must
    // still parse.
    auto result = parseInputScript(
        "# a walk through the first room\n"
        "\n"
        "0 move 10.5 -20\n"
        "   \t\n"
        "3 down 512 384\r\n"
        "3 up 512 384   # same frame\n"
        "4 click 1e2 7\n"
        "10 keydown 37\n"
        "10 keyup 37\n"
        "11 key 13\n"
        "12 text \"say \\\"hi\\\" \\\\ # not a comment\"\n"
        "12 text \"\"\n"
        "40 shot shots/room1.png\n"
        "41 quit");
    ASSERT_FALSE(result.error.has_value()) << result.error->line << ": " << result.error->message;
    ASSERT_EQ(result.events.size(), 11u);
    const auto& e = result.events;
    EXPECT_EQ(e[0].frame, 0);
    EXPECT_EQ(e[0].verb, Verb::Move);
    EXPECT_DOUBLE_EQ(e[0].x, 10.5);
    EXPECT_DOUBLE_EQ(e[0].y, -20.0);
    EXPECT_EQ(e[1].verb, Verb::Down);
    EXPECT_EQ(e[2].verb, Verb::Up);
    EXPECT_EQ(e[2].frame, 3);
    EXPECT_EQ(e[3].verb, Verb::Click);
    EXPECT_DOUBLE_EQ(e[3].x, 100.0);
    EXPECT_EQ(e[4].verb, Verb::KeyDown);
    EXPECT_EQ(e[4].code, 37);
    EXPECT_EQ(e[5].verb, Verb::KeyUp);
    EXPECT_EQ(e[6].verb, Verb::Key);
    EXPECT_EQ(e[6].code, 13);
    EXPECT_EQ(e[7].verb, Verb::Text);
    // A "#" inside quotes belongs to the text, while the one after "3 up 512 384" starts a
    // comment.
    EXPECT_EQ(e[7].text, "say \"hi\" \\ # not a comment");
    EXPECT_EQ(e[8].text, "");
    EXPECT_EQ(e[9].verb, Verb::Shot);
    EXPECT_EQ(e[9].text, "shots/room1.png");
    EXPECT_EQ(e[10].verb, Verb::Quit);
    EXPECT_EQ(e[10].frame, 41);
}

TEST(InputScriptTest, MalformedLineStopsTheRunWithItsNumber) {
    // Some of these are numbers to a C parser and still refused: "nan" and "inf" as positions, 1.5
    // and -3 as key codes, 99999999999 as a frame.
    struct Case {
        const char* line;
        const char* messagePart;
    } cases[] = {
        {"5 jump 1 2", "unknown verb"},
        {"-1 move 1 2", "frame"},
        {"x move 1 2", "frame"},
        {"2 move 1", "takes 2"},
        {"2 move 1 2 3", "takes 2"},
        {"2 move a 2", "position"},
        {"2 move nan 2", "position"},
        {"2 click 1 inf", "position"},
        {"2 key 1.5", "key code"},
        {"2 keydown -3", "key code"},
        {"2 text hello", "double quotes"},
        {"2 text \"open", "not closed"},
        {"2 text \"bad \\n escape\"", "escape"},
        {"2 text \"a\"b", "closing quote"},
        {"2 shot picture.jpg", ".png"},
        {"2 quit now", "takes 0"},
        {"2", "no verb"},
        {"99999999999 quit", "frame"},
        {"0 move 0 0", "earlier than"},  // frames may not go back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The header, two moves and an empty line come first, so the bad line is the fifth. The
        // frame before it is 1, which is what makes "0 move 0 0" go back in time.
        auto result =
            parseInputScript(std::string("# header\n0 move 0 0\n\n1 move 1 1\n") + c.line + "\n9 quit\n");
        ASSERT_TRUE(result.error.has_value());
        EXPECT_EQ(result.error->line, 5);
        EXPECT_NE(result.error->message.find(c.messagePart), std::string::npos) << result.error->message;
        // The valid "9 quit" after the bad line must not be added.
        EXPECT_EQ(result.events.size(), 2u);  // the lines before it stand
    }
}

TEST(InputScriptTest, LoadsFromAFileAndReportsAMissingOne) {
    auto dir = std::filesystem::path(QD_TEST_ARTIFACTS) / "input-script";
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // loaded.
    std::ofstream(dir / "run.txt") << "0 click 1 2\n1 quit\n";
    auto result = platform::loadInputScript((dir / "run.txt").string());
    EXPECT_FALSE(result.error.has_value());
    EXPECT_EQ(result.events.size(), 2u);

    auto missing = platform::loadInputScript((dir / "absent.txt").string());
    ASSERT_TRUE(missing.error.has_value());
    // Script lines count from 1, so 0 marks an error of the file as a whole.
    EXPECT_EQ(missing.error->line, 0);
}

}  // namespace
