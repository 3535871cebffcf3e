// The game in a real window under a virtual X display (Xvfb, Mesa's software renderer): a match
// played by the simulator's bot is recorded, replayed in the window from a fresh profile with the
// same seed, and screenshots of it are checked pixel by pixel. Before the first throw the floor
// shows the two teams' floor colours split near the middle; after the human's captures more of
// it shows the human's colour. The window's replay ends with its match and fails where the
// simulator's fails; its recording keeps to real time and replays in the simulator; the first
// frames, before the game scene exists, say that the game is loading.
#include "app/MatchProbe.h"
#include "app/MatchRecorder.h"
#include "app/MatchRunner.h"
#include "app/SimCommands.h"
#include "game/field/GameField.h"
#include "game/stadium/ColorManager.h"

#include "platform/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

using discturf::MatchOptions;
using discturf::MatchProbe;
using discturf::MatchRecorder;
using discturf::MatchRecording;
using discturf::MatchRunner;
using discturf::SimCommands;

namespace {

namespace fs = std::filesystem;

const std::string Game = std::string(DISCTURF_BINARY_DIR) + "/tools/discturf/discturf";

std::string TempPath(const std::string& name) {
    return (fs::path(::testing::TempDir()) / (std::to_string(getpid()) + "-" + name)).string();
}

/// The test process's own virtual display. Xvfb picks a free display number itself, so tests
/// that run side by side never race for one, and the game's exit code is never mixed up with a
/// wrapper's clean-up.
platformtest::VirtualDisplay& Display() {
    static platformtest::VirtualDisplay display;
    return display;
}

/// Runs a shell command on the virtual display; its exit code.
int UnderXvfb(const std::string& command, const std::string& log) {
    if (!Display().error().empty()) return -1;
    const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A match recorded by the bot, with the frames worth a look and the teams' floor colours.
struct RecordedMatch {
    std::string path;
    long beforeThrow = -1; // a frame of play after the camera's blend, before any paint
    long afterCaptures = -1;
    float shareBefore = 0, shareAfter = 0;
    engine::Color human, ai;
};

// Looks for a seed whose match gives the human a clearly bigger share within half a minute, and
// picks a frame after the capture's half-second flash while the level still goes on.
std::optional<RecordedMatch> RecordAMatchWithACapture() {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        MatchOptions options;
        options.seed = seed;
        options.maxSeconds = 30;
        MatchRecording recording;
        RecordedMatch match;
        std::vector<float> shares;
        std::vector<bool> playing;
        long play = -1;
        MatchRunner runner(options, MatchRunner::InputFor(options));
        runner.RecordInto(&recording);
        runner.CheckFrames([&](long frame, std::uint64_t) -> std::optional<std::string> {
            GameField* field = MatchProbe::Field();
            shares.push_back(field ? field->playerAreaRate() : 0.0f);
            playing.push_back(MatchProbe::State() == GameStates::Gameplay);
            if (play < 0 && MatchProbe::State() == GameStates::Gameplay) {
                play = frame;
                match.human = ColorManager::GetHumanPlayerColor().FloorColor;
                match.ai = ColorManager::GetAIPlayerColor().FloorColor;
            }
            return std::nullopt;
        });
        runner.Run();
        if (play < 0) continue;
        match.beforeThrow = play + 45;
        match.shareBefore = shares[static_cast<std::size_t>(match.beforeThrow)];
        constexpr std::size_t FlashFrames = 40;
        for (std::size_t f = static_cast<std::size_t>(match.beforeThrow); f + FlashFrames < shares.size();
             ++f)
            if (shares[f] > match.shareBefore + 0.05f &&
                shares[f + FlashFrames] > match.shareBefore + 0.05f && playing[f + FlashFrames]) {
                match.afterCaptures = static_cast<long>(f + FlashFrames);
                match.shareAfter = shares[f + FlashFrames];
                break;
            }
        if (match.afterCaptures < 0) continue;
        match.path = TempPath("e2e-recording.json");
        std::string error;
        if (!MatchRecorder::Save(recording, match.path, error)) return std::nullopt;
        return match;
    }
    return std::nullopt;
}

/// How many pixels show each team's floor colour, and where the two parts meet.
struct FloorPicture {
    long human = 0, ai = 0;
    /// The image row that best separates human pixels below from AI pixels above, as a share of
    /// the floor's height on screen (0 at its top), and how many pixels lie on their side.
    float splitAt = 0, separated = 0;

