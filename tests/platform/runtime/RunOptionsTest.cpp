/*
 * Feeds argument lists to the command line parser and checks the options or the error that comes
 * back. A helper builds the argc and argv pair, so a test names just the arguments after the
 * program name. One test covers accepted options and their defaults, the other a table of refused
 * arguments with a piece of text the error must contain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/RunOptions.hpp"

using namespace platform;

namespace {

// Puts a program name in front, since the first element of argv is not an option.
CommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quarnel-dovet");
    std::vector<const char*> argv;
    // The pointers refer to the strings in args, so they are gathered after the insertion, which
    // could move those strings, and args must not change before the parser returns.
    for (const std::string& a : args) argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsEveryOptionInBothForms) {
    const CommandLine c = parse({"--headless", "--frames", "12", "--screenshot=out/a.png", "--input", "s.txt",
                                 "--app", "app", "--storage=store", "--log"});
    ASSERT_FALSE(c.error) << *c.error;
    EXPECT_TRUE(c.options.headless);
    EXPECT_EQ(c.options.frames, 12);
    EXPECT_EQ(c.options.screenshotPath, "out/a.png");
    EXPECT_EQ(c.options.inputScriptPath, "s.txt");
    EXPECT_EQ(c.options.appFolder, "app");
    EXPECT_EQ(c.options.storageFolder, "store");
    EXPECT_TRUE(c.options.log);
    EXPECT_FALSE(c.options.help);

    const CommandLine none = parse({});
    ASSERT_FALSE(none.error);
    EXPECT_FALSE(none.options.headless);
    // Not given is distinct from zero, which "--frames=0" sets below.
    EXPECT_FALSE(none.options.frames);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_EQ(parse({"--frames=0"}).options.frames, 0);
    EXPECT_FALSE(none.options.seed) << "the runtime's fixed seed unless one is named";
    // The largest 64-bit unsigned value, which a parser going through a signed type or a double
    // would lose. One more is refused in the next test.
    EXPECT_EQ(parse({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615u);
    EXPECT_EQ(none.options.throttleMs, 0);
    EXPECT_EQ(parse({"--throttle=40"}).options.throttleMs, 40);
    EXPECT_EQ(none.options.windowPath, "surface");
    EXPECT_FALSE(none.options.reportPresents);
    const CommandLine window = parse({"--window-path=gl", "--report-presents"});
    ASSERT_FALSE(window.error) << *window.error;
    EXPECT_EQ(window.options.windowPath, "gl");
    EXPECT_TRUE(window.options.reportPresents);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Numbers must be whole, in range and read to the last character, so "5x" fails although it
    // begins with a digit. An empty value after "=" counts as an error, and so does a value given
    // to a plain switch.
    const Case cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"-h"}, "unexpected argument \"-h\""},
        {{"level3"}, "unexpected argument"},
        {{"--frames"}, "--frames wants a value"},
        {{"--frames", "ten"}, "\"ten\""},
        {{"--frames", "-1"}, "\"-1\""},
        {{"--frames", "5x"}, "\"5x\""},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--frames="}, "--frames"},
        {{"--seed", "-2"}, "\"-2\""},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--throttle", "-1"}, "\"-1\""},
        {{"--throttle", "1001"}, "--throttle"},
        {{"--screenshot="}, "--screenshot wants a non-empty value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--input"}, "--input wants a value"},
        {{"--window-path", "vulkan"}, "surface, gl or software, not \"vulkan\""},
    };
    for (const Case& c : cases) {
        const CommandLine r = parse(c.args);
        ASSERT_TRUE(r.error) << c.args.front();
        // A substring match leaves the rest of the wording free to change.
        EXPECT_NE(r.error->find(c.mentions), std::string::npos) << *r.error;
    }
}

}  // namespace
