// Counters roll to a new number in the picture over their count-up time, keep what stands around
// the number and its leading zeros, and jump when what changed is not a count. The text itself holds
// the true value all along.
#include <gtest/gtest.h>

#include "OffscreenFixture.h"
#include "RenderTestScene.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "frontend/CountUp.h"

namespace frontend_test {
namespace {

struct RollCase {
    const char* before;
    const char* after;
    const char* low;   // the drawn text halfway lies strictly between these (same length)
    const char* high;  // (both null: it jumps at once)
};

const RollCase ROLLS[] = {
    {"0", "50", "0", "50"},
    {"Score 5", "Score 9", "Score 5", "Score 9"},
    {"006", "012", "006", "012"},
    {"120", "80", "080", "120"},  // counting down, past a change in width
    {"Level 1", "GAME OVER", nullptr, nullptr},
    {"x2", "2 keys", nullptr, nullptr},
};

long long NumberIn(const std::string& s) {
    size_t end = s.find_last_of("0123456789");
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(s[begin - 1]))) --begin;
    return std::stoll(s.substr(begin, end + 1 - begin));
}

TEST(CountUpTest, ACounterRollsToItsNewNumberAndJumpsWhenItIsNoCount) {
    for (const RollCase& c : ROLLS) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        engine::World world{1};
        auto& text = world.CreateObject("Counter").AddComponent<engine::Text>();
        text.countUpSeconds = 0.3f;
        text.text = c.before;
        frontend::CountUp rolls;
        EXPECT_EQ(rolls.Drawn(text, 1.0), c.before);  // first seen: as it is
        text.text = c.after;
        const std::string first = rolls.Drawn(text, 1.0);
        const std::string halfway = rolls.Drawn(text, 1.15);
        if (!c.low) {
            EXPECT_EQ(first, c.after);
            EXPECT_EQ(halfway, c.after);
        } else {
            EXPECT_EQ(first, c.before);  // the frame it changed starts from the old number
            std::string prefix(c.after, std::string(c.after).find_first_of("0123456789"));
            EXPECT_EQ(halfway.substr(0, prefix.size()), prefix);
            long long v = NumberIn(halfway);
            EXPECT_GT(v, std::min(NumberIn(c.low), NumberIn(c.high)));
            EXPECT_LT(v, std::max(NumberIn(c.low), NumberIn(c.high)));
            if (c.after[0] == '0') {
                EXPECT_EQ(halfway.size(), std::string(c.after).size());  // leading zeros kept
            }
        }
        EXPECT_EQ(rolls.Drawn(text, 1.3), c.after);
        EXPECT_EQ(text.text, c.after);  // only the picture rolled
    }
}

TEST(CountUpTest, AChangeInMidRollCarriesOnFromWhereThePictureIsAndAClockThatWentBackEndsIt) {
    engine::World world{1};
    auto& text = world.CreateObject("Counter").AddComponent<engine::Text>();
    text.countUpSeconds = 0.3f;
    text.text = "0";
    frontend::CountUp rolls;
    rolls.Drawn(text, 2.0);
    text.text = "100";
    rolls.Drawn(text, 2.0);
    long long midway = std::stoll(rolls.Drawn(text, 2.15));
    text.text = "0";
    long long after = std::stoll(rolls.Drawn(text, 2.15));
    EXPECT_EQ(after, midway);                               // no jump back to 0 ...
    EXPECT_LT(std::stoll(rolls.Drawn(text, 2.3)), midway);  // ... it rolls down from there
    text.text = "7";
    rolls.Drawn(text, 2.4);
    EXPECT_EQ(rolls.Drawn(text, 0.5), "7");  // a fresh run's clock
    text.countUpSeconds = 0;                 // not a counter: always its own text
    text.text = "900";
    EXPECT_EQ(rolls.Drawn(text, 0.6), "900");
}

class CountUpPictureTest : public OffscreenTest {
protected:
    engine::World world{1};
    RenderTestScene scene = BuildRenderTestScene(world);
    float ChangeInRect(const Picture& a, const Picture& b, const std::array<engine::Vector2, 4>& q) {
        float most = 0;
        for (float y = q[0].y; y < q[2].y; y += 2)
            for (float x = q[0].x; x < q[2].x; x += 2)
                most = std::max(most, ColorDistance(a.At(x, y), b.At(x, y)));
        return most;
    }
};

TEST_F(CountUpPictureTest, TheScoreDrawsNumbersOnTheWayThenItsNewValue) {
    scene.score->countUpSeconds = 0.3f;
    engine::Time::Advance(1 / 60.0f);
    Draw(world);
    std::array<engine::Vector2, 4> q;
    ASSERT_TRUE(host().ui().BoundsOf(scene.score->gameObject(), q));
    scene.score->text = "SCORE 90";
    Picture rolling = Draw(world);  // the frame it changed: still 42
    for (int i = 0; i < 9; ++i) engine::Time::Advance(1 / 60.0f);
    Picture midway = Draw(world);
    for (int i = 0; i < 12; ++i) engine::Time::Advance(1 / 60.0f);
    Picture settled = Draw(world);
    // The same moment drawn by a counter that jumps: what the settled picture must show.
    scene.score->countUpSeconds = 0;
    Picture jumped = Draw(world);
    EXPECT_GT(ChangeInRect(rolling, jumped, q), 0.3f);
    EXPECT_GT(ChangeInRect(midway, jumped, q), 0.3f);
    EXPECT_GT(ChangeInRect(midway, rolling, q), 0.3f);
    EXPECT_LT(ChangeInRect(settled, jumped, q), 0.01f);
}

}  // namespace
}  // namespace frontend_test
