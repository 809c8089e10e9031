/*
 * Checks ParseCommandLine by itself, without starting the program. It is handed a list of
 * arguments, a CommandLine to fill and a string for the error, and its return value tells whether
 * the arguments were accepted. One test reads values back from the filled CommandLine; the other
 * expects a refusal and looks for a telling piece of the error text.
 */
#include <gtest/gtest.h>

#include "apps/compline/CommandLine.h"

namespace compline {
namespace {

TEST(CommandLine, ReadsEveryFlagOfTheContract) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(
        ParseCommandLine({"--headless", "--scene",      "sandbox", "--seed",       "7",        "--seconds",
                          "10",         "--input",      "in.json", "--record",     "out.json", "--trace",
                          "-",          "--report",     "r.json",  "--screenshot", "a.png",    "--at",
                          "1",          "--screenshot", "b.png",   "--at",         "2.5",      "--viewpoint",
                          "hall",       "--nav-map",    "nav.png", "--data-dir",   "/tmp/d",   "--difficulty",
                          "2",          "--name",       "Ana",     "--autopilot",  "--size",   "2340x1080"},
                         line, error))
        << error;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.scene, "sandbox");
    EXPECT_EQ(line.seed, 7u);
    EXPECT_EQ(line.seconds, 10.0);
    // A lone "-" is taken as the value of --trace, not as a flag of its own.
    EXPECT_EQ(line.trace, "-");
    // An assertion that stops the test, since the lines below index the second entry.
    ASSERT_EQ(line.screenshots.size(), 2u);
    EXPECT_EQ(line.screenshots[1].file, "b.png");
    // Each --at belongs to the --screenshot before it, so b.png gets 2.5 and not the 1 given for
    // a.png. Both numbers are exact in binary, so plain equality holds.
    EXPECT_EQ(line.screenshots[1].at, 2.5);
    EXPECT_EQ(line.difficulty, 2);
    EXPECT_EQ(line.name, "Ana");
    EXPECT_TRUE(line.autopilot);
    EXPECT_EQ(line.width, 2340);
    EXPECT_EQ(line.height, 1080);
}

TEST(CommandLine, RefusesUnknownAndMalformedFlagsNamingThem) {
    // The limits are tried from both sides of what the types hold: 9223372036854775807 still fits
    // a signed 64-bit integer and is refused by range, while one more no longer fits. "nan" has
    // its own case because it compares false with every number, so a check for "0 or less" alone
    // would let it in.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x"}, "--seed takes a whole number"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seconds", "0"}, "--seconds takes a number above 0"},
        {{"--seconds", "nan"}, "--seconds takes a number above 0"},
        {{"--frames", "1.5"}, "--frames takes a whole number"},
        {{"--seconds", "1e308"}, "--seconds takes a number above 0 up to 10000000"},
        {{"--seconds", "10000001"}, "--seconds takes a number above 0 up to 10000000"},
        {{"--frames", "9223372036854775807"}, "--frames takes a whole number from 1 to 600000000"},
        {{"--frames", "9223372036854775808"}, "--frames takes a whole number"},
        {{"--screenshot", "a.png", "--at", "1e300"}, "--at takes a time from 0 to 10000000"},
        {{"--difficulty", "3"}, "--difficulty takes 0, 1 or 2"},
        {{"--screenshot", "a.png"}, "needs --at"},
        {{"--at", "1"}, "--at follows a --screenshot"},
        {{"--seconds", "1", "--frames", "2"}, "not both"},
        {{"--scene", ""}, "--scene needs a name"},
        {{"--size", "1280"}, "--size takes WxH"},
        {{"--size", "1280x"}, "--size takes WxH"},
        {{"--size", "10x720"}, "--size takes WxH"},
    };
    for (const auto& [arguments, fragment] : cases) {
        SCOPED_TRACE(arguments.front());
        // Fresh for each case, so no value or message carries over from the one before.
        CommandLine line;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(arguments, line, error));
        // Searches for a fragment, so the wording around it may change without breaking the case.
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace compline