    float HumanShare() const { return human + ai > 0 ? static_cast<float>(human) / (human + ai) : 0; }
};

bool Matches(const unsigned char* p, engine::Color c) {
    auto near = [](unsigned char v, float f) {
        return std::abs(static_cast<int>(v) - std::lround(f * 255)) <= 8;
    };
    return near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b);
}

std::optional<FloorPicture> Look(const std::string& png, engine::Color human, engine::Color ai) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    if (!pixels) return std::nullopt;
    std::vector<long> humanRows(static_cast<std::size_t>(h)), aiRows(static_cast<std::size_t>(h));
    FloorPicture picture;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + 3 * (static_cast<std::size_t>(y) * w + x);
            if (Matches(p, human)) ++humanRows[static_cast<std::size_t>(y)], ++picture.human;
            if (Matches(p, ai)) ++aiRows[static_cast<std::size_t>(y)], ++picture.ai;
        }
    stbi_image_free(pixels);
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        if (humanRows[static_cast<std::size_t>(y)] + aiRows[static_cast<std::size_t>(y)] > w / 10) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (bottom <= top) return picture;
    // Pixels on their side of row r: AI above it, human from it down.
    long aiAbove = 0, humanBelow = picture.human, best = -1;
    int bestRow = top;
    for (int r = top; r <= bottom; ++r) {
        if (aiAbove + humanBelow > best) best = aiAbove + humanBelow, bestRow = r;
        aiAbove += aiRows[static_cast<std::size_t>(r)];
        humanBelow -= humanRows[static_cast<std::size_t>(r)];
    }
    picture.splitAt = static_cast<float>(bestRow - top) / static_cast<float>(bottom - top);
    picture.separated = static_cast<float>(best) / static_cast<float>(picture.human + picture.ai);
    return picture;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Display().error().empty()) GTEST_SKIP() << "no X server could be started: " << Display().error();
        ASSERT_TRUE(fs::exists(Game)) << "build the game first: " << Game;
    }

    /// Runs the game with flags (for at most two minutes); its exit code, its output in log.
    static int Play(const std::string& flags, const std::string& log) {
        // The GL driver's own allocations would count as leaks of the sanitized game.
        return UnderXvfb("env ASAN_OPTIONS=detect_leaks=0 timeout 120 '" + Game + "' " + flags, log);
    }
};

TEST_F(WindowTest, TheFloorShowsBothTeamsSplitNearTheMiddleAndMoreHumanColourAfterCaptures) {
    const auto match = RecordAMatchWithACapture();
    ASSERT_TRUE(match) << "no seed gave the bot a capture within half a minute";

    const std::string before = TempPath("e2e-before.png"), after = TempPath("e2e-after.png");
    for (const auto& [png, frame] :
         {std::pair{before, match->beforeThrow}, std::pair{after, match->afterCaptures}}) {
        const std::string log = png + ".log";
        const int code = Play("--replay '" + match->path + "' --screenshot '" + png + "' --frames " +
                                  std::to_string(frame + 1),
                              log);
        ASSERT_EQ(code, 0) << ReadText(log);
        EXPECT_EQ(ReadText(log).find("differs from the recorded"), std::string::npos)
            << "the replay left the match: " << ReadText(log);
    }

    const auto first = Look(before, match->human, match->ai);
    ASSERT_TRUE(first) << "cannot read " << before;
    EXPECT_GT(first->human, 20000) << "the human's half of the floor is on screen";
    EXPECT_GT(first->ai, 20000) << "the AI's half of the floor is on screen";
    EXPECT_NEAR(first->HumanShare(), 0.5f, 0.12f);
    EXPECT_NEAR(first->splitAt, 0.5f, 0.15f) << "the two colours meet near the middle of the floor";
    EXPECT_GT(first->separated, 0.95f) << "the human's colour lies below the line, the AI's above it";

    const auto second = Look(after, match->human, match->ai);
    ASSERT_TRUE(second) << "cannot read " << after;
    EXPECT_GT(second->HumanShare(), first->HumanShare() + 0.03f)
        << "the field's share went from " << match->shareBefore << " to " << match->shareAfter;
}

