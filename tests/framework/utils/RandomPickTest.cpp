/*
 * Tests random selection and shuffling against a seeded generator, so even the statistical checks
 * give the same result on each run. Weighted picks draw an integer from 0 through the sum of the
 * weights, both ends included, which gives the first element one extra chance. Filtered and
 * distinct picks are checked for what they return when nothing matches or the list is empty. The
 * generator is shared state, and each draw moves it on.
 */
#include "framework/utils/VeskExtensionMethods.h"

#include "engine/Random.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <numeric>

using VeskGames::VeskExtensionMethods;

// The runtime member is built with the fixture, before SetUp seeds the generator, and lasts until
// the test is over. Adding or reordering draws inside a test changes the sequence that its later
// checks see.
class RandomPick : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(1234); }
    engine::RuntimeScope runtime;
};

TEST_F(RandomPick, PriorityIndexDrawsFromZeroThroughTheSum) {
    // r is drawn from 0..6: {0,1} -> 0, {2,3} -> 1, {4,5,6} -> 2.
    std::vector<int> weights{1, 2, 3};
    std::vector<int> counts(3, 0);
    // Seven equally likely draws give expected counts of 20000, 20000 and 30000, with a tolerance
    // of 700.
    constexpr int draws = 70000;
    for (int i = 0; i < draws; ++i)
        ++counts[VeskExtensionMethods::GetPriorityRandomIndex(weights)];
    EXPECT_NEAR(counts[0], draws * 2 / 7, draws / 100);
    EXPECT_NEAR(counts[1], draws * 2 / 7, draws / 100);
    EXPECT_NEAR(counts[2], draws * 3 / 7, draws / 100);
}

TEST_F(RandomPick, PriorityIndexGivesADrawOfZeroToTheFirstElement) {
    // Zero weights in front are picked only by a draw of 0, and only the first one.
    std::map<int, int> counts;
    // The draw is one of 0 to 5, so 0 comes up about 6000 / 6 = 1000 times and goes to index 0.
    // Index 1 adds no weight and can't be reached.
    for (int i = 0; i < 6000; ++i)
        ++counts[VeskExtensionMethods::GetPriorityRandomIndex({0, 0, 5})];
    // count() is used because operator[] would insert the missing key.
    EXPECT_EQ(counts.count(1), 0u);
    EXPECT_NEAR(counts[0], 1000, 150);
    EXPECT_EQ(counts[0] + counts[2], 6000);

    // With a sum of 0 the only possible draw is 0, so the first index is returned even though its
    // weight is zero. An empty list gives -1.
    EXPECT_EQ(VeskExtensionMethods::GetPriorityRandomIndex({0, 0}), 0);
    EXPECT_EQ(VeskExtensionMethods::GetPriorityRandomIndex({}), -1);
}

TEST_F(RandomPick, ShuffleIsAnUnbiasedPermutation) {
    std::vector<int> big(50);
    std::iota(big.begin(), big.end(), 0);
    std::vector<int> shuffled = big;
    VeskExtensionMethods::Shuffle(shuffled);
    EXPECT_NE(shuffled, big);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), big.begin()));

    // Every order of three elements comes out about equally often (leaving elements in place included).
    std::map<std::vector<int>, int> orders;
    // Each round starts from the same order, so the six results should appear about 1000 times
    // each. A shuffle that had to move each element would reach only two of them.
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> three{0, 1, 2};
        VeskExtensionMethods::Shuffle(three);
        ++orders[three];
    }
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders)
        EXPECT_NEAR(count, 1000, 150);

    std::vector<int> empty;
    VeskExtensionMethods::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(RandomPick, ShuffleRepeatsForTheSameSeed) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    // Seeding again before each shuffle is what makes the two runs equal, since the first one has
    // already advanced the generator.
    engine::Random::InitState(99);
    VeskExtensionMethods::Shuffle(a);
    engine::Random::InitState(99);
    VeskExtensionMethods::Shuffle(b);
    EXPECT_EQ(a, b);
}

TEST_F(RandomPick, FilteredPicksOnlyReturnMatches) {
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    auto even = [](int x) { return x % 2 == 0; };
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i)
        ++seen[VeskExtensionMethods::GetRandom(list, even)];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen.count(2) && seen.count(4) && seen.count(6));

    // The index refers to the full list, not to the matches: 5 is the only match but sits at
    // position 4.
    EXPECT_EQ(VeskExtensionMethods::GetRandomIndex(list, [](int x) { return x == 5; }), 4);
    EXPECT_EQ(VeskExtensionMethods::GetRandomIndex(list, [](int x) { return x > 9; }), -1);
    // Without a match the element type's default comes back: 0 for int, nullptr for a pointer. A
    // caller with real zeros in the list can't tell the two cases apart.
    EXPECT_EQ(VeskExtensionMethods::GetRandom(list, [](int x) { return x > 9; }), 0);
    EXPECT_EQ(VeskExtensionMethods::GetRandom(std::vector<const char*>{}), nullptr);
}

TEST_F(RandomPick, DistinctPickAvoidsTheSelectedWhileTrialsLast) {
    // A trial finds 3 with a chance of 1/3, so a hundred misses in a row are practically
    // impossible.
    std::vector<int> list{1, 2, 3};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(VeskExtensionMethods::GetRandomDistinct(list, {1, 2}, 100), 3);
    // Once the trials are used up, an already selected element is returned instead of nothing; an
    // empty list gives no value.
    auto forced = VeskExtensionMethods::GetRandomDistinct(list, {1, 2, 3}, 5);
    ASSERT_TRUE(forced.has_value());
    EXPECT_TRUE(*forced >= 1 && *forced <= 3);
    EXPECT_FALSE(VeskExtensionMethods::GetRandomDistinct(std::vector<int>{}, {}, 5).has_value());
}

TEST_F(RandomPick, PriorityPickWeighsTheFilteredElements) {
    struct Item {
        int id;
        int weight;
        bool available;
    };
    // Only the available items count towards the sum, 0 + 50, so there are 51 possible draws. Item
    // 2 gets just the draw of 0, about 510 / 51 = 10 times, and the 100 of item 1 plays no part.
    std::vector<Item> items{{1, 100, false}, {2, 0, true}, {3, 50, true}};
    std::map<int, int> seen;
    for (int i = 0; i < 510; ++i) {
        auto pick = VeskExtensionMethods::GetRandomPriority(
            items, [](const Item& it) { return it.available; }, [](const Item& it) { return it.weight; });
        ASSERT_TRUE(pick.has_value());
        ++seen[pick->id];
    }
    EXPECT_EQ(seen.count(1), 0u);
    EXPECT_NEAR(seen[2], 10, 10); // a draw of 0 only
    EXPECT_FALSE(VeskExtensionMethods::GetRandomPriority(std::vector<Item>{}, [](const Item&) { return 1; }));
}
