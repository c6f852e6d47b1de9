/*
 * Runs coroutine routines as tasks kept in reusable slots. Start takes over a frame and runs it at
 * once; Run then resumes the innermost routine until it records a wait through SetWait or ends. An
 * awaited routine is recorded by SetCurrent and resumed from Run's own loop, which later steps
 * back to its parent. The two Resume passes walk order_ in start order and run the tasks that are
 * due. Slots of ended tasks return to free_ only when no walk is under way.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {

namespace detail {
Scheduler& CurrentScheduler();  // the running World's scheduler
}

// ---- awaiters ----------------------------------------------------------------------------

void Routine::await_suspend(Handle awaiting) {
    // The nested routine inherits the task number, so its own waits land on the same task.
    uint32_t task = awaiting.promise().task;
    h_.promise().task = task;
    h_.promise().parent = awaiting;
    detail::CurrentScheduler().SetCurrent(task, h_);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    detail::CurrentScheduler().SetWait(h.promise().task, Scheduler::WaitKind::NextFrame, 0);
}

void Wait::await_suspend(Routine::Handle h) const {
    detail::CurrentScheduler().SetWait(h.promise().task, Scheduler::WaitKind::Time, seconds);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    detail::CurrentScheduler().SetWait(h.promise().task, Scheduler::WaitKind::EndOfFrame, 0);
}

// ---- scheduler ---------------------------------------------------------------------------

void Scheduler::BeginFrame(int64_t frame, double now) {
    frame_ = frame;
    now_ = now;
    endPhase_ = false;
}

Scheduler::Scheduler() {
    // One more than ROOM because slot 0 is never handed out.
    tasks_.reserve(ROOM + 1);
    free_.reserve(ROOM);
    order_.reserve(ROOM);
}

Scheduler::~Scheduler() {
    // Destroying the outermost frame also destroys the nested routines held in it.
    for (auto& t : tasks_)
        if (t.live && t.top) t.top.destroy();
}

void Scheduler::SetWait(uint32_t task, WaitKind kind, double seconds) {
    Task& t = tasks_[task];
    t.wait = kind;
    // Frame and phase are stored so that a wait made during a pass is not met by that same pass.
    t.frameAwaited = frame_;
    t.inEndPhase = endPhase_;
    t.until = kind == WaitKind::Time ? now_ + seconds : 0;
}

void Scheduler::SetCurrent(uint32_t task, Routine::Handle innermost) {
    tasks_[task].current = innermost;
    tasks_[task].wait = WaitKind::Child;
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    // An empty routine yields the null handle, which Stop ignores.
    if (!h) return {};
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<uint32_t>(tasks_.size());
        tasks_.emplace_back();
    }
    Task& t = tasks_[i];
    // Clears what the slot's former task left, such as its cancelled flag.
    t = Task{};
    t.top = t.current = h;
    t.owner = owner;
    t.id = ++nextId_;
    t.live = true;
    h.promise().task = i;
    order_.push_back(i);
    ++owner->routineCount_;
    // Made before Run, since the routine may end there; Stop then finds no live task with this id.
    RoutineHandle handle{i, t.id};
    Run(i);
    return handle;
}

// Loops instead of recursing: when A awaits B, resuming A returns here with wait Child, B is
// resumed next, and once B is done its parent A continues.
void Scheduler::Run(uint32_t i) {
    tasks_[i].running = true;
    for (;;) {
        Routine::Handle h = tasks_[i].current;
        // Cleared so that a Child mark from an earlier turn is not taken for a new await.
        tasks_[i].wait = WaitKind::None;
        h.resume();
        Task& t = tasks_[i];  // the vector may have grown during the resume
        if (t.cancelled) break;
        if (h.done()) {
            if (h == t.top) break;
            t.current = h.promise().parent;  // back to the routine that awaited this one
            continue;
        }
        if (t.wait == WaitKind::Child) continue;  // it awaited a routine: run that one now
        t.running = false;
        return;
    }
    tasks_[i].running = false;
    Finish(i);
}

// The slot is marked dead and the owner's count lowered before the frame is destroyed, so a
// destructor that stops this task again finds nothing to do.
void Scheduler::Finish(uint32_t i) {
    Task& t = tasks_[i];
    if (!t.live) return;
    Routine::Handle top = t.top;
    Component* owner = t.owner;
    t.live = false;
    t.top = t.current = {};
    orderDirty_ = true;  // the slot is reused once it has left order_ (CompactOrder)
    if (owner) --owner->routineCount_;
    if (top) top.destroy();  // runs the destructors of its locals, nested routines included
    if (iterating_ == 0) CompactOrder();
}

void Scheduler::Cancel(uint32_t i) {
    Task& t = tasks_[i];
    if (!t.live) return;
    // A frame that is executing cannot be destroyed, so it is only marked and Run ends it.
    if (t.running) {
        t.cancelled = true;  // finished when it next suspends
    } else {
        Finish(i);
    }
}

void Scheduler::Stop(RoutineHandle h) {
    if (h.task == 0 || h.task >= tasks_.size()) return;
    // The id tells a reused slot from the task the handle was made for.
    if (tasks_[h.task].live && tasks_[h.task].id == h.id) Cancel(h.task);
}

void Scheduler::StopAll(Component* owner) {
    if (owner->routineCount_ == 0) return;
    // Holds back compaction, so indexes into order_ stay valid while tasks finish.
    ++iterating_;
    for (size_t k = 0; k < order_.size(); ++k) {
        uint32_t i = order_[k];
        if (tasks_[i].live && tasks_[i].owner == owner) Cancel(i);
    }
    --iterating_;
    if (iterating_ == 0 && orderDirty_) CompactOrder();
}

void Scheduler::CompactOrder() {
    // Freeing a slot only here keeps it out of order_ twice: a routine started while the order
    // is walked must not take an ended routine's place, nor be resumed from it.
    size_t w = 0;
    for (uint32_t i : order_) {
        if (tasks_[i].live) {
            order_[w++] = i;
        } else {
            free_.push_back(i);
        }
    }
    order_.resize(w);
    orderDirty_ = false;
}

void Scheduler::ResumeFrameAndTimeWaits(int64_t frame, double now) {
    frame_ = frame;
    now_ = now;
    endPhase_ = false;
    ++iterating_;
    // Routines started during the walk lie beyond n and are not visited; they have already run to
    // their first wait.
    size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        uint32_t i = order_[k];
        Task& t = tasks_[i];
        if (!t.live || t.running || t.frameAwaited >= frame) continue;
        bool due = t.wait == WaitKind::NextFrame;
        // The small margin absorbs rounding: a 0.5 s wait made at 2.0 is due at 2.4999995.
        if (t.wait == WaitKind::Time) due = now + 1e-6 >= t.until;
        if (due) Run(i);
    }
    --iterating_;
    if (iterating_ == 0 && orderDirty_) CompactOrder();
}

void Scheduler::ResumeEndOfFrame(int64_t frame) {
    frame_ = frame;
    endPhase_ = true;
    ++iterating_;
    size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        uint32_t i = order_[k];
        Task& t = tasks_[i];
        if (!t.live || t.running || t.wait != WaitKind::EndOfFrame) continue;
        // A wait made in frame 7 before this phase ends in frame 7; one made during the phase ends
        // in frame 8.
        if (t.frameAwaited < frame || !t.inEndPhase) Run(i);
    }
    --iterating_;
    endPhase_ = false;
    if (iterating_ == 0 && orderDirty_) CompactOrder();
}

}  // namespace engine
