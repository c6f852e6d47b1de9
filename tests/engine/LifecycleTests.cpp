#include "EngineTestSupport.h"

#include <functional>

#include "engine/ProgramStatic.h"
#include "engine/Time.h"

using namespace engine;
using namespace enginetest;

namespace {

class RoutineLogger : public Recorder {
public:
    void Start() override {
        Recorder::Start();
        StartCoroutine(Run());
    }
    Routine Run() {
        Log().push_back(label + ".routine-begin");
        co_await NextFrame();
        Log().push_back(label + ".routine-next");
        co_await EndOfFrame();
        Log().push_back(label + ".routine-eof");
    }
};

}  // namespace

TEST_F(EngineTest, FrameRunsPhasesInDocumentedOrder) {
    auto& go = world.CreateObject("a");
    go.AddComponent<RoutineLogger>().label = "a";
    EXPECT_EQ(Log(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // label set after Awake
    Log().clear();
    Steps(2);
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"a.Start", "a.routine-begin", "a.Update", "a.LateUpdate", "a.Update",
                                        "a.routine-next", "a.LateUpdate", "a.routine-eof"}));
}

TEST_F(EngineTest, BuildScopeWakesEverythingAfterAssembly) {
    struct Peer : Component {
        Ref<GameObject> other;
        bool sawOther = false;
        void Awake() override { sawOther = static_cast<bool>(other); }
    };
    Peer* p;
    {
        World::BuildScope scope(world);
        auto& a = world.CreateObject("a");
        p = &a.AddComponent<Peer>();
        auto& b = world.CreateObject("b");
        p->other = &b;  // wired after the component was added, as a scene builder does
    }
    EXPECT_TRUE(p->sawOther);
}

TEST_F(EngineTest, InactiveObjectWakesAndStartsWhenSwitchedOn) {
    auto& go = world.CreateObject("a");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    Steps(1);
    EXPECT_TRUE(Log().empty());
    go.SetActive(true);
    Steps(1);
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    Log().clear();
    go.SetActive(false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(EngineTest, DisabledComponentIsSkippedButKeepsItsObject) {
    auto& go = world.CreateObject("a");
    auto& r = go.AddComponent<Recorder>();
    Steps(1);
    r.SetEnabled(false);
    Log().clear();
    Steps(1);
    EXPECT_TRUE(Log().empty());
    r.SetEnabled(true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"r.OnEnable"}));
}

