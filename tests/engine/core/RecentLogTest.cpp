#include "engine/RecentLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::RecentLog;

TEST(RecentLog, KeepsTheLatestEntriesInOrderAndCountsThemAll) {
    RecentLog<int> log(3);
    EXPECT_TRUE(log.empty());
    for (int i = 1; i <= 2; ++i)
        log.Add(i);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    for (int i = 3; i <= 7; ++i)
        log.Add(i);
    EXPECT_EQ(log, (std::vector<int>{5, 6, 7})) << "the oldest go first";
    EXPECT_EQ(log.Total(), 7u);
    EXPECT_EQ(log.front(), 5);
    EXPECT_EQ(log.back(), 7);
    EXPECT_EQ(log[1], 6);
    EXPECT_THROW(log.at(3), std::out_of_range);

    log.Clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.Total(), 0u);
}

TEST(RecentLog, ACapacityOfZeroOnlyCounts) {
    RecentLog<std::string> log(0);
    log.Add("a");
    log.Add("b");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.Total(), 2u);
}
