// The popup and percent-text stand-ins keep what the game asked of them for tools and tests; over
// a long run only the latest requests are kept.
#include "engine/Runtime.h"
#include "ui/PercentTextHandler.h"
#include "ui/PopupGiftRoom.h"
#include "ui/PopupManager.h"

#include <gtest/gtest.h>

TEST(RecordedRequests, ALongRunKeepsOnlyTheLatestPopupAndPercentTextRequests) {
    engine::RuntimeScope rt;
    const std::size_t requests = 3 * engine::RecentLog<int>::DefaultCapacity;
    for (std::size_t i = 0; i < requests; ++i) {
        const float delay = static_cast<float>(i);
        VeskGames::PopupManager::Show<PopupGiftRoom>(delay, false);
        PercentTextHandler::PercentTextAt({delay, 0, 0}, 0.1f, {});
    }
    const auto& popups = VeskGames::PopupManager::Requests();
    EXPECT_EQ(popups.Total(), requests);
    EXPECT_EQ(popups.size(), popups.Capacity());
    EXPECT_EQ(popups.back().typeName, "PopupGiftRoom");
    EXPECT_EQ(popups.back().delay, static_cast<float>(requests - 1));

    const auto& texts = PercentTextHandler::Requests();
    EXPECT_EQ(texts.Total(), requests);
    EXPECT_EQ(texts.size(), texts.Capacity());
    EXPECT_EQ(texts.front().position.x, static_cast<float>(requests - texts.Capacity()));
}
