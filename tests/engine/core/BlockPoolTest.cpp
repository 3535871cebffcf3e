// Pooled memory for short-lived objects: blocks come back for reuse, routine frames and their
// records reuse them without mixing up two routines' state, and a steady rhythm of routines
// stops asking for new blocks.
#include "Probe.h"

#include "engine/BlockPool.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace coretest;

namespace {

TEST(BlockPool, ReleasedBlocksComeBackForTheirOwnSizeClassOnly) {
    void* small = BlockPool::Allocate(40); // the 33..48 byte class
    const std::size_t freeBefore = BlockPool::FreeBlocks();
    BlockPool::Release(small, 40);
    EXPECT_EQ(BlockPool::FreeBlocks(), freeBefore + 1);
    void* other = BlockPool::Allocate(20); // another class: not that block
    EXPECT_NE(other, small);
    EXPECT_EQ(BlockPool::Allocate(33), small) << "any size of the same class takes it";
    BlockPool::Release(other, 20);
    BlockPool::Release(small, 33);

    // Beyond the largest class, blocks go to the heap and back.
    const std::size_t freeNow = BlockPool::FreeBlocks();
    void* big = BlockPool::Allocate(BlockPool::MaxBlock + 1);
    BlockPool::Release(big, BlockPool::MaxBlock + 1);
    EXPECT_EQ(BlockPool::FreeBlocks(), freeNow);
}

// Counts up with a local of its own, one step per frame, and writes what it holds at each step.
Routine Count(Journal& j, std::string tag, int steps) {
    std::string seen;
    for (int i = 0; i < steps; ++i) {
        seen += tag;
        j.Add(seen);
        co_await WaitFrame{};
    }
}

TEST(BlockPool, RoutinesOnReusedFramesKeepTheirOwnState) {
    Journal hooks, j;
    RuntimeScope rt;
    Probe* host = MakeProbe("Host", hooks);
    host->StartCoroutine(Count(j, "a", 2));
    rt->Steps(3); // the first routine has ended: its frame and record are free
    host->StartCoroutine(Count(j, "b", 3));
    host->StartCoroutine(Count(j, "c", 3));
    rt->Steps(4);
    EXPECT_EQ(j.Take(), (Lines{"a", "aa", "b", "c", "bb", "cc", "bbb", "ccc"}));

    // Once warm, a routine started and ended every few frames takes no new block.
    std::size_t afterWarmUp = 0;
    for (int round = 0; round < 6; ++round) {
        host->StartCoroutine(Count(j, "d", 2));
        rt->Steps(3);
        if (round == 1) afterWarmUp = BlockPool::FreeBlocks();
    }
    EXPECT_EQ(BlockPool::FreeBlocks(), afterWarmUp);
}

} // namespace