TEST_F(EngineTest, DeferredRemovalKeepsHandlesUntilEndOfFrame) {
    auto& go = world.CreateObject("a");
    go.AddComponent<Recorder>();
    Ref<GameObject> ref(&go);
    Ref<Recorder> comp(go.GetComponent<Recorder>());
    world.Destroy(&go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Log().clear();
    Steps(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(Log(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.OnDisable",
                                               "r.OnDestroy"}));
}

TEST_F(EngineTest, DelayedRemovalHappensAfterItsTime) {
    auto& go = world.CreateObject("a");
    Ref<GameObject> ref(&go);
    world.Destroy(&go, 0.5f);
    Steps(29);
    EXPECT_TRUE(ref);
    Steps(1);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, ImmediateRemovalNullsHandlesAndSkipsLaterUpdates) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override { DestroyImmediate(victim.Get()); }
    };
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    a.AddComponent<Killer>().victim = &b;
    b.AddComponent<Recorder>().label = "b";
    Ref<GameObject> rb(&b);
    Log().clear();
    Steps(1);
    EXPECT_FALSE(rb);
    EXPECT_EQ(Log(), (std::vector<std::string>{"b.Start", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(EngineTest, RemovingParentRemovesChildren) {
    auto& parent = world.CreateObject("p");
    auto& child = world.CreateObject("c", &parent.transform());
    Ref<GameObject> rc(&child);
    world.Destroy(&parent);
    Steps(1);
    EXPECT_FALSE(rc);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(EngineTest, HandleFromEarlierWorldNeverMatchesLaterObject) {
    auto& go = world.CreateObject("a");
    Ref<GameObject> ref(&go);
    world.DestroyImmediate(&go);
    auto& again = world.CreateObject("b");  // reuses the slot
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.handle(), again.handle());
}

namespace {
struct Service : Component {
    static inline Service* instance = nullptr;
    void Awake() override {
        if (instance && instance != this) {
            DestroyImmediate(&gameObject());
            return;
        }
        instance = this;
    }
    void Update() override { ++updates; }
    int updates = 0;
};
}  // namespace

TEST_F(EngineTest, DuplicateRemovesItsOwnObjectAtCreation) {
    Service::instance = nullptr;
    auto& first = world.CreateObject("first");
    first.AddComponent<Service>();
    auto& second = world.CreateObject("second");
    Ref<GameObject> rs(&second);
    second.AddComponent<Service>();
    EXPECT_FALSE(rs);
    Steps(2);
    EXPECT_EQ(Service::instance->updates, 2);
    Service::instance = nullptr;
}

TEST_F(EngineTest, InstantiateCopiesTreeAndRemapsReferences) {
    struct Holder : Component {
        Ref<GameObject> child;
        void OnCloned(const CloneMap& map) override { child = map.Map(child.Get()); }
    };
    auto& tmpl = world.CreateTemplate("T");
    tmpl.SetTag("Branch");
    auto& tchild = world.CreateObject("cube", &tmpl.transform());
    tchild.transform().SetLocalPosition({0, 1, 0});
    auto& holder = tmpl.AddComponent<Holder>();
    holder.child = &tchild;
    tmpl.AddComponent<Recorder>();
    EXPECT_TRUE(Log().empty());  // templates never run
    EXPECT_EQ(world.CountWithTag("Branch"), 0);

    auto& copy = world.Instantiate(tmpl, {5, 0, 0}, Quaternion::Euler(90, 0, 0));
    EXPECT_EQ(world.CountWithTag("Branch"), 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    auto* h = copy.GetComponent<Holder>();
    ASSERT_TRUE(h->child);
    EXPECT_NE(h->child.Get(), &tchild);
    EXPECT_EQ(h->child->transform().parent(), &copy.transform());
    Vector3 p = h->child->transform().position();
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.z, 1, 1e-5);  // (0,1,0) turned 90 degrees about x
}

TEST_F(EngineTest, SceneReloadKeepsSurvivorsAndRebuildsTheRest) {
    int builds = 0;
    world.RegisterScene("Game", [&](World& w) {
        ++builds;
        w.CreateObject("scene-object").AddComponent<Recorder>().label = "s";
    });
    auto& keeper = world.CreateObject("service");
    world.DontDestroyOnLoad(&keeper);
    Ref<GameObject> rk(&keeper);
    world.LoadSceneNow("Game");
    Ref<GameObject> first(world.Find("scene-object"));
    ASSERT_TRUE(first);
    world.LoadScene("Game");
    EXPECT_TRUE(first);  // the load waits for the end of the frame
    Steps(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(rk);
    EXPECT_NE(world.Find("scene-object"), nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.activeSceneName(), "Game");
}

TEST_F(EngineTest, TagIndexCountsActiveObjectsOnly) {
    auto& a = world.CreateObject("a");
    a.SetTag("Trunk");
    auto& b = world.CreateObject("b");
    b.SetTag("Trunk");
    world.CreateObject("c").SetTag("Gold");
    EXPECT_EQ(world.CountWithTag("Trunk"), 2);
    b.SetActive(false);
    EXPECT_EQ(world.CountWithTag("Trunk"), 1);
    EXPECT_EQ(world.FindWithTag("Trunk"), &a);
    a.SetTag("Other");
    EXPECT_EQ(world.CountWithTag("Trunk"), 0);
    world.DestroyImmediate(world.FindWithTag("Gold"));
    EXPECT_EQ(world.CountWithTag("Gold"), 0);
}

// Removals leave holes in the tag lists and the update lists that are closed up in batches: across
// many removals (and the batches that close them) the first object of a tag is still the oldest
// one left, counts stay exact, and the survivors update once per frame in creation order.
TEST_F(EngineTest, ManyRemovalsKeepTagOrderAndUpdateOrder) {
    struct Counter : Component {
        int index = 0;
        void Update() override { Log().push_back(std::to_string(index)); }
    };
    std::vector<GameObject*> made;
    for (int i = 0; i < 200; ++i) {
        GameObject& go = world.CreateObject("n");
        go.SetTag("Trunk");
        go.AddComponent<Counter>().index = i;
        made.push_back(&go);
    }
    Steps(1);
    // Remove all but every tenth, oldest first, a few each frame.
    std::vector<int> kept;
    for (int i = 0; i < 200; ++i) {
        if (i % 10 == 9) {
            kept.push_back(i);
            continue;
        }
        world.Destroy(made[static_cast<size_t>(i)]);
        if (i % 7 == 0) Steps(1);
    }
    Steps(1);
    EXPECT_EQ(world.CountWithTag("Trunk"), 20);
    EXPECT_EQ(world.FindWithTag("Trunk"), made[9]);
    Log().clear();
    Steps(1);
    std::vector<std::string> expected;
    for (int i : kept) expected.push_back(std::to_string(i));
    EXPECT_EQ(Log(), expected);
    // A new object goes last in both orders.
    GameObject& late = world.CreateObject("late");
    late.SetTag("Trunk");
    late.AddComponent<Counter>().index = 999;
    world.Destroy(made[9]);
    Steps(1);
    Log().clear();
    Steps(1);
    EXPECT_EQ(world.FindWithTag("Trunk"), made[19]);
    EXPECT_EQ(world.CountWithTag("Trunk"), 20);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), "19");
    EXPECT_EQ(Log().back(), "999");
}

TEST(ProgramTest, NewWorldRestartsProgramStatics) {
    static ProgramStatic<int> counter{0};
    {
        World w;
        counter = 5;
        EXPECT_EQ(*counter, 5);
    }
    World w2;
    EXPECT_EQ(*counter, 0);
}

// A sleeping component's Update is skipped until the time it asked for; other components keep
// their order around it; switching it off and on, or waking it, ends the sleep; one that stopped
// its updates is never updated again; a copy made in a removed one's storage is updated anew.
TEST_F(EngineTest, ASleepingComponentSkipsItsUpdatesUntilItsTimeOrAWakeUp) {
    struct Sleeper : Component {
        std::string label;
        double until = 0;
        int updates = 0;
        void Update() override {
            ++updates;
            Log().push_back(label);
            if (until > 0) SleepUntil(until);
        }
    };
    GameObject& tmpl = world.CreateTemplate("sleeper");
    tmpl.AddComponent<Sleeper>().label = "s";
    GameObject& first = world.CreateObject("first");
    first.AddComponent<Sleeper>().label = "a";
    GameObject* copy = &world.Instantiate(tmpl, {}, Quaternion::Identity());
    GameObject& last = world.CreateObject("last");
    last.AddComponent<Sleeper>().label = "b";
    auto* sleeper = copy->GetComponent<Sleeper>();
    Steps(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"a", "s", "b"}));
    // Asleep from frame 2 until 0.09 s after frame 1: frames 3 to 6 go without it, frame 7 has it.
    sleeper->until = Time::timeAsDouble + 0.09;
    Steps(1);
    sleeper->until = 0;
    Log().clear();
    Steps(4);
    EXPECT_EQ(sleeper->updates, 2);
    Steps(1);
    EXPECT_EQ(sleeper->updates, 3);
    EXPECT_EQ(Log().back(), "b");
    EXPECT_EQ(Log()[Log().size() - 2], "s") << "a woken component keeps its place";

    struct Case {
        const char* how;
        std::function<void()> wake;
    };
    for (const Case& c : {Case{"woken", [&] { sleeper->WakeUp(); }},
                          Case{"switched off and on",
                               [&] {
                                   sleeper->SetEnabled(false);
                                   sleeper->SetEnabled(true);
                               }},
                          Case{"its object switched off and on", [&] {
                                   copy->SetActive(false);
                                   copy->SetActive(true);
                               }}}) {
        SCOPED_TRACE(c.how);
        sleeper->SleepUntil(1e9);
        int before = sleeper->updates;
        Steps(3);
        EXPECT_EQ(sleeper->updates, before);
        c.wake();
        Steps(1);
        EXPECT_EQ(sleeper->updates, before + 1);
    }

    // Stopped for good: not even switching it off and on brings its updates back.
    sleeper->StopUpdates();
    int stoppedAt = sleeper->updates;
    sleeper->SetEnabled(false);
    sleeper->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(sleeper->updates, stoppedAt);
    world.Destroy(copy);
    Steps(1);
    GameObject& again = world.Instantiate(tmpl, {}, Quaternion::Identity());
    ASSERT_EQ(&again, copy) << "the removed copy's storage was not reused";
    Steps(1);
    EXPECT_EQ(again.GetComponent<Sleeper>()->updates, 1);
}

