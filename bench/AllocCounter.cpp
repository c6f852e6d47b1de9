#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// glibc's own allocator under its internal names: the replacements below count, then forward.
extern "C" {
void* __libc_malloc(std::size_t n);
void* __libc_calloc(std::size_t count, std::size_t n);
void* __libc_realloc(void* p, std::size_t n);
}

namespace {
std::atomic<long> allocations{0};
void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

long bench::AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

extern "C" {
void* malloc(std::size_t n) {
    Count();
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
    Count();
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
    Count();
    return __libc_realloc(p, n);
}
}

void* operator new(std::size_t n) {
    // Counted once, by malloc.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
