#pragma once
// Counts heap allocations, so a benchmark can report them per frame: operator new and the C
// allocator (malloc, calloc, realloc) alike, since libraries such as SQLite allocate with malloc.
namespace bench {
long AllocationCount();

// With OMBREL_ALLOC_TRACE set in the environment, every allocation made while a TracedSpan
// lives prints its call stack to stderr (raw addresses, for addr2line), so a frame that should
// allocate nothing shows where it did. Without the variable a span costs one flag test.
class TracedSpan {
public:
    TracedSpan();
    ~TracedSpan();
    TracedSpan(const TracedSpan&) = delete;
    TracedSpan& operator=(const TracedSpan&) = delete;
};
}  // namespace bench
