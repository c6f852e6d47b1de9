/*
 * Checks contacts, rays and world boxes. Most tests place boxes in the fixture's world, step it so
 * that physics finds the pairs, and count the "Enter" lines that Recorder components write to the
 * shared log. The log is cleared after the boxes are built or a first step is taken, so that only
 * the lines under test are counted. The overlap and world box tests work on the shapes directly
 * and need no step.
 */
#include "EngineTestSupport.h"

#include "engine/Physics.h"

using namespace engine;
using namespace enginetest;

namespace {

// Builds a box of the default size, one unit along each side, at the given place. The label is set
// after the Recorder is added, so what it logs while being added still begins with "r.".
GameObject& Box(World& w, const char* name, Vector3 at, bool trigger, bool body) {
    auto& go = w.CreateObject(name);
    go.transform().SetPosition(at);
    go.AddComponent<BoxCollider>().isTrigger = trigger;
    if (body) go.AddComponent<Rigidbody>();
    go.AddComponent<Recorder>().label = name;
    return go;
}

}  // namespace

TEST_F(EngineTest, ContactBeginsOncePerPairForBothSides) {
    auto& player = Box(world, "player", {0, 0, 0}, true, true);
    Box(world, "branch", {3, 0, 0}, false, false);
    Log().clear();
    Steps(1);
    EXPECT_TRUE(std::find(Log().begin(), Log().end(), "player.Enter:branch") == Log().end());
    // The player now spans x 2 to 3 and the branch 2.5 to 3.5, so they overlap. They go on
    // overlapping for three frames, yet each side may hear of it once only.
    player.transform().SetPosition({2.5f, 0, 0});
    Log().clear();
    Steps(3);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "player.Enter:branch"), 1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "branch.Enter:player"), 1);
}

TEST_F(EngineTest, SwitchedOffColliderGivesNoContactAndBeginsAgainWhenBack) {
    Box(world, "player", {0, 0, 0}, true, true);
    // The coin overlaps the player from the start and neither moves, so the collider's switch
    // alone decides whether there is a contact.
    auto& coin = Box(world, "coin", {0.5f, 0, 0}, true, false);
    auto* col = coin.GetComponent<BoxCollider>();
    col->SetEnabled(false);
    Log().clear();
    Steps(2);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "player.Enter:coin"), 0);
    col->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "player.Enter:coin"), 1);
}

TEST_F(EngineTest, BodylessCollidersNeverTouchEachOther) {
    Box(world, "a", {0, 0, 0}, true, false);
    // These overlap by 0.8 and both are triggers, but neither has a Rigidbody, and a pair needs at
    // least one to make contact.
    Box(world, "b", {0.2f, 0, 0}, true, false);
    Log().clear();
    Steps(1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "a.Enter:b"), 0);
}

TEST_F(EngineTest, ChildColliderMovesWithTurnedParent) {
    // A branch cube sticking up from a segment; a quarter turn brings it to the forward side.
    auto& pivot = world.CreateObject("pivot");
    auto& cube = world.CreateObject("cube", &pivot.transform());
    cube.transform().SetLocalPosition({0, 1, 0});
    cube.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    cube.AddComponent<Recorder>().label = "cube";
    // Both boxes are half a unit wide. At first the cube is at (0, 1, 0) and the player at (0, 0,
    // 1), well apart; turning the pivot puts the cube exactly on the player, though the cube's own
    // local position never changes.
    Box(world, "player", {0, 0, 1}, true, true).transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Log().clear();
    Steps(1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "player.Enter:cube"), 0);
    pivot.transform().Rotate({90, 0, 0});
    Steps(1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "player.Enter:cube"), 1);
}

TEST(OverlapTest, OrientedBoxesSeparateOnEdgeAxes) {
    BoxCollider::Box a{}, b{};
    auto make = [](BoxCollider::Box& box, Vector3 c, Quaternion q) {
        box.center = c;
        box.axis[0] = q * Vector3::Right();
        box.axis[1] = q * Vector3::Up();
        box.axis[2] = q * Vector3::Forward();
        box.half = {0.5f, 0.5f, 0.5f};
        // Half the diagonal of a unit cube, the square root of 3 over 2, so min and max enclose
        // the cube however it is turned.
        float r = 0.8660254f;
        box.min = c - Vector3{r, r, r};
        box.max = c + Vector3{r, r, r};
    };
    // Two cubes turned 45 degrees about y: their corners come close but do not meet.
    make(a, {0, 0, 0}, Quaternion::Euler(0, 45, 0));
    // Turned by 45 degrees, each cube reaches 0.707 along x, so the corners meet at a distance of
    // 1.414: 1.5 leaves a gap and 1.3 does not. The min and max bounds overlap in both cases, so
    // the answer has to come from the turned axes.
    make(b, {1.5f, 0, 0}, Quaternion::Euler(0, 45, 0));
    EXPECT_FALSE(Physics::Overlap(a, b));
    make(b, {1.3f, 0, 0}, Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Physics::Overlap(a, b));
}

