#pragma once
// Recycled memory for what the game makes and drops all the time: components, scene objects and
// routine frames. Freed blocks go onto a free list of their size class and are handed out again,
// so a steady frame asks the heap for nothing. Blocks are kept for the whole program.
// Sanitizer builds pass straight through to the heap, so that a use after removal is still caught.
#include <cstddef>

namespace engine {

class Recycler {
public:
    // A block of at least n bytes, aligned as operator new aligns.
    static void* Allocate(std::size_t n);
    // Gives back a block from Allocate(n), with the same n.
    static void Release(void* p, std::size_t n) noexcept;
    // Blocks handed out and not given back (for tests and benchmarks).
    static long Outstanding();
};

// Class-level operators that take a class's objects (and its subclasses') from the Recycler.
#define OMBREL_RECYCLED_ALLOCATION                                 \
    static void* operator new(std::size_t n) {                     \
        return ::engine::Recycler::Allocate(n);                    \
    }                                                              \
    static void operator delete(void* p, std::size_t n) noexcept { \
        ::engine::Recycler::Release(p, n);                         \
    }

}  // namespace engine
