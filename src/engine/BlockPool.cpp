#include "engine/BlockPool.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::size_t ClassCount = BlockPool::MaxBlock / BlockPool::Granule;

struct FreeBlock {
    FreeBlock* next;
};

// Set when this thread's lists are gone (at thread exit), so that blocks released later go back
// to the heap. Trivially destructible, so it can still be read then.
thread_local bool listsGone = false;

struct FreeLists {
    std::array<FreeBlock*, ClassCount> heads{};
    std::size_t count = 0;
    ~FreeLists() {
        for (FreeBlock*& head : heads)
            while (head)
                ::operator delete(std::exchange(head, head->next));
        listsGone = true;
    }
};

thread_local FreeLists lists;

std::size_t ClassOf(std::size_t size) {
    return (size == 0 ? 0 : size - 1) / BlockPool::Granule;
}

} // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (size > MaxBlock || listsGone) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = lists.heads[c]) {
        lists.heads[c] = block->next;
        --lists.count;
        return block;
    }
    return ::operator new((c + 1) * Granule);
}

void BlockPool::Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > MaxBlock || listsGone) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[c];
    lists.heads[c] = free;
    ++lists.count;
}

std::size_t BlockPool::FreeBlocks() {
    return listsGone ? 0 : lists.count;
}

} // namespace engine
