#pragma once
// State that lives for the whole program: the services' Instance, static events, a few counters.
// Each such value is a ProgramStatic; Program::Restart() puts every one back to its initial value,
// which is how a test starts a fresh program against the same settings store.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Program {
public:
    // Resets every ProgramStatic to its initial value (a new program run begins).
    static void Restart() {
        for (auto& r : Resetters()) r();
    }
    // Registers a resetter; called by ProgramStatic's constructor.
    static void OnRestart(std::function<void()> fn) { Resetters().push_back(std::move(fn)); }

private:
    static std::vector<std::function<void()>>& Resetters() {
        static std::vector<std::function<void()>> r;
        return r;
    }
};

// A value with program lifetime. Declare as `static inline ProgramStatic<int> GameCount{0};`.
template <typename T>
class ProgramStatic {
public:
    template <typename... A>
    explicit ProgramStatic(A&&... initial) : initial_(std::forward<A>(initial)...), value_(initial_) {
        Program::OnRestart([this] { value_ = initial_; });
    }
    ProgramStatic(const ProgramStatic&) = delete;
    ProgramStatic& operator=(const ProgramStatic&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }
    T& Get() { return value_; }
    operator T&() { return value_; }
    ProgramStatic& operator=(const T& v) {
        value_ = v;
        return *this;
    }

private:
    T initial_;
    T value_;
};

}  // namespace engine
