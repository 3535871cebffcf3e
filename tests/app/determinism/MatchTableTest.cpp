// Whole matches pinned to fixed results: any change to how a match plays shows up here at once.
// A change that is meant to move matches replaces the table with the one the failure prints.
#include "app/MatchRunner.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using discturf::MatchOptions;
using discturf::MatchResult;
using discturf::MatchRunner;

namespace {

// One row of the table: seed and mode say which match to play, the other fields what came of it.
// The result is a bare pointer, so the text behind it must outlive the row.
struct PinnedMatch {
    std::uint64_t seed;
    bool directMode;
    const char* result;
    // At the limit of 40 seconds the timed-out match has 2400 frames, which is 60 a second.
    long frames;
    std::uint64_t gridHash;
    /// Every frame's state hash folded in order.
    std::uint64_t framesHash;

    bool operator==(const PinnedMatch& o) const {
        // The results are compared as strings, because comparing the pointers would tell apart
        // equal texts stored in different places.
        return seed == o.seed && directMode == o.directMode && std::string(result) == o.result &&
               frames == o.frames && gridHash == o.gridHash && framesHash == o.framesHash;
    }
};

// Short matches: some end, some run out of time, in both modes.
constexpr double MaxSeconds = 40;

// clang-format off
const std::vector<PinnedMatch> kPinned = {
    {1, false, "won", 752, 0x810cb243cbd0b11dull, 0xd4c638997648f82bull},
    {2, false, "won", 1313, 0xa5b180cdf9b64854ull, 0xf80a6b46fd33e6fdull},
    {3, false, "won", 2303, 0xcf1b3668bedc1b81ull, 0xac1bd2ab6d5dc362ull},
    {4, false, "won", 945, 0x21b971a62601e5d1ull, 0x9bb392416cf75caeull},
    {5, false, "won", 1165, 0x8080bfddf2571c5cull, 0xafa12d5a3cc34e82ull},
    {6, false, "won", 758, 0xa9c544bba6ba8885ull, 0xf7b0de01922266a7ull},
    {1, true, "timeout", 2400, 0xa03130eee7896f75ull, 0x40dd97465c3e2140ull},
    {2, true, "won", 911, 0xa0fedc671f014e5cull, 0x1c5fcdf269fa0e40ull},
    {3, true, "won", 1251, 0xa2f7cbb897ce7345ull, 0xd8cf911627a9cc0aull},
    {4, true, "won", 777, 0xebb2e58720b203b8ull, 0x7857f9cffc58e818ull},
    {5, true, "won", 616, 0x33d9cc0055b5fb99ull, 0x9896951f043fc0a4ull},
    {6, true, "won", 267, 0xecd4cdf3c2511ac4ull, 0xaa292d523d4a70b7ull},
};
// clang-format on

PinnedMatch Play(std::uint64_t seed, bool directMode) {
    MatchOptions options;
    options.seed = seed;
    options.directMode = directMode;
    options.maxSeconds = MaxSeconds;
    MatchRunner runner(options, MatchRunner::InputFor(options));
    // The fold starts from a fixed value. Changing it or the multiplier below would change the
    // framesHash of each row, though no match had moved.
    std::uint64_t folded = 0xcbf29ce484222325ull;
    // Must be registered before Run, which fills folded through the reference. Multiplying after
    // each xor makes the order of the frames count, not just the set of hashes.
    runner.CheckFrames([&folded](long, std::uint64_t hash) -> std::optional<std::string> {
        folded = (folded ^ hash) * 0x100000001b3ull;
        return std::nullopt;
    });
    const MatchResult r = runner.Run();
    return {seed, directMode, MatchResult::OutcomeName(r.outcome), r.frames, r.gridHash, folded};
}

// Writes the rows in the form of the table above, ready to paste. Doubled braces print as single
// ones, and the hashes are padded to 16 hex digits.
std::string AsCode(const std::vector<PinnedMatch>& table) {
    std::string code = "const std::vector<PinnedMatch> kPinned = {\n";
    for (const PinnedMatch& m : table)
        code += fmt::format("    {{{}, {}, \"{}\", {}, 0x{:016x}ull, 0x{:016x}ull}},\n", m.seed,
                            m.directMode ? "true" : "false", m.result, m.frames, m.gridHash, m.framesHash);
    return code + "};\n";
}

TEST(MatchTableTest, PinnedSeedsPlayExactlyThePinnedMatches) {
    std::vector<PinnedMatch> played;
    // Rows are compared by index, so this order must be the table's: regular mode with seeds 1 to
    // 6, then direct mode with the same seeds.
    for (bool direct : {false, true})
        for (std::uint64_t seed = 1; seed <= 6; ++seed)
            played.push_back(Play(seed, direct));
    std::string moved;
    // The index is tested first, so a table with fewer rows is not read past its end; the extra
    // matches count as moved. A table with too many rows is caught by the size comparison below.
    for (std::size_t i = 0; i < played.size(); ++i)
        if (i >= kPinned.size() || !(played[i] == kPinned[i]))
            moved += fmt::format(" seed {} {};", played[i].seed, played[i].directMode ? "direct" : "regular");
    EXPECT_TRUE(moved.empty() && played.size() == kPinned.size())
        << "These matches no longer play as pinned:" << moved
        << "\nIf the change is meant to move matches, replace the table in " << __FILE__ << " with:\n"
        << AsCode(played);
}

} // namespace
