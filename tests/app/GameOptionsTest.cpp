#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::optional<GameOptions> Parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
    std::string error;
    auto options = GameOptions::Parse(args, error);
    if (errorOut) *errorOut = error;
    return options;
}

TEST(GameOptionsTest, EveryFlagIsRead) {
    auto o = Parse({"--mode", "direct", "--seed", "42", "--profile", "/tmp/p.db", "--window", "720x1280",
                    "--fullscreen", "--screenshot", "s.png", "--frames", "600", "--autoplay", "--record",
                    "r.json", "--config-url", "http://127.0.0.1:1/c"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->mode, "direct");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->profilePath, "/tmp/p.db");
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->screenshotPath, "s.png");
    EXPECT_EQ(o->frames, 600);
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->recordPath, "r.json");
    EXPECT_EQ(o->configUrl, "http://127.0.0.1:1/c");
}

TEST(GameOptionsTest, DefaultsWithoutFlags) {
    auto o = Parse({});
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->mode);
    EXPECT_EQ(o->windowWidth, 540);
    EXPECT_EQ(o->windowHeight, 960);
    EXPECT_FALSE(o->autoplay);
}

TEST(GameOptionsTest, BadFlagsSayWhatWasWrong) {
    const struct {
        std::vector<std::string> args;
        const char* errorPart;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--mode", "sideways"}, "bad value 'sideways' for --mode"},
        {{"--mode"}, "--mode needs a value"},
        {{"--seed", "-1"}, "bad value '-1' for --seed"},
        {{"--window", "10x10"}, "bad value '10x10' for --window"},
        {{"--window", "720"}, "bad value '720' for --window"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--record", "a", "--replay", "b"}, "cannot be used together"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.errorPart;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

TEST(GameOptionsTest, SavesGoUnderTheDataHome) {
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(GameOptions::DefaultProfilePath(), "/tmp/xdg-data/discturf/profile.db");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(GameOptions::DefaultProfilePath(), "/home/someone/.local/share/discturf/profile.db");
}

} // namespace