// A long list of sleepers is passed over in blocks: a sleeper far down the list still wakes at its
// time, when woken by a component before it in the same frame, and when one is added meanwhile.
TEST_F(EngineTest, SleepersFarDownALongListWakeAtTheirTimeOrWhenWoken) {
    struct Counter : Component {
        double until = 1e9;
        int updates = 0;
        Component* wakes = nullptr;  // woken from this one's Update, once
        void Update() override {
            ++updates;
            if (wakes) {
                wakes->WakeUp();
                wakes = nullptr;
            }
            SleepUntil(until);
        }
    };
    std::vector<Counter*> all;
    for (int i = 0; i < 300; ++i)
        all.push_back(&world.CreateObject("c" + std::to_string(i)).AddComponent<Counter>());
    Steps(1);  // every one ran once and sleeps
    for (Counter* c : all) ASSERT_EQ(c->updates, 1);
    all[250]->SleepUntil(Time::timeAsDouble + 0.05);  // frames 2 and 3 without it, frame 4 with it
    Steps(2);
    EXPECT_EQ(all[250]->updates, 1);
    Steps(1);
    EXPECT_EQ(all[250]->updates, 2);
    // Woken in the same frame by one before it (in another block), and by one after it.
    all[10]->WakeUp();
    all[10]->wakes = all[200];
    all[290]->WakeUp();
    all[290]->wakes = all[5];
    Steps(1);
    EXPECT_EQ(all[200]->updates, 2) << "woken earlier in the frame: runs in it";
    EXPECT_EQ(all[5]->updates, 1) << "woken later in the frame: runs in the next";
    Steps(1);
    EXPECT_EQ(all[5]->updates, 2);
    // One added in a frame into a block that sleeps runs from the next frame.
    Counter& added = world.CreateObject("added").AddComponent<Counter>();
    Steps(1);
    EXPECT_EQ(added.updates, 1);
    int total = 0;
    for (Counter* c : all) total += c->updates;
    Steps(3);
    int after = 0;
    for (Counter* c : all) after += c->updates;
    EXPECT_EQ(after, total) << "the sleepers slept";
}
