#include "AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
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
int tracedSpans = 0;                // spans open (main thread only)
thread_local bool inTrace = false;  // backtrace() may itself allocate the first time

bool TraceWanted() {
    static const bool wanted = [] {
        if (!std::getenv("OMBREL_ALLOC_TRACE")) return false;
        void* warmUp[2];
        inTrace = true;
        backtrace(warmUp, 2);  // loads the unwinder now, outside any span
        inTrace = false;
        return true;
    }();
    return wanted;
}

// Decided when the program starts: the first backtrace() loads the unwinder, which allocates,
// and must not do so inside a measured frame.
const bool traceDecided = TraceWanted();

void PrintStack(std::size_t n) {
    inTrace = true;
    void* frames[48];
    int depth = backtrace(frames, 48);
    char line[64];
    int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", n);
    ssize_t written = write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    (void)written;
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    inTrace = false;
}

void Count(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracedSpans > 0 && !inTrace) PrintStack(n);
}
}  // namespace

long bench::AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

bench::TracedSpan::TracedSpan() {
    if (TraceWanted()) ++tracedSpans;
}
bench::TracedSpan::~TracedSpan() {
    if (TraceWanted()) --tracedSpans;
}

extern "C" {
void* malloc(std::size_t n) {
    Count(n);
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
    Count(count * n);
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
    Count(n);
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
