/*
 * Checks the engine's events, random numbers, rotations and transforms without stepping a frame.
 * The event tests change subscriptions around and during a raise and compare which handlers ran.
 * The random tests seed the shared generator first, so their draws repeat. The transform tests
 * build small parent chains in a World of their own, change one level and read the world placement
 * of a node below it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"

using namespace engine;

TEST(EventTest, SubscriptionEndsWithItsScope) {
    Event<int> e;
    int sum = 0;
    {
        // Leaving the block destroys s, which has to take the handler off: the later Invoke(5)
        // must leave sum at 2, not 7.
        Subscription s = e.Subscribe([&](int v) { sum += v; });
        e.Invoke(2);
    }
    e.Invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(EventTest, ChangesDuringRaiseAreSafe) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared ahead of the handlers because the first one captures b and c by reference and
    // changes them while the event is being raised.
    Subscription a, b, c;
    a = e.Subscribe([&] {
        calls.push_back("a");
        b.Reset();                                                        // removed: not called now
        if (!c.Active()) c = e.Subscribe([&] { calls.push_back("c"); });  // added: called next time
    });
    b = e.Subscribe([&] { calls.push_back("b"); });
    // Needs its own line before the assignment, since the handler refers to self.
    Subscription self;
    self = e.Subscribe([&] {
        calls.push_back("self");
        self.Reset();  // unsubscribing itself during the raise
    });
    e.Invoke();
    // In the first raise b is removed before its turn and c is added too late to run. In the
    // second, b and self are gone and c has joined after a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "self"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST(EventTest, SubscriptionOutlivingEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    // The event is gone, so the subscription has to report itself inactive, and the Reset below
    // must cope with having nothing left to leave.
    EXPECT_FALSE(s.Active());
    s.Reset();
}

TEST(RandomTest, RangesFollowTheGameRules) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 200000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);  // the upper end is excluded
        seen.insert(v);
        // Unlike the whole-number range, this one may return its upper end, hence LE rather than
        // LT.
        float f = Random::value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    // With this many draws, 0, 1, 2 and 3 must each turn up; a range that missed one would give a
    // smaller set.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);  // both ends are reachable
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    // Equal ends give that value back, for whole numbers too, although their upper end is
    // otherwise excluded.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(99);
    std::vector<uint32_t> a;
    for (int i = 0; i < 5; ++i) a.push_back(Random::NextUInt());
    // The generator's state is shared by all callers, so seeding it again must restart the
    // sequence from its first number.
    Random::InitState(99);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::NextUInt(), a[static_cast<size_t>(i)]);
}

TEST(MathTest, EulerRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {90, 0, 0}, {0, 180, 0}, {0, 90, 0}, {30, 45, 60}, {270, 10, 5}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // Different angles can describe the same turn, so the test compares the two rotations and
        // not the angles that came back.
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    // Fixes the direction of a positive turn: a quarter turn about x takes up to forward. The
    // transform and physics tests count on it.
    Vector3 up = Quaternion::Euler(90, 0, 0) * Vector3::Up();
    EXPECT_TRUE(Vector3::Approximately(up, {0, 0, 1}));
}

TEST(TransformTest, ReparentKeepsWorldPlacement) {
    World w;
    auto& parent = w.CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = w.CreateObject("c");
    child.transform().SetPosition({11, 1, 0});
    // Passing true keeps the child where it stands in the world. Its offset (1, 1, 0) from the
    // turned, doubled parent becomes the local position (0.5, 0, -0.5).
    child.transform().SetParent(&parent.transform(), true);
    EXPECT_TRUE(Vector3::Approximately(child.transform().position(), {11, 1, 0}));
    parent.transform().Translate({1, 0, 0}, Space::World);
    EXPECT_TRUE(Vector3::Approximately(child.transform().position(), {12, 1, 0}));
    parent.transform().Rotate({90, 0, 0});
    // (1, 1, 0) relative to the pivot turned a further quarter turn about x.
    Vector3 p = child.transform().position();
    // The pivot stands at x = 11 by now, so the turned offset (1, 0, 1) puts the child at (12, 0,
    // 1).
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 1, 1e-4);
}

// After moves alone a refresh works out only the places; a turn or a scale at any level since the
// last refresh, before or after the moves, still reaches every world rotation and scale below.
TEST(TransformTest, MovesThenTurnsOrScalesBeforeARefreshReachEveryNodeBelow) {
    World w;
    auto& root = w.CreateObject("root");
    auto& mid = w.CreateObject("mid", &root.transform());
    auto& leaf = w.CreateObject("leaf", &mid.transform());
    mid.transform().SetLocalPosition({1, 0, 0});
    leaf.transform().SetLocalPosition({0, 1, 0});
    (void)leaf.transform().position();  // all fresh
    // One change to the chain, with the world rotation and scale the leaf must have after it.
    struct Case {
        const char* what;
        std::function<void()> change;
        Quaternion rotation;
        Vector3 scale;
    };
    const Quaternion quarter = Quaternion::Euler(90, 0, 0);
    // Local positions carry over from one case to the next; only turns and scales are put back.
    // That is why the expected place is worked out from the middle node and not written down.
    for (const Case& c : {Case{"a move, then the root turned",
                               [&] {
                                   leaf.transform().SetLocalPosition({0, 2, 0});
                                   root.transform().SetLocalRotation(quarter);
                               },
                               quarter,
                               {1, 1, 1}},
                          Case{"the middle turned, then moved",
                               [&] {
                                   mid.transform().SetLocalRotation(quarter);
                                   mid.transform().SetLocalPosition({3, 0, 0});
                               },
                               quarter,
                               {1, 1, 1}},
                          Case{"the root moved, then scaled",
                               [&] {
                                   root.transform().SetLocalPosition({5, 0, 0});
                                   root.transform().SetLocalScale({2, 2, 2});
                               },
                               Quaternion::Identity(),
                               {2, 2, 2}}}) {
        SCOPED_TRACE(c.what);
        // Undoes the last case, then reads the leaf's position to refresh the chain. Only what
        // c.change() does is then left for the checks to bring up to date.
        root.transform().SetLocalRotation(Quaternion::Identity());
        root.transform().SetLocalScale({1, 1, 1});
        mid.transform().SetLocalRotation(Quaternion::Identity());
        (void)leaf.transform().position();
        c.change();
        // Rotation and scale are read before any position, so these reads themselves must notice
        // the pending turn or scale.
        EXPECT_NEAR(Quaternion::Angle(leaf.transform().rotation(), c.rotation), 0, 1e-3f);
        EXPECT_TRUE(Vector3::Approximately(leaf.transform().lossyScale(), c.scale));
        // And the place agrees with the parent's placement.
        Vector3 expected = mid.transform().TransformPoint(leaf.transform().localPosition());
        EXPECT_TRUE(Vector3::Approximately(leaf.transform().position(), expected));
    }
}
