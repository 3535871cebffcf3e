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

// Once full, each entry is written over the oldest one's slot; nothing of the old entry remains.
TEST(RecentLog, EntriesWrittenOverOlderOnesKeepOnlyTheirOwnValues) {
    RecentLog<std::vector<int>> log(2);
    const std::vector<int> longOne{1, 2, 3, 4, 5}, shortOne{9};
    log.Add(longOne);
    log.Add(std::vector<int>{7, 7});
    for (int round = 0; round < 3; ++round) {
        log.Add(shortOne);
        log.Add(longOne);
    }
    EXPECT_EQ(log, (std::vector<std::vector<int>>{shortOne, longOne}));
    EXPECT_EQ(log.Total(), 8u);
    std::vector<std::vector<int>> walked(log.begin(), log.end());
    EXPECT_EQ(walked, log.ToVector());
}

// Readied slots are not entries: the log reads as empty, fills them in order and wraps as usual,
// and an entry copied into a readied slot keeps the storage the slot was given.
TEST(RecentLog, ReadiedSlotsStayHiddenUntilFilledAndKeepTheirStorage) {
    RecentLog<std::vector<int>> log(3);
    log.Ready([](std::vector<int>& slot) {
        slot.reserve(8);
        slot.push_back(-1); // never seen: an entry replaces the whole value
    });
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.ToVector(), std::vector<std::vector<int>>{});

    const std::vector<int> first{1};
    log.Add(first);
    EXPECT_EQ(log, (std::vector<std::vector<int>>{{1}}));
    EXPECT_GE(log.front().capacity(), 8u) << "the entry was copied into the readied slot";
    for (int i = 2; i <= 5; ++i)
        log.Add(std::vector<int>{i});
    EXPECT_EQ(log, (std::vector<std::vector<int>>{{3}, {4}, {5}}));
    EXPECT_EQ(log.Total(), 5u);
    EXPECT_EQ(log.back(), std::vector<int>{5});

    log.Clear();
    log.Add(std::vector<int>{6});
    EXPECT_EQ(log, (std::vector<std::vector<int>>{{6}}));
}
