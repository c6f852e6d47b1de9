#include "engine/Recycler.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool RECYCLE = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool RECYCLE = false;
#else
constexpr bool RECYCLE = true;
#endif
#else
constexpr bool RECYCLE = true;
#endif

// Size classes of 16 bytes up to 4 KiB; larger blocks (rare) come from the heap every time.
constexpr std::size_t GRAIN = 16;
constexpr std::size_t LARGEST = 4096;
constexpr std::size_t CLASSES = LARGEST / GRAIN;
// New blocks are cut from pieces of the heap this large (a multiple of GRAIN).
constexpr std::size_t PIECE = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;  // routines and components live on the main thread; the lock is cheap insurance
    std::array<FreeBlock*, CLASSES + 1> heads{};
    char* uncut = nullptr;  // the rest of the newest piece, not yet cut into blocks
    std::size_t uncutBytes = 0;
    long outstanding = 0;
    long heapRequests = 0;
};

Lists& TheLists() {
    static Lists lists;  // trivially destroyed: a block given back during exit still finds it
    return lists;
}

std::size_t ClassOf(std::size_t n) {
    return (n + GRAIN - 1) / GRAIN;
}

void Push(Lists& lists, void* p, std::size_t k) {
    auto* b = static_cast<FreeBlock*>(p);
    b->next = lists.heads[k];
    lists.heads[k] = b;
}

// A new piece of at least `bytes`; what was left of the old one becomes a free block of its size.
void NewPiece(Lists& lists, std::size_t bytes) {
    if (lists.uncutBytes >= GRAIN) Push(lists, lists.uncut, std::min(lists.uncutBytes / GRAIN, CLASSES));
    const std::size_t size = std::max(PIECE, ClassOf(bytes) * GRAIN);
    lists.uncut = static_cast<char*>(::operator new(size));
    lists.uncutBytes = size;
    ++lists.heapRequests;
}

void* Cut(Lists& lists, std::size_t k) {
    const std::size_t size = k * GRAIN;
    if (lists.uncutBytes < size) NewPiece(lists, size);
    void* p = lists.uncut;
    lists.uncut += size;
    lists.uncutBytes -= size;
    return p;
}

}  // namespace

void* Recycler::Allocate(std::size_t n) {
    if (n == 0) n = 1;
    std::size_t k = ClassOf(n);
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    ++lists.outstanding;
    if (RECYCLE && k <= CLASSES) {
        if (FreeBlock* b = lists.heads[k]) {
            lists.heads[k] = b->next;
            return b;
        }
        return Cut(lists, k);
    }
    ++lists.heapRequests;
    return ::operator new(n);
}

void Recycler::Release(void* p, std::size_t n) noexcept {
    if (!p) return;
    if (n == 0) n = 1;
    std::size_t k = ClassOf(n);
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    --lists.outstanding;
    if (RECYCLE && k <= CLASSES) {
        Push(lists, p, k);
        return;
    }
    ::operator delete(p);
}

void Recycler::Reserve(std::size_t bytes) {
    if (!RECYCLE) return;
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    if (lists.uncutBytes < bytes) NewPiece(lists, bytes);
}

long Recycler::Outstanding() {
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    return lists.outstanding;
}

long Recycler::HeapRequests() {
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    return lists.heapRequests;
}

bool Recycler::Recycles() {
    return RECYCLE;
}

}  // namespace engine