TEST_F(EngineTest, RaycastFindsNearestAndSkipsBoxesHoldingTheOrigin) {
    Box(world, "near", {2, 0, 0}, true, false);
    Box(world, "far", {5, 0, 0}, false, false);
    Box(world, "around", {0, 0, 0}, false, false);
    RaycastHit hit;
    // The box around the origin is passed over, and the near one begins at 2 - 0.5 = 1.5.
    ASSERT_TRUE(world.physics().Raycast({0, 0, 0}, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5);
    // The last argument leaves triggers out, so the ray goes through the near box to the solid one
    // behind it.
    ASSERT_TRUE(world.physics().Raycast({0, 0, 0}, {1, 0, 0}, 10, hit, false));
    EXPECT_EQ(hit.collider->gameObject().name, "far");
    // A length of 1.4 ends just short of the face at 1.5, and a ray at height 3 passes above all
    // the boxes.
    EXPECT_FALSE(world.physics().Raycast({0, 0, 0}, {1, 0, 0}, 1.4f, hit));
    EXPECT_FALSE(world.physics().Raycast({0, 3, 0}, {1, 0, 0}, 10, hit));
}

TEST_F(EngineTest, TouchedSideHearsFirstAndBothHearEvenIfTheFirstSwitchesOff) {
    struct Switcher : Component {
        void OnTriggerEnter(BoxCollider& other) override {
            Log().push_back("branch.Enter:" + other.gameObject().name);
            // Switching off inside the callback must not cost the player its own call for the same
            // contact.
            gameObject().GetComponent<BoxCollider>()->SetEnabled(false);  // a pass disarms the branch
        }
    };
    Box(world, "player", {0, 0, 0}, true, true);
    auto& branch = world.CreateObject("branch");
    branch.transform().SetPosition({3, 0, 0});
    branch.AddComponent<BoxCollider>();
    // Built by hand instead of with Box, because it takes a Switcher in place of the Recorder.
    branch.AddComponent<Switcher>();
    Steps(1);
    Log().clear();
    world.Find("player")->transform().SetPosition({2.5f, 0, 0});
    Steps(1);
    // The player's Recorder also logs its updates, so the contact lines are picked out before
    // their order is compared.
    std::vector<std::string> enters;
    for (auto& l : Log())
        if (l.find(".Enter:") != std::string::npos) enters.push_back(l);
    EXPECT_EQ(enters, (std::vector<std::string>{"branch.Enter:player", "player.Enter:branch"}));
}

TEST_F(EngineTest, CopiesOfTemplatesUpdateAndHearContacts) {
    auto& tmpl = world.CreateTemplate("coin");
    tmpl.AddComponent<BoxCollider>().isTrigger = true;
    tmpl.AddComponent<Recorder>().label = "coin";
    // The copy has to carry over the label and the trigger flag. A count of 1 below also shows
    // that the template itself does not update or touch the player.
    world.Instantiate(tmpl, {0.3f, 0, 0}, Quaternion::Identity());
    Box(world, "player", {0, 0, 0}, true, true);
    Log().clear();
    Steps(1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "coin.Update"), 1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "coin.Enter:player"), 1);
}

// Physics keeps its order along x through a turn about x; a later slide along x in the same
// frame, before anything read the placement, must still move the box to its new place.
TEST_F(EngineTest, TurnAboutXThenSlideAlongXInOneFrameMeetsTheBody) {
    auto& pivot = world.CreateObject("pivot");
    auto& cube = world.CreateObject("cube", &pivot.transform());
    cube.transform().SetLocalPosition({0, 1, 0});
    cube.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    // Statics between the cube and the player, so that the slide changes the order along x.
    for (int i = 1; i < 8; ++i) Box(world, "post", {static_cast<float>(i), -5, 0}, false, false);
    // Stands where the cube ends up: the turn takes the cube from (0, 1, 0) to (0, 0, 1), and the
    // slide takes it on to (8, 0, 1). The posts lie at y = -5, out of reach of both.
    Box(world, "player", {8, 0, 1}, true, true).transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Steps(1);
    Log().clear();
    pivot.transform().Rotate({90, 0, 0});
    pivot.transform().SetPosition({8, 0, 0});
    Steps(1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "player.Enter:cube"), 1);
}

