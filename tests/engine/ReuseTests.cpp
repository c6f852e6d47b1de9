// A copy of a template made in the storage of a removed copy is a fresh copy in every respect.
#include "EngineTestSupport.h"

#include <string>
#include <vector>

#include "engine/Physics.h"
#include "engine/Recycler.h"
#include "engine/Rendering.h"

using namespace engine;
using namespace enginetest;

namespace {

// Settings with heap storage, state a run changes, and a routine: all must start over.
struct Piece : Component {
    std::vector<int> settings;
    std::string label;
    int hits = 0;
    int ticks = 0;
    Ref<GameObject> partner;  // inside the copy: remapped
    void Awake() override { Log().push_back("Piece.Awake:" + std::to_string(hits)); }
    void Start() override { StartCoroutine(Tick()); }
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    void OnCloned(const CloneMap& map) override { partner = map.Map(partner.Get()); }
};

}  // namespace

TEST_F(EngineTest, ACopyInARemovedCopysStorageIsAFreshCopy) {
    GameObject& tmpl = world.CreateTemplate("row");
    tmpl.SetTag("Coin");
    Piece& piece = tmpl.AddComponent<Piece>();
    piece.settings = {1, 2, 3};
    piece.label = "a label long enough to live on the heap";
    tmpl.AddComponent<BoxCollider>().isTrigger = true;
    GameObject& child = world.CreateTemplate("coin", &tmpl.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    piece.partner = &child;

    GameObject* first = &world.Instantiate(tmpl, {5, 0, 0}, Quaternion::Identity());
    Ref<GameObject> firstRef(first);
    Steps(3);
    // A run changes the copy every way it can.
    auto* used = first->GetComponent<Piece>();
    used->hits = 7;
    used->settings.push_back(4);
    used->label = "changed";
    first->name = "renamed";
    first->SetTag("Trunk");
    first->transform().GetChild(0)->gameObject().SetActive(false);
    first->AddComponent<Recorder>().label = "extra";
    world.Destroy(first);
    Steps(1);  // removed, its storage kept at the end of the frame
    ASSERT_FALSE(firstRef);

    Log().clear();
    GameObject& second = world.Instantiate(tmpl, {9, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(&second, first) << "the removed copy's storage was not reused";
    auto* fresh = second.GetComponent<Piece>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->hits, 0);
    EXPECT_EQ(fresh->settings, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(fresh->label, piece.label);
    EXPECT_EQ(second.name, "row");
    EXPECT_TRUE(second.CompareTag("Coin"));
    EXPECT_EQ(second.components().size(), 2u);  // the extra component did not come back
    ASSERT_EQ(second.transform().childCount(), 1u);
    GameObject& coin = second.transform().GetChild(0)->gameObject();
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_EQ(fresh->partner.Get(), &coin);
    EXPECT_EQ(coin.transform().position().x, 9);
    EXPECT_EQ(world.CountWithTag("Coin"), 1);
    EXPECT_EQ(world.CountWithTag("Trunk"), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Piece.Awake:0"}));
    Steps(2);
    EXPECT_EQ(fresh->ticks, 2);  // started again, its routine runs from the start
    EXPECT_EQ(world.physics().ColliderCount(), 1u);
}

TEST(RecyclerTest, GivesBackFreedBlocksOfTheSameSize) {
    long before = Recycler::Outstanding();
    void* a = Recycler::Allocate(40);
    Recycler::Release(a, 40);
    void* b = Recycler::Allocate(48);  // the same size class
    EXPECT_EQ(Recycler::Outstanding(), before + 1);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(a, b);
#endif
    Recycler::Release(b, 48);
    void* big = Recycler::Allocate(100000);  // past the largest class: straight from the heap
    Recycler::Release(big, 100000);
    EXPECT_EQ(Recycler::Outstanding(), before);
}

// A size class with no freed block cuts one from the reserve: blocks of sizes never used before
// ask the heap for nothing, and once given back are handed out again.
TEST(RecyclerTest, NewSizesComeFromTheReserveNotTheHeap) {
    if (!Recycler::Recycles()) GTEST_SKIP() << "sanitizer builds take every block from the heap";
    const std::size_t sizes[] = {4000, 3984, 3968, 3952};  // four classes, 15.5 KiB in all
    Recycler::Reserve(16 * 1024);
    const long asked = Recycler::HeapRequests();
    void* first[4];
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            void* p = Recycler::Allocate(sizes[i]);
            if (round == 0) first[i] = p;
            EXPECT_EQ(p, first[i]) << "a freed block of size " << sizes[i] << " was not handed out again";
        }
        for (int i = 0; i < 4; ++i) Recycler::Release(first[i], sizes[i]);
    }
    EXPECT_EQ(Recycler::HeapRequests(), asked);
}

namespace {
// A routine with a frame of a size no other routine has (its buffer lives across the wait).
struct BigFramed : Component {
    int sum = 0;
    Routine Hold() {
        char buffer[2500] = {};
        buffer[2499] = 1;
        co_await NextFrame();
        sum += buffer[2499];
    }
};
}  // namespace

// Routines started in the middle of a run, with a frame size used for the first time or again
// after the last one ended, take their frames from the reserve and the freed blocks.
TEST_F(EngineTest, RoutinesStartedMidRunAskTheHeapForNothing) {
    if (!Recycler::Recycles()) GTEST_SKIP() << "sanitizer builds take every block from the heap";
    auto& holder = world.CreateObject("holder").AddComponent<BigFramed>();
    Steps(1);
    Recycler::Reserve(16 * 1024);
    const long asked = Recycler::HeapRequests();
    const long outstanding = Recycler::Outstanding();
    for (int i = 0; i < 3; ++i) {
        holder.StartCoroutine(holder.Hold());
        holder.StartCoroutine(holder.Hold());  // two at once: the second needs a second block
        Steps(2);
    }
    EXPECT_EQ(holder.sum, 6);
    EXPECT_EQ(Recycler::HeapRequests(), asked);
    EXPECT_EQ(Recycler::Outstanding(), outstanding) << "a finished routine's frame was not given back";
}

// A renderer's own material, recoloured and removed with its copy, leaves only storage behind: the
// next copy in that storage draws with the shared material, and its own copy starts from the
// shared colours (not the last copy's), taking the kept lists without asking the heap.
TEST_F(EngineTest, AReusedRenderersOwnMaterialStartsFromTheSharedOne) {
    Material& gold = world.GetMaterial("Gold");
    gold.SetColor("_BaseColor", {1, 0.8f, 0, 1});
    GameObject& tmpl = world.CreateTemplate("coin");
    tmpl.AddComponent<MeshRenderer>().sharedMaterial = &gold;

    GameObject* first = &world.Instantiate(tmpl, {0, 0, 0}, Quaternion::Identity());
    Material& own = first->GetComponent<MeshRenderer>()->OwnMaterial();
    own.SetColor("_BaseColor", {1, 0, 0, 1});
    own.SetColor("_EmissionColor", {0, 0, 1, 1});
    EXPECT_EQ(gold.GetColor("_BaseColor").g, 0.8f) << "the shared material was recoloured";
    world.Destroy(first);
    Steps(1);

    Recycler::Reserve(4096);
    const long asked = Recycler::HeapRequests();
    GameObject& second = world.Instantiate(tmpl, {1, 0, 0}, Quaternion::Identity());
    ASSERT_EQ(&second, first);
    auto* renderer = second.GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->material(), &gold);
    Material& again = renderer->OwnMaterial();
    EXPECT_EQ(again.GetColor("_BaseColor").g, 0.8f);
    EXPECT_FALSE(again.HasColor("_EmissionColor"));
    again.SetColor("_BaseColor", {0, 1, 0, 1});
    if (Recycler::Recycles()) {
        EXPECT_EQ(Recycler::HeapRequests(), asked);
    }
}

// Storage reserved for copies of a template is what the copies are made in: reserving creates no
// scene object and wakes nothing, copies up to the reserved number ask the recycled memory for
// nothing and are fresh copies, a second reservation of the same number makes nothing more, and
// a copy beyond it is made as before. A reservation made while a scene is loading (the level's
// first frame) survives the end of that frame.
TEST_F(EngineTest, ReservedStorageHoldsTheCopiesOfATemplate) {
    GameObject* tmpl = nullptr;
    world.RegisterScene("Reserved", [&tmpl](World& w) {
        tmpl = &w.CreateTemplate("row");
        tmpl->SetTag("Coin");
        tmpl->AddComponent<Piece>().settings = {1, 2, 3};
        w.CreateTemplate("coin", &tmpl->transform()).AddComponent<BoxCollider>().isTrigger = true;
    });
    world.LoadSceneNow("Reserved");
    const size_t objects = world.ObjectCount();
    world.Reserve(*tmpl, 3);
    EXPECT_EQ(world.ObjectCount(), objects);
    EXPECT_EQ(world.CountWithTag("Coin"), 0);
    EXPECT_TRUE(Log().empty());
    Steps(1);

    const long reserved = Recycler::Outstanding();
    std::vector<GameObject*> copies;
    for (int i = 0; i < 3; ++i)
        copies.push_back(&world.Instantiate(*tmpl, {float(i), 0, 0}, Quaternion::Identity()));
    EXPECT_EQ(Recycler::Outstanding(), reserved) << "a reserved copy asked for new storage";
    EXPECT_EQ(world.CountWithTag("Coin"), 3);
    EXPECT_EQ(world.physics().ColliderCount(), 3u);
    for (GameObject* copy : copies) {
        ASSERT_EQ(copy->transform().childCount(), 1u);
        EXPECT_EQ(copy->GetComponent<Piece>()->settings, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(Log(), (std::vector<std::string>{"Piece.Awake:0", "Piece.Awake:0", "Piece.Awake:0"}));

    world.Reserve(*tmpl, 3);
    EXPECT_EQ(Recycler::Outstanding(), reserved);
    world.Instantiate(*tmpl);
    EXPECT_GT(Recycler::Outstanding(), reserved);
    EXPECT_EQ(world.CountWithTag("Coin"), 4);
}

// Room in the lists only: no storage is made, copies are made when asked for, and a later
// reservation makes spares for what is still missing beyond the live copies.
TEST_F(EngineTest, RoomForCopiesMakesNoStorage) {
    GameObject* tmpl = nullptr;
    world.RegisterScene("Room", [&tmpl](World& w) {
        tmpl = &w.CreateTemplate("row");
        tmpl->AddComponent<Piece>().settings = {4};
        w.CreateTemplate("coin", &tmpl->transform()).AddComponent<BoxCollider>().isTrigger = true;
    });
    world.LoadSceneNow("Room");
    Steps(1);
    const long before = Recycler::Outstanding();
    world.ReserveRoom(*tmpl, 5);
    EXPECT_EQ(Recycler::Outstanding(), before);

    world.Instantiate(*tmpl);
    const long oneCopy = Recycler::Outstanding();
    EXPECT_GT(oneCopy, before) << "the first copy is made when asked for";
    world.Reserve(*tmpl, 3);
    const long reserved = Recycler::Outstanding();
    EXPECT_GT(reserved, oneCopy);
    world.Instantiate(*tmpl);
    world.Instantiate(*tmpl);
    EXPECT_EQ(Recycler::Outstanding(), reserved) << "a reserved copy asked for new storage";
    EXPECT_EQ(world.physics().ColliderCount(), 3u);
}
