// The percent-text stand-in keeps what the game asked of it for tools and tests; over a long run
// only the latest requests are kept.
#include "engine/Runtime.h"
#include "ui/PercentTextHandler.h"

#include <gtest/gtest.h>

TEST(RecordedRequests, ALongRunKeepsOnlyTheLatestPercentTextRequests) {
    engine::RuntimeScope rt;
    const std::size_t requests = 3 * engine::RecentLog<int>::DefaultCapacity;
    for (std::size_t i = 0; i < requests; ++i) {
        const float delay = static_cast<float>(i);
        PercentTextHandler::PercentTextAt({delay, 0, 0}, 0.1f, {});
    }
    const auto& texts = PercentTextHandler::Requests();
    EXPECT_EQ(texts.Total(), requests);
    EXPECT_EQ(texts.size(), texts.Capacity());
    EXPECT_EQ(texts.front().position.x, static_cast<float>(requests - texts.Capacity()));
}
