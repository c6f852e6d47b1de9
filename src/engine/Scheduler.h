#pragma once
// Runs the timed routines: owns their frames, resumes them at the right phase of the frame and
// ends them with their owner. Internal to the engine.
#include <cstdint>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Scheduler {
public:
    enum class WaitKind : uint8_t { None, NextFrame, Time, EndOfFrame, Child };

    Scheduler();
    ~Scheduler();

    // Takes the routine, runs it at once up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle h);
    // Ends every routine of an owner (its object was removed or switched off).
    void StopAll(Component* owner);
    // Frame phases. BeginFrame tells the scheduler the frame and clock that waits count from.
    void BeginFrame(int64_t frame, double now);
    void ResumeFrameAndTimeWaits(int64_t frame, double now);
    void ResumeEndOfFrame(int64_t frame);

    // Awaiters record what the running routine waits for.
    void SetWait(uint32_t task, WaitKind kind, double until);
    void SetCurrent(uint32_t task, Routine::Handle innermost);
    size_t RunningCount() const { return order_.size(); }

private:
    struct Task {
        Routine::Handle top{}, current{};
        Component* owner = nullptr;
        uint64_t id = 0;
        WaitKind wait = WaitKind::None;
        double until = 0;
        int64_t frameAwaited = 0;
        bool running = false, cancelled = false, live = false, inEndPhase = false;
    };
    void Run(uint32_t index);
    void Finish(uint32_t index);
    void Cancel(uint32_t index);
    void CompactOrder();

    // Routines a run has at once with room to spare: starting one in a steady frame grows no list.
    static constexpr size_t ROOM = 1024;

    std::vector<Task> tasks_{Task{}};  // slot 0 unused: a null RoutineHandle
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live tasks in start order
    uint64_t nextId_ = 0;
    bool orderDirty_ = false;
    int iterating_ = 0;
    int64_t frame_ = 0;
    double now_ = 0;
    bool endPhase_ = false;
};

}  // namespace engine
