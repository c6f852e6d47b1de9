#include "engine/Recycler.h"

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

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;  // routines and components live on the main thread; the lock is cheap insurance
    std::array<FreeBlock*, CLASSES + 1> heads{};
    long outstanding = 0;
};

Lists& TheLists() {
    static Lists lists;  // trivially destroyed: a block given back during exit still finds it
    return lists;
}

std::size_t ClassOf(std::size_t n) {
    return (n + GRAIN - 1) / GRAIN;
}

}  // namespace

void* Recycler::Allocate(std::size_t n) {
    if (n == 0) n = 1;
    std::size_t k = ClassOf(n);
    Lists& lists = TheLists();
    if (RECYCLE && k <= CLASSES) {
        std::lock_guard lock(lists.mutex);
        ++lists.outstanding;
        if (FreeBlock* b = lists.heads[k]) {
            lists.heads[k] = b->next;
            return b;
        }
    } else {
        std::lock_guard lock(lists.mutex);
        ++lists.outstanding;
    }
    return ::operator new(RECYCLE&& k <= CLASSES ? k * GRAIN : n);
}

void Recycler::Release(void* p, std::size_t n) noexcept {
    if (!p) return;
    if (n == 0) n = 1;
    std::size_t k = ClassOf(n);
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    --lists.outstanding;
    if (RECYCLE && k <= CLASSES) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = lists.heads[k];
        lists.heads[k] = b;
        return;
    }
    ::operator delete(p);
}

long Recycler::Outstanding() {
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    return lists.outstanding;
}

}  // namespace engine
