#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
// awaits NextFrame(), Wait(seconds), EndOfFrame() or another Routine (which then runs inside it).
//
// Rules that keep them safe with g++ 12:
// - never `co_await (cond ? a() : b())`: use if/else with one co_await in each branch;
// - coroutine lambdas must not capture (the closure dies before the routine reads it): use member
//   functions, or captureless lambdas that take their state as parameters.
// The scheduler resumes routines from a loop, never one from inside another, so deep chains
// of nested routines do not grow the stack in debug and sanitizer builds.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Recycler.h"

namespace engine {

class Component;

// Names a started routine so it can be stopped.
struct RoutineHandle {
    uint32_t task = 0;
    uint64_t id = 0;
};

class Routine {
public:
    struct promise_type {
        uint32_t task = 0;                             // the scheduler task running this frame
        std::coroutine_handle<promise_type> parent{};  // the routine awaiting this one
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Routine frames are recycled: starting one in a steady frame asks the heap for nothing.
        OMBREL_RECYCLED_ALLOCATION
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Hands the coroutine frame over (to the scheduler).
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it inside the awaiting one until it returns.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle h_{};
};

// Resumes in the next frame, after the Updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame at least this many seconds of game time later.
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after LateUpdate.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
