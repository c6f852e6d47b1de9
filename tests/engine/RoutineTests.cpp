/*
 * Pins how a component's coroutines behave under the engine's frame scheduler: when a wait ends,
 * what ends a routine early and in what order routines resume. StartCoroutine runs a routine up to
 * its first wait at once; after that it moves on only as Steps() advances the world. Results go
 * into counters and logs kept in the components, so they can be read after the routine's own frame
 * is gone, and RunningCount() shows whether the scheduler still holds a routine.
 */
#include "EngineTestSupport.h"

using namespace engine;
using namespace enginetest;

namespace {

// Counts the frames a waiting routine got through; a local with a destructor shows the frame was
// released when the routine ended early.
struct Guard {
    // Points into the component, so the frame has to be destroyed while the component still
    // exists.
    int* released;
    ~Guard() { ++*released; }
};

class Waiter : public Component {
public:
    int resumed = 0;
    int released = 0;
    float waitSeconds = 1;
    void Begin() { StartCoroutine(Run()); }
    Routine Run() {
        // Built before the wait, so it lives in the coroutine's frame: released goes up both when
        // Run finishes and when the frame is destroyed in mid-wait.
        Guard g{&released};
        co_await Wait(waitSeconds);
        ++resumed;
    }
};

class Nested : public Component {
public:
    std::vector<int> steps;
    Routine Inner(int depth) {
        steps.push_back(depth);
        co_await NextFrame();
        if (depth > 0) {
            co_await Inner(depth - 1);
        }
        steps.push_back(-depth);
    }
};

}  // namespace

TEST_F(EngineTest, WaitResumesAfterItsTime) {
    auto& w = world.CreateObject("w").AddComponent<Waiter>();
    w.Begin();
    // One second is 60 frames: still waiting after 59, resumed on the 60th.
    Steps(59);
    EXPECT_EQ(w.resumed, 0);
    Steps(1);
    EXPECT_EQ(w.resumed, 1);
    EXPECT_EQ(w.released, 1);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(EngineTest, RoutineEndsWhenItsObjectIsRemovedOrSwitchedOff) {
    struct Case {
        const char* name;
        void (*end)(World&, GameObject&);
    };
    const Case cases[] = {
        {"deferred removal", [](World& w, GameObject& g) { w.Destroy(&g); }},
        {"immediate removal", [](World& w, GameObject& g) { w.DestroyImmediate(&g); }},
        {"switched off", [](World&, GameObject& g) { g.SetActive(false); }},
        {"parent switched off",
         [](World&, GameObject& g) { g.transform().parent()->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = world.CreateObject("p");
        auto& go = world.CreateObject("w", &parent.transform());
        Ref<Waiter> w(&go.AddComponent<Waiter>());
        Ref<GameObject> ref(&go);
        w->Begin();
        // Ten frames into a 60-frame wait, so each ending meets a suspended routine.
        Steps(10);
        EXPECT_EQ(w->released, 0);
        c.end(world, go);
        Steps(1);
        EXPECT_EQ(world.scheduler().RunningCount(), 0u);
        // Only the switched-off cases still have their object; after a removal w must not be
        // followed.
        if (ref) {
            EXPECT_EQ(w->released, 1);  // the routine's frame was let go
            go.SetActive(true);
            parent.SetActive(true);
            // Twice the length of the wait, so a revived routine would show in resumed.
            Steps(120);
            EXPECT_EQ(w->resumed, 0);  // switching back on does not revive it
        }
        world.DestroyImmediate(&parent);
    }
}

TEST_F(EngineTest, RoutineCanRemoveItsOwnObjectAtOnce) {
    struct SelfKill : Component {
        Routine Run() {
            co_await NextFrame();
            // The object goes while its routine is running; the body carries on to the next wait
            // and must not come back from it.
            DestroyImmediate(&gameObject());
            co_await NextFrame();
            ADD_FAILURE() << "resumed after its object was removed";
        }
    };
    auto& go = world.CreateObject("k");
    auto& k = go.AddComponent<SelfKill>();
    k.StartCoroutine(k.Run());
    Steps(3);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(EngineTest, NestedRoutinesRunInsideTheirCaller) {
    auto& n = world.CreateObject("n").AddComponent<Nested>();
    n.StartCoroutine(n.Inner(2));
    EXPECT_EQ(n.steps, (std::vector<int>{2}));
    Steps(3);
    // Each step goes one level down: 1, then 0. The third step ends the innermost call (-0 is 0)
    // and unwinds through -1 and -2 in the same frame, with no further wait.
    EXPECT_EQ(n.steps, (std::vector<int>{2, 1, 0, 0, -1, -2}));
}

TEST_F(EngineTest, DeepNestingDoesNotGrowTheStack) {
    struct Deep : Component {
        int reached = 0;
        Routine Down(int n) {
            if (n > 0) {
                co_await Down(n - 1);
            } else {
                co_await NextFrame();
                ++reached;
            }
        }
    };
    auto& d = world.CreateObject("d").AddComponent<Deep>();
    // All 20000 calls are entered before the single wait at the bottom, and the one step then
    // returns through all of them.
    d.StartCoroutine(d.Down(20000));
    Steps(1);
    EXPECT_EQ(d.reached, 1);
}

TEST_F(EngineTest, StopCoroutineEndsOnlyThatRoutine) {
    auto& go = world.CreateObject("w");
    auto& w = go.AddComponent<Waiter>();
    RoutineHandle first = w.StartCoroutine(w.Run());
    w.StartCoroutine(w.Run());
    w.StopCoroutine(first);
    // Counted before any step: stopping destroys the frame at once, and the second routine's guard
    // is untouched.
    EXPECT_EQ(w.released, 1);
    Steps(60);
    EXPECT_EQ(w.resumed, 1);
}

TEST_F(EngineTest, SwitchedOffComponentCannotStartRoutine) {
    auto& go = world.CreateObject("w");
    auto& w = go.AddComponent<Waiter>();
    go.SetActive(false);
    RoutineHandle h = w.StartCoroutine(w.Run());
    // Task 0 is the handle of a routine that was not started.
    EXPECT_EQ(h.task, 0u);
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(EngineTest, RoutineStartedWhileRoutinesResumeKeepsStartOrder) {
    // One routine ends and, later in the same pass, another starts a new one: the new routine
    // must not take the ended one's place in the resume order, nor be counted twice.
    struct Chain : Component {
        std::vector<std::string> log;
        Routine Ends() { co_await NextFrame(); }
        Routine Loop(const char* name) {
            for (;;) {
                co_await NextFrame();
                log.push_back(name);
            }
        }
        Routine Spawner() {
            co_await NextFrame();
            StartCoroutine(Loop("late"));
        }
    };
    auto& c = world.CreateObject("c").AddComponent<Chain>();
    c.StartCoroutine(c.Ends());
    c.StartCoroutine(c.Spawner());
    c.StartCoroutine(c.Loop("early"));
    Steps(1);
    EXPECT_EQ(world.scheduler().RunningCount(), 2u);
    // Drops what "early" logged in the first step, leaving one clean pass to compare.
    c.log.clear();
    Steps(1);
    EXPECT_EQ(c.log, (std::vector<std::string>{"early", "late"}));
}
