#pragma once
// Moments the picture may dress up: a branch passed, a branch smashed, an item picked up. The game
// posts them as they happen; only a host that draws reads them, so they change nothing the game
// does, sees or hashes. A fixed ring: when nobody takes them (headless runs) the oldest are
// overwritten, and posting never asks the heap for anything.
#include <array>
#include <cstddef>

#include "engine/Math.h"
#include "engine/ProgramStatic.h"

namespace engine {

struct LookEvent {
    const char* kind = "";    // what happened, a name the game keeps as a constant
    Vector3 at{};             // where in the world
    Color color{1, 1, 1, 1};  // the colour it happened in
    const char* toward = "";  // a UI object's name the look may fly to ("" for none)
};

class LookEvents {
public:
    static constexpr size_t CAPACITY = 64;

    static void Post(const LookEvent& e) {
        Queue& q = *queue_;
        q.items[(q.first + q.count) % CAPACITY] = e;
        if (q.count < CAPACITY)
            ++q.count;
        else
            q.first = (q.first + 1) % CAPACITY;
    }
    // Hands the waiting events, oldest first, to fn and forgets them.
    template <typename Fn>
    static void Drain(Fn&& fn) {
        Queue& q = *queue_;
        while (q.count > 0) {
            LookEvent e = q.items[q.first];
            q.first = (q.first + 1) % CAPACITY;
            --q.count;
            fn(e);
        }
    }
    static size_t Waiting() { return queue_->count; }

private:
    struct Queue {
        std::array<LookEvent, CAPACITY> items{};
        size_t first = 0, count = 0;
    };
    static inline ProgramStatic<Queue> queue_{};
};

}  // namespace engine