// A short match of the simulator's, replayed in the window as recorded and after edits the
// simulator's replay rejects: the window stops by itself and judges as the simulator does.
TEST_F(WindowTest, TheReplayEndsWithItsMatchAndFailsAtTheFirstDifferenceAsTheSimulatorsDoes) {
    const std::string path = TempPath("e2e-short-recording.json");
    std::ostringstream out, err;
    ASSERT_EQ(SimCommands::Match({"--seed", "3", "--max-seconds", "3", "--record", path}, out, err), 0)
        << err.str();
    std::string error;
    const auto original = MatchRecorder::Load(path, error);
    ASSERT_TRUE(original) << error;
    struct Case {
        const char* name;
        std::function<void(MatchRecording&)> edit;
        int code;
        std::string says;
    };
    const std::size_t half = original->frames.size() / 2;
    const std::vector<Case> cases{
        {"as recorded", [](MatchRecording&) {}, 0, "frames match the recording and it ended timeout"},
        {"cut short", [half](MatchRecording& r) { r.frames.resize(half); }, 1,
         "frame " + std::to_string(half) + ": the replay runs on after the recording's"},
        {"no frames", [](MatchRecording& r) { r.frames.clear(); }, 1, "frame 0: the replay runs on"},
        {"another result", [](MatchRecording& r) { r.result = "won"; }, 1,
         "the replay ended timeout but the recording won"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchRecording edited = *original;
        c.edit(edited);
        const std::string editedPath = TempPath("e2e-edited-recording.json");
        ASSERT_TRUE(MatchRecorder::Save(edited, editedPath, error)) << error;
        const std::string log = editedPath + ".log";
        EXPECT_EQ(Play("--replay '" + editedPath + "'", log), c.code) << ReadText(log);
        EXPECT_NE(ReadText(log).find(c.says), std::string::npos) << ReadText(log);
    }
}

// No vsync under Xvfb: frames come far faster than 60 a second, yet the game keeps to the clock.
// 700 x 1244 is no power-of-two fraction of the simulator's screen.
TEST_F(WindowTest, ARecordingKeepsToRealTimeAndReplaysInTheSimulatorOnAnyWindowSize) {
    const std::string path = TempPath("e2e-window-recording.json");
    const std::string log = path + ".log";
    const auto begin = std::chrono::steady_clock::now();
    // SDL turns the interrupt into a request to close the window, which saves the recording.
    UnderXvfb("env ASAN_OPTIONS=detect_leaks=0 timeout -s INT 6 '" + Game +
                  "' --autoplay --seed 2 --window 700x1244 --record '" + path + "'",
              log);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::string error;
    const auto recording = MatchRecorder::Load(path, error);
    ASSERT_TRUE(recording) << error << "\n" << ReadText(log);
    const double gameSeconds = static_cast<double>(recording->frames.size()) / 60.0;
    EXPECT_GT(gameSeconds, 0.5) << ReadText(log);
    EXPECT_LE(gameSeconds, wall) << "game time ran ahead of the " << wall << " s the window was open";
    std::ostringstream out, err;
    EXPECT_EQ(SimCommands::Replay({path}, out, err), 0) << err.str();
}

TEST_F(WindowTest, TheFirstFrameSaysLoadingInTheMiddleOfTheWindow) {
    const std::string png = TempPath("e2e-loading.png");
    const std::string log = png + ".log";
    ASSERT_EQ(Play("--autoplay --screenshot '" + png + "' --frames 1", log), 0) << ReadText(log);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_TRUE(pixels) << "cannot read " << png;
    long white = 0, whiteOffCentre = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + 3 * (static_cast<std::size_t>(y) * w + x);
            if (p[0] < 230 || p[1] < 230 || p[2] < 230) continue;
            ++white;
            if (std::abs(y - h / 2) > h / 10 || std::abs(x - w / 2) > w / 3) ++whiteOffCentre;
        }
    stbi_image_free(pixels);
    EXPECT_GT(white, 300) << "a line of white text";
    EXPECT_EQ(whiteOffCentre, 0) << "and nothing else";
}

} // namespace

