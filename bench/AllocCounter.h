#pragma once
// Counts heap allocations, so a benchmark can report them per frame: operator new and the C
// allocator (malloc, calloc, realloc) alike, since libraries such as SQLite allocate with malloc.
namespace bench {
long AllocationCount();
}
