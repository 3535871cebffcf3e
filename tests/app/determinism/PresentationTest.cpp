// What is only shown never moves a match: the same seed with the presentation disturbed (its
// random stream reseeded every frame, no splats at all, nothing following the match's events)
// plays frame by frame the same match.
#include "app/MatchProbe.h"
#include "app/MatchRunner.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "game/field/GameField.h"
#include "game/stadium/MatchEffects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using discturf::MatchOptions;
using discturf::MatchProbe;
using discturf::MatchResult;
using discturf::MatchRunner;

namespace {

struct Played {
    std::vector<std::uint64_t> frameHashes;
    std::string result;
};

/// Plays a match; after every frame (its hash taken) disturb(frame) may change what follows.
Played Play(const MatchOptions& options, const std::function<void(long)>& disturb) {
    Played played;
    MatchRunner runner(options, MatchRunner::InputFor(options));
    runner.CheckFrames([&](long frame, std::uint64_t hash) -> std::optional<std::string> {
        played.frameHashes.push_back(hash);
        disturb(frame);
        return std::nullopt;
    });
    played.result = MatchResult::OutcomeName(runner.Run().outcome);
    return played;
}

void ReseedPresentation(long frame) {
    engine::Random::Presentation().Seed(static_cast<std::uint64_t>(frame) * 7919u + 13u);
}

void NoSplats(long frame) {
    ReseedPresentation(frame);
    if (GameField* field = MatchProbe::Field()) field->splatHandler = nullptr;
}

/// No wall shakes, flashes, floating shares or pulses.
void NoEffects(long frame) {
    ReseedPresentation(frame);
    if (auto* effects = engine::SceneManager::FindObjectOfType<MatchEffects>())
        engine::Object::DestroyImmediate(effects);
}

/// The first frame whose hash differs, or -1.
long FirstDifference(const Played& a, const Played& b) {
    const std::size_t n = std::min(a.frameHashes.size(), b.frameHashes.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a.frameHashes[i] != b.frameHashes[i]) return static_cast<long>(i);
    return a.frameHashes.size() == b.frameHashes.size() ? -1 : static_cast<long>(n);
}

TEST(PresentationTest, DisturbingWhatIsOnlyShownLeavesEveryFrameOfTheMatchAsItWas) {
    struct Disturbance {
        const char* name;
        void (*apply)(long);
    };
    for (bool direct : {false, true})
        // Level 4 is a bonus level: outfits, the chest and the bonus walls draw their looks too.
        for (int level : {1, 4}) {
            MatchOptions options;
            options.seed = 5;
            options.directMode = direct;
            options.level = level;
            options.maxSeconds = 30;
            const Played plain = Play(options, [](long) {});
            ASSERT_GT(plain.frameHashes.size(), 300u);
            for (const Disturbance& d :
                 {Disturbance{"reseeded presentation", ReseedPresentation},
                  Disturbance{"no splats", NoSplats}, Disturbance{"no effects", NoEffects}}) {
                const Played disturbed = Play(options, d.apply);
                EXPECT_EQ(FirstDifference(plain, disturbed), -1)
                    << d.name << ", " << MatchOptions::ModeName(direct) << " mode, level " << level;
                EXPECT_EQ(disturbed.result, plain.result);
            }
        }
}

} // namespace