/// A widget's rectangle as `dump` prints it: pixels, origin bottom left.
struct DumpedRect {
    float x = 0, y = 0, w = 0, h = 0;
};

std::optional<DumpedRect> RectIn(const std::string& output, const std::string& path) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(path + " ", 0) != 0) continue;
        std::istringstream fields(line.substr(path.size()));
        std::string kind;
        DumpedRect r;
        if (fields >> kind >> r.x >> r.y >> r.w >> r.h) return r;
    }
    return std::nullopt;
}

/// A picture with its pixels, read once.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;

    static std::optional<Picture> Load(const std::string& png) {
        Picture p;
        int channels = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &p.w, &p.h, &channels, 3);
        if (!pixels) return std::nullopt;
        p.rgb.assign(pixels, pixels + 3 * static_cast<std::size_t>(p.w) * p.h);
        stbi_image_free(pixels);
        return p;
    }
    /// The pixel at a point of the game's screen (1080 x 1920, origin bottom left, as the UI
    /// places things), which the picture shows stretched over the window.
    const unsigned char* At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x * static_cast<float>(w) / 1080), 0, w - 1);
        const int py = std::clamp(h - 1 - static_cast<int>(y * static_cast<float>(h) / 1920), 0, h - 1);
        return rgb.data() + 3 * (static_cast<std::size_t>(py) * w + px);
    }
};

