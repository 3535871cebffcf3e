// Free lists of small memory blocks by size class (multiples of 16 bytes up to MaxBlock), one set
// per thread. Objects that are made and dropped every few frames (tweens, routine frames and their
// records, map nodes) take their memory from here: once the lists hold as many blocks as were
// ever in use at once, making such an object asks the heap for nothing. Free blocks are kept for
// reuse until their thread ends; larger requests go straight to the heap.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

class BlockPool {
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t MaxBlock = 1024;

    /// A block of at least size bytes, aligned for any ordinary type.
    static void* Allocate(std::size_t size);
    /// Returns a block from Allocate with the same size.
    static void Release(void* block, std::size_t size) noexcept;
    /// Free blocks this thread keeps for reuse.
    static std::size_t FreeBlocks();
};

/// A standard allocator over BlockPool, for containers and allocate_shared.
template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types are not pooled");
        return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Release(p, n * sizeof(T)); }
    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

} // namespace engine
