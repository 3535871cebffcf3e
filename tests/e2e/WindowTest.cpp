// The game in a real window under a virtual X display (Xvfb, Mesa's software renderer): a match
// played by the simulator's bot is recorded, replayed in the window from a fresh profile with the
// same seed, and screenshots of it are checked pixel by pixel. Before the first throw the floor
// shows the two teams' floor colours split near the middle; after the human's captures more of
// it shows the human's colour.
#include "app/MatchProbe.h"
#include "app/MatchRecorder.h"
#include "app/MatchRunner.h"
#include "game/field/GameField.h"
#include "game/stadium/ColorManager.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string Game = std::string(DISCTURF_BINARY_DIR) + "/tools/discturf/discturf";

std::string TempPath(const std::string& name) {
    return (fs::path(::testing::TempDir()) / (std::to_string(getpid()) + "-" + name)).string();
}

/// Runs a shell command under a fresh virtual display; its exit code.
int UnderXvfb(const std::string& command, const std::string& log) {
    const std::string line = "xvfb-run -a -s '-screen 0 1080x1920x24' " + command + " > '" + log + "' 2>&1";
    const int status = std::system(line.c_str());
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

TEST(WindowTest, TheFloorShowsBothTeamsSplitNearTheMiddleAndMoreHumanColourAfterCaptures) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed, so no X server can be started (./dev installs it)";
    if (UnderXvfb("true", TempPath("xvfb-probe.log")) != 0)
        GTEST_SKIP() << "no X server could be started under xvfb-run: "
                     << ReadText(TempPath("xvfb-probe.log"));
    ASSERT_TRUE(fs::exists(Game)) << "build the game first: " << Game;

    const auto match = RecordAMatchWithACapture();
    ASSERT_TRUE(match) << "no seed gave the bot a capture within half a minute";

    const std::string before = TempPath("e2e-before.png"), after = TempPath("e2e-after.png");
    for (const auto& [png, frame] :
         {std::pair{before, match->beforeThrow}, std::pair{after, match->afterCaptures}}) {
        const std::string log = png + ".log";
        // The GL driver's own allocations would count as leaks of the sanitized game.
        const int code = UnderXvfb("env ASAN_OPTIONS=detect_leaks=0 '" + Game + "' --replay '" + match->path +
                                       "' --screenshot '" + png + "' --frames " + std::to_string(frame + 1),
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

} // namespace
