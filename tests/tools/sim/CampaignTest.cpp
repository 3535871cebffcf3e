// A short campaign of whole matches through the built discturf-sim: a batch in each gameplay
// mode at the lowest, a middle and the highest difficulty, and not one match may break a rule
// of the game (the disc inside the walls, the area counters, the characters' footing, the
// game-state transitions).
#include "SimProcess.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using simtest::CliRun;
using simtest::Sim;

struct CampaignCase {
    const char* name;
    const char* mode;
    const char* difficulty;
    int firstSeed;
};

// Each batch starts with a match in which the disc ends a step touching a wall and the next step
// goes on into it.
const CampaignCase kCampaign[] = {
    {"regularEasiest", "regular", "0", 4308}, {"regularMiddle", "regular", "0.5", 3466},
    {"regularHardest", "regular", "1", 3445}, {"directEasiest", "direct", "0", 2539},
    {"directMiddle", "direct", "0.5", 2219},  {"directHardest", "direct", "1", 1904},
};

void PrintTo(const CampaignCase& c, std::ostream* os) {
    *os << c.name;
}

class SimCampaign : public ::testing::TestWithParam<CampaignCase> {};

TEST_P(SimCampaign, EveryMatchKeepsTheRules) {
    // Small enough for the sanitizer build: a few seconds a batch, matches cut at a minute.
    constexpr int Matches = 10;
    const CampaignCase& c = GetParam();
    const CliRun run =
        Sim("batch --matches " + std::to_string(Matches) + " --seed " + std::to_string(c.firstSeed) +
            " --mode " + c.mode + " --difficulty " + c.difficulty + " --max-seconds 60");
    ASSERT_FALSE(run.out.empty()) << run.err;
    const auto result = nlohmann::json::parse(run.out);
    EXPECT_EQ(result["failures"], nlohmann::json::array()) << result["failures"].dump(2);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(result["matches"], Matches);
    EXPECT_EQ(result["wins"].get<int>() + result["losses"].get<int>() + result["timeouts"].get<int>(),
              Matches);
}

INSTANTIATE_TEST_SUITE_P(ModesAndDifficulties, SimCampaign, ::testing::ValuesIn(kCampaign),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