engine::Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// The screens as a player sees them in the window, walked by widget name through a script: the
// main menu, the settings dialog, the HUD in the middle of a match, the level-completed screen.
TEST_F(WindowTest, EveryScreenShowsItsButtonsAndTheHudBarSplitsAsTheShare) {
    const std::string dir = TempPath("screens");
    fs::create_directories(dir);
    const std::string script = dir + "/tour.txt";
    // The match comes first and starts as the console's loop test starts it, so it is the same
    // match (won); pictures are taken without running frames.
    std::ofstream(script) << "until MainMenu\n"
                             "shot "
                          << dir << "/menu.png\n"
                          << "dump\n"
                             "tap MainMenu/PlayButton\n"
                             "until Gameplay 5\n"
                             "bot on\n"
                             "wait 8\n"
                             "shot "
                          << dir << "/hud.png\n"
                          << "text InGame/AreaPercentText\n"
                             "dump\n"
                             "until LevelCompleted 200\n"
                             "wait 1\n"
                             "shot "
                          << dir << "/completed.png\n"
                          << "dump\n"
                             "tap LevelCompleted/ContinueButton\n"
                             "until MainMenu 10\n"
                             "tap MainMenu/SettingsButton\n"
                             "wait 0.6\n"
                             "shot "
                          << dir << "/settings.png\n"
                          << "dump\n";
    const std::string log = dir + "/log.txt";
    ASSERT_EQ(Play("--seed 7 --script " + Quote(script), log), 0) << ReadText(log);
    const std::string out = ReadText(log);
    const std::vector<std::string> dumps = [&] {
        std::vector<std::string> parts;
        std::size_t at = 0;
        while ((at = out.find("\ndump ", at)) != std::string::npos)
            parts.push_back(out.substr(++at));
        return parts;
    }();
    ASSERT_EQ(dumps.size(), 4u) << out;
    const engine::Color green = Hex(0x3DDC84), white = Hex(0xFFFFFF);

    auto faceColourIs = [&](const std::string& png, const std::string& dump, const std::string& face,
                            engine::Color colour) {
        const std::optional<Picture> picture = Picture::Load(png);
        const std::optional<DumpedRect> r = RectIn(dump, face);
        ASSERT_TRUE(picture && r) << face << "\n" << dump;
        // A point inside the face, clear of its label in the middle.
        EXPECT_TRUE(Matches(picture->At(r->x + 0.1f * r->w, r->y + 0.5f * r->h), colour))
            << png << " " << face;
    };
    faceColourIs(dir + "/menu.png", dumps[0], "MainMenu/PlayButton/Face", green);
    faceColourIs(dir + "/completed.png", dumps[2], "LevelCompleted/ContinueButton/Face", green);
    faceColourIs(dir + "/settings.png", dumps[3], "PopupSettings/Content/Panel", white);

    // The HUD bar: the human's colour fills the share of its width, the AI's the rest.
    std::smatch shown;
    ASSERT_TRUE(std::regex_search(out, shown, std::regex("text InGame/AreaPercentText \"(\\d+)%\""))) << out;
    const float share = std::stof(shown[1]) / 100;
    const std::optional<Picture> hud = Picture::Load(dir + "/hud.png");
    const std::optional<DumpedRect> bar = RectIn(dumps[1], "InGame/AreaBar/EnemyBar");
    ASSERT_TRUE(hud && bar) << dumps[1];
    const float row = bar->y + 0.5f * bar->h;
    const unsigned char* left = hud->At(bar->x + 4, row);
    const unsigned char* right = hud->At(bar->x + bar->w - 5, row);
    auto distance = [](const unsigned char* a, const unsigned char* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    ASSERT_GT(distance(left, right), 60) << "two team colours at the bar's ends";
    long human = 0, ai = 0;
    for (float x = bar->x + 4; x < bar->x + bar->w - 4; x += 2) {
        const unsigned char* p = hud->At(x, row);
        if (distance(p, left) < 30)
            ++human;
        else if (distance(p, right) < 30)
            ++ai;
    }
    ASSERT_GT(human + ai, 0);
    EXPECT_NEAR(static_cast<float>(human) / static_cast<float>(human + ai), share, 0.05f)
        << "the bar's human part follows the share shown";
}

TEST_F(WindowTest, TheGameOverScreenOffersRetryAndSkip) {
    const std::string dir = TempPath("gameover");
    fs::create_directories(dir);
    const std::string script = dir + "/lose.txt";
    std::ofstream(script) << "until MainMenu\n"
                             "tap MainMenu/PlayButton\n"
                             "until Gameplay 5\n"
                             "bot on\n"
                             "until GameOver 200\n"
                             "wait 1\n"
                             "shot "
                          << dir << "/gameover.png\n"
                          << "dump\n";
    const std::string log = dir + "/log.txt";
    ASSERT_EQ(Play("--seed 21 --script " + Quote(script), log), 0) << ReadText(log);
    const std::string out = ReadText(log);
    const std::optional<Picture> picture = Picture::Load(dir + "/gameover.png");
    const std::optional<DumpedRect> retry = RectIn(out, "GameOver/RetryButton/Face");
    const std::optional<DumpedRect> skip = RectIn(out, "GameOver/SkipButton/Face");
    ASSERT_TRUE(picture && retry && skip) << out;
    EXPECT_TRUE(Matches(picture->At(retry->x + 0.5f * retry->w, retry->y + 0.9f * retry->h), Hex(0x3DDC84)))
        << "retry is the primary button";
    EXPECT_TRUE(Matches(picture->At(skip->x + 0.5f * skip->w, skip->y + 0.9f * skip->h), Hex(0xFFFFFF)))
        << "skip is a secondary, white button";
}