// Removed statics leave holes that are closed up in batches; what remains is still found, in
// order, by contacts and rays.
TEST_F(EngineTest, ManyRemovalsKeepTheRestFindable) {
    std::vector<GameObject*> posts;
    for (int i = 0; i < 200; ++i)
        posts.push_back(&Box(world, "post", {static_cast<float>(i) * 0.5f, 0, 0}, false, false));
    auto& player = Box(world, "player", {-5, 0, 0}, true, true);
    Steps(1);
    // Keeps posts 7, 17, 27 and so on: 20 posts, 5 units apart, which with the player make the 21
    // colliders counted below. Destroy takes effect at the end of a frame, so a step must come
    // before the count.
    for (int i = 0; i < 200; ++i)
        if (i % 10 != 7) world.Destroy(posts[static_cast<size_t>(i)]);
    Steps(1);
    EXPECT_EQ(world.physics().ColliderCount(), 21u);
    RaycastHit hit;
    // The ray starts between the player and the first post. The nearest post left is number 7, at
    // 7 * 0.5 = 3.5.
    ASSERT_TRUE(world.physics().Raycast({-1, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_FLOAT_EQ(hit.collider->transform().position().x, 3.5f);
    Log().clear();
    // The place of post 107. Its neighbours stand at 48.5 and 58.5, so exactly one contact may
    // begin.
    player.transform().SetPosition({53.5f, 0, 0});
    Steps(1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "player.Enter:post"), 1);
}

// A box that only moved reuses its axes and extents; a turn, a new scale, size or centre works
// them out again. Each step's box is checked against where the collider stands.
TEST_F(EngineTest, WorldBoxFollowsMovesTurnsAndResizes) {
    GameObject& go = world.CreateObject("box");
    auto& box = go.AddComponent<BoxCollider>();
    box.size = {2, 1, 1};
    box.center = {0.5f, 0, 0};
    go.transform().SetPosition({0, 0, 0});  // registered with the default shape: placed again
    // Compares the centre and the full widths along the world axes, so a turned box is judged by
    // the space it takes up in the world.
    auto expectBox = [&](Vector3 center, Vector3 half) {
        const BoxCollider::Box& b = box.worldBox();
        EXPECT_NEAR(b.center.x, center.x, 1e-5f);
        EXPECT_NEAR(b.center.y, center.y, 1e-5f);
        EXPECT_NEAR(b.center.z, center.z, 1e-5f);
        EXPECT_NEAR(b.max.x - b.min.x, 2 * half.x, 1e-5f);
        EXPECT_NEAR(b.max.y - b.min.y, 2 * half.y, 1e-5f);
        EXPECT_NEAR(b.max.z - b.min.z, 2 * half.z, 1e-5f);
    };
    expectBox({0.5f, 0, 0}, {1, 0.5f, 0.5f});
    go.transform().SetPosition({3, 1, 0});
    expectBox({3.5f, 1, 0}, {1, 0.5f, 0.5f});
    go.transform().SetRotation(Quaternion::Euler(0, 0, 90));  // the long side stands up
    // The turn also swings the centre's offset from (0.5, 0, 0) to (0, 0.5, 0), which lifts y from
    // 1 to 1.5, and the widths along x and y change places.
    expectBox({3, 1.5f, 0}, {0.5f, 1, 0.5f});
    // A move alone: the widths of the turned box must stay as they were, not fall back to the
    // unturned ones.
    go.transform().SetPosition({0, 0, 0});
    expectBox({0, 0.5f, 0}, {0.5f, 1, 0.5f});
    // Only the depth grows, from a half of 0.5 to 1.5. The offset has no z part, so the centre
    // stays put.
    go.transform().SetLocalScale({1, 1, 3});
    expectBox({0, 0.5f, 0}, {0.5f, 1, 1.5f});
    // The position is set after the new size and centre, as at the start, before the box is read.
    // The scale still applies: a depth of 1 times 3 gives a half of 1.5.
    box.size = {2, 2, 1};
    box.center = {0, 0, 0};
    go.transform().SetPosition({1, 0, 0});
    expectBox({1, 0, 0}, {1, 1, 1.5f});
}
