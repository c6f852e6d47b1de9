#pragma once
// Counts heap allocations made through operator new, so a benchmark can report them per frame.
namespace bench {
long AllocationCount();
}
