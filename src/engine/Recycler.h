#pragma once
// Recycled memory for what the game makes and drops all the time: components, scene objects and
// routine frames. Freed blocks go onto a free list of their size class and are handed out again,
// so a steady frame asks the heap for nothing. A size class with no freed block cuts a new one
// from a reserve taken from the heap in large pieces, so the first routine of a kind started in
// the middle of a run does not ask the heap either. Blocks are kept for the whole program.
// Sanitizer builds pass straight through to the heap, so that a use after removal is still caught.
#include <cstddef>
#include <vector>

namespace engine {

class Recycler {
public:
    // A block of at least n bytes, aligned as operator new aligns.
    static void* Allocate(std::size_t n);
    // Gives back a block from Allocate(n), with the same n.
    static void Release(void* p, std::size_t n) noexcept;
    // Makes sure at least `bytes` of new blocks can be cut before the heap is asked again (called
    // where a level makes room in advance, for the routines its run will start).
    static void Reserve(std::size_t bytes);
    // Blocks handed out and not given back (for tests and benchmarks).
    static long Outstanding();
    // How many times it has asked the heap for memory so far (for tests and benchmarks).
    static long HeapRequests();
    // False in sanitizer builds, where every block comes from the heap and goes back to it.
    static bool Recycles();
};

// A standard allocator on the Recycler, for small lists that copies of templates fill during a
// run (a material's colours): their storage then comes back to the next copy, not to the heap.
template <typename T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <typename U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Recycler::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Recycler::Release(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const RecycledAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T>
using RecycledVector = std::vector<T, RecycledAllocator<T>>;

// Class-level operators that take a class's objects (and its subclasses') from the Recycler.
#define OMBREL_RECYCLED_ALLOCATION                                 \
    static void* operator new(std::size_t n) {                     \
        return ::engine::Recycler::Allocate(n);                    \
    }                                                              \
    static void operator delete(void* p, std::size_t n) noexcept { \
        ::engine::Recycler::Release(p, n);                         \
    }

}  // namespace engine
