/*
 * Tests the command line parser through the local Parse, which hands a test both the options and
 * the error text. Good input is checked field by field, while a table of bad input checks that no
 * options come back and how the message begins. One test makes a real directory and removes it at
 * its end, and the last one sets environment variables of the test process.
 */
#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using discturf::GameOptions;

namespace {

namespace fs = std::filesystem;

// The local error lets a test leave out errorOut: the parser takes a reference, so it needs a
// string even when nobody reads the message.
std::optional<GameOptions> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
    std::string error;
    auto options = GameOptions::Parse(args, error);
    if (errorOut) *errorOut = error;
    return options;
}

// The process id keeps runs that share a temp directory from using the same names.
std::string TempPath(const std::string& name) {
    return (fs::path(testing::TempDir()) / ("game-options-" + std::to_string(getpid()) + "-" + name))
        .string();
}

TEST(GameOptionsTest, EveryFlagIsRead) {
    // Both output paths lie in a directory that exists, as the parser refuses a path whose
    // directory is missing.
    const std::string shot = TempPath("s.png"), record = TempPath("r.json");
    auto o = Parse({"--mode", "direct", "--seed", "42", "--profile", "/tmp/p.db", "--window", "720x1280",
                    "--fullscreen", "--screenshot", shot, "--frames", "600", "--autoplay", "--record", record,
                    "--config-url", "http://127.0.0.1:1/c"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->mode, "direct");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->profilePath, "/tmp/p.db");
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->screenshotPath, shot);
    EXPECT_EQ(o->frames, 600);
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->recordPath, record);
    EXPECT_EQ(o->configUrl, "http://127.0.0.1:1/c");
    // Checking that the outputs can be written leaves nothing behind.
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_FALSE(fs::exists(record));
}

TEST(GameOptionsTest, ValuesMayFollowAnEqualsSignAndTheLastRepeatCounts) {
    std::string error;
    auto o = Parse({"--seed=18446744073709551615", "--window=64x8192", "--mode=regular", "--frames=3",
                    "--frames", "2147483647", "--config-url=http://127.0.0.1:1/c?a=b"},
                   &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 18446744073709551615u);
    EXPECT_EQ(o->windowWidth, 64);
    EXPECT_EQ(o->windowHeight, 8192);
    // --frames is given twice, first as 3 and then as the largest 32-bit signed value, in the two
    // spellings; the later one stands.
    EXPECT_EQ(o->frames, 2147483647);
    // Only the first equals sign splits the flag from its value, so the one in the query stays
    // part of the address.
    EXPECT_EQ(o->configUrl, "http://127.0.0.1:1/c?a=b");
}

TEST(GameOptionsTest, DefaultsWithoutFlags) {
    auto o = Parse({});
    ASSERT_TRUE(o);
    // mode and seed have no built-in value: both test as false until a flag sets them.
    EXPECT_FALSE(o->mode);
    EXPECT_FALSE(o->seed);
    EXPECT_EQ(o->windowWidth, 540);
    EXPECT_EQ(o->windowHeight, 960);
    EXPECT_FALSE(o->autoplay);
}

TEST(GameOptionsTest, HelpWinsOverBadValues) {
    // The seed is bad on its own, as the table of bad flags shows for '7e3', yet --help still
    // yields options to act on.
    auto o = Parse({"--seed", "many", "--help"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->help);
    o = Parse({"--version"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->version);
}

TEST(GameOptionsTest, BadFlagsSayWhatWasWrongAndTheRealLimits) {
    const std::string missingDir = TempPath("no-such-dir");
    const std::string dir = TempPath("a-dir");
    // Has to exist, so that the --record case is refused for being a directory and not for another
    // reason.
    fs::create_directories(dir);
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--mode", "sideways"}, "--mode: expected regular or direct, not 'sideways'"},
        {{"--mode"}, "--mode needs a value (regular or direct)"},
        {{"--mode="}, "--mode needs a value (regular or direct)"},
        {{"--seed", "-1"}, "--seed: -1 is out of range (0 to 18446744073709551615)"},
        {{"--seed", "18446744073709551616"},
         "--seed: 18446744073709551616 is out of range (0 to 18446744073709551615)"},
        {{"--seed", "7e3"}, "--seed: expected a whole number from 0 to 18446744073709551615, not '7e3'"},
        {{"--frames", "2147483648"}, "--frames: 2147483648 is out of range (1 to 2147483647)"},
        {{"--frames=0"}, "--frames: 0 is out of range (1 to 2147483647)"},
        {{"--window", "10x10"}, "--window: width 10 is out of range (64 to 8192)"},
        {{"--window", "100000x100000"}, "--window: width 100000 is out of range (64 to 8192)"},
        {{"--window", "720x99999999999999999999"},
         "--window: height 99999999999999999999 is out of range (64 to 8192)"},
        {{"--window", "720"}, "--window: expected WIDTHxHEIGHT, each from 64 to 8192, not '720'"},
        {{"--window", "720x"}, "--window: expected WIDTHxHEIGHT, each from 64 to 8192, not '720x'"},
        {{"--profile", ""}, "--profile: expected a file path, not an empty text"},
        {{"--replay", "m.json", "--mode", "direct"},
         "--mode cannot be used with --replay: the recording holds the mode it was played in"},
        {{"--seed", "3", "--replay", "m.json"},
         "--seed cannot be used with --replay: the recording holds the seed it was played with"},
        {{"--replay", "m.json", "--autoplay"}, "--autoplay cannot be used with --replay"},
        {{"--replay", "m.json", "--profile", "p.db"}, "--profile cannot be used with --replay"},
        {{"--record", TempPath("r.json"), "--replay", "m.json"}, "--record cannot be used with --replay"},
        {{"--screenshot", missingDir + "/s.png"},
         "--screenshot: cannot write '" + missingDir + "/s.png': the directory '" + missingDir +
             "' does not exist"},
        {{"--record=" + dir}, "--record: cannot write '" + dir + "': it is a directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.error;
        // Compares only as much of the message as the case holds, so more text may follow it; a
        // shorter message still fails, as substr then returns less.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
    fs::remove_all(dir);
}

TEST(GameOptionsTest, SavesGoUnderTheDataHome) {
    // The 1 lets setenv replace a value inherited from the environment, which would otherwise
    // decide the result.
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(GameOptions::DefaultProfilePath(), "/tmp/xdg-data/discturf/profile.db");
    // The path falls back to .local/share under HOME only without XDG_DATA_HOME, so the variable
    // must be gone before the second check.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(GameOptions::DefaultProfilePath(), "/home/someone/.local/share/discturf/profile.db");
}

} // namespace
