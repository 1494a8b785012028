/*
 * Checks how parseOptions turns a list of arguments, without the program name, into options or a
 * one-line error. The tests cover the defaults, the accepted forms and a table of refusals. No
 * game is started, but the --script cases depend on what exists in the file system.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

using app::parseOptions;

TEST(Options, DefaultsFollowTheCommandLineContract) {
    auto p = parseOptions({});
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.options.video, app::Video::Window);
    EXPECT_FALSE(p.options.fast);
    EXPECT_DOUBLE_EQ(p.options.dt, 1.0 / 60.0);
    // These stay unset when not given, so a caller can tell a missing value from a zero.
    EXPECT_FALSE(p.options.seconds || p.options.frames || p.options.seed || p.options.script);
}

TEST(Options, ReadsEveryFlag) {
    // Mixes the two spellings, "--dt=0.02" and "--seed 42". The step is accepted here only because
    // --fast is present too.
    auto p = parseOptions({"--video", "none", "--fast", "--frames", "120", "--dt=0.02", "--seed", "42",
                           "--data-dir", "/tmp/d", "--autopilot", "--script", "-", "--screenshot", "s.png",
                           "--dump-state", "-"});
    ASSERT_TRUE(p.ok()) << p.error;
    const auto& o = p.options;
    EXPECT_EQ(o.video, app::Video::None);
    EXPECT_TRUE(o.fast);
    EXPECT_EQ(*o.frames, 120);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(*o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(*o.script, "-");
    EXPECT_EQ(*o.screenshot, "s.png");
    EXPECT_EQ(*o.dumpState, "-");
    // Parsed on its own, since --seconds and --frames exclude each other.
    EXPECT_DOUBLE_EQ(*parseOptions({"--seconds", "2.5"}).options.seconds, 2.5);
    EXPECT_EQ(parseOptions({"--video=offscreen"}).options.video, app::Video::Offscreen);
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
    const auto sized = parseOptions({"--size", "2400x1080"});
    ASSERT_TRUE(sized.ok()) << sized.error;
    EXPECT_EQ(sized.options.width, 2400);
    EXPECT_EQ(sized.options.height, 1080);
    EXPECT_EQ(parseOptions({}).options.width, 1280);
    EXPECT_EQ(parseOptions({}).options.height, 720);
    // Any stream that can be read is a script.
    EXPECT_TRUE(parseOptions({"--script", "/dev/stdin"}).ok());
}

TEST(Options, RejectsBadArgumentsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        // A fragment the error must contain, not its whole text.
        std::string reason;
    };
    // Several cases differ by one detail. "--dt 0" must be refused for its range even though
    // --fast is missing as well, while "--dt 0.02" is a good value refused only for the missing
    // --fast. The long seed has 23 digits, more than 64 bits can hold, and must be refused, not
    // wrapped or cut. "1280X720" shows that the separator is a small x.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"extra"}, "unknown argument 'extra'"},
        {{"--video"}, "--video needs a value"},
        {{"--video", "tv"}, "--video must be window, offscreen or none"},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "ten"}, "--frames must be a whole number"},
        {{"--frames", "-3"}, "--frames must be a whole number"},
        {{"--frames", "1.5"}, "--frames must be a whole number"},
        {{"--seconds", "nan"}, "--seconds must be"},
        {{"--seconds", "-1"}, "--seconds must be"},
        {{"--seconds", "1", "--frames", "2"}, "cannot be used together"},
        {{"--dt", "0"}, "--dt must be"},
        {{"--dt", "abc"}, "--dt must be"},
        {{"--seed", "-4"}, "--seed must be"},
        {{"--seed", "99999999999999999999999"}, "--seed must be"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--script", "/nonexistent/script.jsonl"}, "does not exist"},
        {{"--fast=yes"}, "--fast takes no value"},
        {{"--dt", "0.02"}, "use it with --fast"},
        {{"--video", "none", "--dt=0.5", "--frames", "3"}, "use it with --fast"},
        {{"--script", "/tmp"}, "is a folder, not a file"},
        {{"--size"}, "--size needs"},
        {{"--size", "2400"}, "--size must be WIDTHxHEIGHT"},
        {{"--size", "2400x"}, "--size must be"},
        {{"--size", "0x720"}, "--size must be"},
        {{"--size", "-1280x720"}, "--size must be"},
        {{"--size", "1280x720x3"}, "--size must be"},
        {{"--size", "99999x720"}, "--size must be"},
        {{"--size", "1280X720"}, "--size must be"},
    };
    for (const auto& c : cases) {
        auto p = parseOptions(c.args);
        EXPECT_FALSE(p.ok()) << c.args[0];
        EXPECT_NE(p.error.find(c.reason), std::string::npos) << p.error;
        // The binary's test expects exactly one newline on stderr for a bad argument, so the
        // reason itself must not contain one.
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << "one line: " << p.error;
    }
}
