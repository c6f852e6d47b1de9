// The authored levels, checked as a designer's rules: every branch set a level can make leaves the
// figure a way through by turning, every level can be completed, and the features arrive in order.
//
// What a branch set can be, from the placement rules: the set's kind is any kind the level enables
// (a chance of 0 still passes on a draw of exactly 0); a one-side set fills any one side, the set of
// CreationTwoBranch any three, that of CreationThreeBranch any two, a four-side set all four. The
// side s gets levelBranchs[trunc(differentCreationBranch[s])], and on a mixing level levelBranchs
// may be in any order. A block angle turns the whole segment, which a multiple of 90 degrees only
// moves to other sides. In swipe mode a branch shows its own colour or one of its swipe colours when
// the figure arrives, except in four-side sets, which keep their own colour. The figure has its
// steady colour, or on colour-changing levels any of the four branch colours.
//
// A set leaves a way through when, whatever colour the figure has, one side is free or holds a
// branch that can only show that colour. And a figure that is never turned must meet a branch of
// another colour early, so that no level is won without playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "level/LevelConfiguration.h"
#include "scene/Tuning.h"

namespace {

using Ombrel::LevelConfiguration;
using scene::BranchTuning;

constexpr int SIDES = 4;

struct Kind {
    const char* name;
    bool LevelConfiguration::*active;
    int filledSides;
    bool keepsOwnColour;  // four-side sets in swipe mode stay on their own colour
};

constexpr std::array<Kind, 4> KINDS = {{
    {"one-side", &LevelConfiguration::isOneBranchActive, 1, false},
    {"CreationTwoBranch", &LevelConfiguration::isTwoBranchActive, 3, false},
    {"CreationThreeBranch", &LevelConfiguration::isThreeBranchActive, 2, false},
    {"four-side", &LevelConfiguration::isFourBranchActive, 4, true},
}};

// The branch colour (index into BranchTuning::colors) equal to c, or -1.
int BranchColour(const BranchTuning& branches, engine::Color c) {
    for (size_t i = 0; i < branches.colors.size(); ++i)
        if (engine::Color::Approximately(branches.colors[i], c)) return static_cast<int>(i);
    return -1;
}

// The colours the figure can have when it meets a set; empty when its steady colour is no branch colour.
std::set<int> FigureColours(const LevelConfiguration& level, const BranchTuning& branches) {
    if (level.isPlayerColorChange) return {0, 1, 2, 3};
    int c = BranchColour(branches, level.playerColor.at(static_cast<size_t>(level.playerColorIndex)));
    if (c < 0) return {};
    return {c};
}

// Every order levelBranchs can be in when a set is made.
std::vector<std::vector<int>> TemplateOrders(const LevelConfiguration& level, const BranchTuning& branches) {
    std::vector<int> colours;
    for (const std::string& name : level.levelBranchsNames) colours.push_back(branches.Find(name)->color);
    std::vector<size_t> order(colours.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::vector<int>> orders;
    do {
        std::vector<int> o;
        for (size_t i : order) o.push_back(colours[i]);
        orders.push_back(o);
    } while (level.isMixLevelBranchs && std::next_permutation(order.begin(), order.end()));
    return orders;
}

std::array<int, SIDES> SideColours(const LevelConfiguration& level, const std::vector<int>& order) {
    const auto& d = level.differentCreationBranch;
    std::array<float, SIDES> index = {d.x, d.y, d.z, d.w};
    std::array<int, SIDES> colours{};
    for (int s = 0; s < SIDES; ++s) colours[s] = order.at(static_cast<size_t>(std::trunc(index[s])));
    return colours;
}

// The colours the branch of a template colour can show when the figure arrives.
std::set<int> Shown(int colour, const LevelConfiguration& level, const Kind& kind,
                    const BranchTuning& branches) {
    std::set<int> shown = {colour};
    if (level.isSwipeColor && !kind.keepsOwnColour)
        for (const scene::BranchTemplateTuning& t : branches.templates)
            if (t.color == colour) shown.insert(t.swipeColors.begin(), t.swipeColors.end());
    return shown;
}

// A description of the first set of the level that blocks the figure, or "" when none does.
std::string BlockingSet(const LevelConfiguration& level, const BranchTuning& branches) {
    std::set<int> figure = FigureColours(level, branches);
    if (figure.empty()) return "the figure's steady colour is no branch colour";
    for (const std::vector<int>& order : TemplateOrders(level, branches)) {
        std::array<int, SIDES> sideColour = SideColours(level, order);
        for (const Kind& kind : KINDS) {
            if (!(level.*kind.active)) continue;
            for (unsigned filled = 0; filled < (1u << SIDES); ++filled) {
                if (std::popcount(filled) != kind.filledSides) continue;
                for (int c : figure) {
                    bool through = false;
                    for (int s = 0; s < SIDES && !through; ++s)
                        through = !(filled & (1u << s)) ||
                                  Shown(sideColour[s], level, kind, branches) == std::set<int>{c};
                    if (!through)
                        return std::string(kind.name) + " set blocks a figure of colour " +
                               BranchTuning::COLOR_NAMES[static_cast<size_t>(c)];
                }
            }
        }
    }
    return "";
}

// Whether some branch the level makes has a colour the figure can have, so passes can be counted.
bool CanPass(const LevelConfiguration& level, const BranchTuning& branches) {
    bool anyKind = level.isOneBranchActive || level.isTwoBranchActive || level.isThreeBranchActive ||
                   level.isFourBranchActive;
    if (!anyKind) return false;
    std::set<int> figure = FigureColours(level, branches);
    for (const std::vector<int>& order : TemplateOrders(level, branches))
        for (int colour : SideColours(level, order))
            if (figure.count(colour)) return true;
    return false;
}

// The side a block angle turns to the top of the column: a figure that is never turned rides
// there. Sides in the order forward, back, up, down.
int SideOnTop(float blockAngle) {
    const std::array<engine::Vector3, SIDES> points = {
        engine::Vector3{0, 0, 0.5f}, engine::Vector3{0, 0, -0.5f}, engine::Vector3{0, 0.5f, 0},
        engine::Vector3{0, -0.5f, 0}};
    engine::Quaternion turn = engine::Quaternion::Euler(blockAngle, 0, 0);
    for (int s = 0; s < SIDES; ++s)
        if (engine::Vector3::Distance(turn * points[static_cast<size_t>(s)], points[2]) < 1e-3f) return s;
    return -1;
}

// Whether a figure that is never turned meets, within the first cycle of block angles, a set whose
// top side holds a branch of another colour than the one it starts with (in the authored order of
// levelBranchs; a mixing level only draws other orders as well). On a colour-changing level every
// pass gives the figure another colour, so even tops all of its starting colour kill at the second.
bool NeverTurningMeetsAnotherColour(const LevelConfiguration& level, const BranchTuning& branches) {
    if (level.isPlayerColorChange) return true;
    int start = BranchColour(branches, level.playerColor.at(static_cast<size_t>(level.playerColorIndex)));
    std::array<int, SIDES> sideColour = SideColours(level, TemplateOrders(level, branches).front());
    for (float angle :
         {level.firstBranchBlock, level.secondBranchBlock, level.thirdBranchBlock, level.fourthBranchBlock}) {
        int top = SideOnTop(angle);
        if (top >= 0 && sideColour[static_cast<size_t>(top)] != start) return true;
    }
    return false;
}

class LevelData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        branches_ = scene::LoadBranchTuning();
        levels_ = scene::LoadLevelTuning(branches_).levelConfigurations;
    }
    // A four-template level with all four kinds on and the figure's steady colour blue.
    static LevelConfiguration Sample() {
        LevelConfiguration l;
        l.levelBranchsNames = {"BlueBranch", "GreenBranch", "OrangeBranch", "YellowBranch"};
        l.differentCreationBranch = {0, 1, 2, 3};
        l.playerColor = {branches_.colors.begin(), branches_.colors.end()};
        l.playerColorIndex = 0;
        l.isOneBranchActive = l.isTwoBranchActive = l.isThreeBranchActive = l.isFourBranchActive = true;
        return l;
    }
    static inline BranchTuning branches_;
    static inline std::vector<LevelConfiguration> levels_;
};

TEST_F(LevelData, TheCheckFindsSetsThatBlock) {
    LevelConfiguration good = Sample();
    EXPECT_EQ(BlockingSet(good, branches_), "");

    LevelConfiguration noBlue = Sample();  // a four-side set without the figure's colour
    noBlue.levelBranchsNames[0] = "GreenBranch";
    EXPECT_NE(BlockingSet(noBlue, branches_), "");

    LevelConfiguration changing = Sample();  // a changing colour needs all four colours on a four-side set
    changing.isPlayerColorChange = true;
    EXPECT_EQ(BlockingSet(changing, branches_), "");
    changing.differentCreationBranch = {0, 1, 2, 2};
    EXPECT_NE(BlockingSet(changing, branches_), "");

    LevelConfiguration mixed = Sample();  // blue on two sides holds only while the order holds
    mixed.differentCreationBranch = {0, 0, 1, 1};
    EXPECT_EQ(BlockingSet(mixed, branches_), "");
    mixed.isMixLevelBranchs = true;
    EXPECT_NE(BlockingSet(mixed, branches_), "");

    LevelConfiguration swiping = Sample();  // four-side sets keep their own colour in swipe mode
    swiping.isSwipeColor = true;
    EXPECT_EQ(BlockingSet(swiping, branches_), "");

    LevelConfiguration fewerSides = noBlue;  // a free side is always a way through...
    fewerSides.isFourBranchActive = false;
    EXPECT_EQ(BlockingSet(fewerSides, branches_), "");
    // ...but a level whose branches never have the figure's colour cannot be completed.
    EXPECT_TRUE(CanPass(good, branches_));
    EXPECT_FALSE(CanPass(fewerSides, branches_));
}

TEST_F(LevelData, EverySetLeavesAWayThroughAndEveryLevelCanBeCompleted) {
    for (size_t i = 0; i < levels_.size(); ++i) {
        SCOPED_TRACE("Level " + std::to_string(i + 1));
        const LevelConfiguration& level = levels_[i];
        EXPECT_EQ(BlockingSet(level, branches_), "");
        EXPECT_TRUE(CanPass(level, branches_));
        for (float angle : {level.firstBranchBlock, level.secondBranchBlock, level.thirdBranchBlock,
                            level.fourthBranchBlock})
            EXPECT_EQ(std::fmod(angle, 90.0f), 0.0f) << "a tap turns 90 degrees; block angle " << angle;
    }
}

TEST_F(LevelData, TheCheckFindsLevelsWhereNeverTurningIsSafe) {
    LevelConfiguration safe = Sample();  // blue on top, blue figure, no block angle
    safe.differentCreationBranch = {1, 2, 0, 3};
    EXPECT_FALSE(NeverTurningMeetsAnotherColour(safe, branches_));
    LevelConfiguration turned = safe;  // a block angle brings another side to the top
    turned.thirdBranchBlock = 90;
    EXPECT_TRUE(NeverTurningMeetsAnotherColour(turned, branches_));
    EXPECT_TRUE(NeverTurningMeetsAnotherColour(Sample(), branches_));  // orange on top
    LevelConfiguration changing = safe;  // the second blue top meets a figure of another colour
    changing.isPlayerColorChange = true;
    EXPECT_TRUE(NeverTurningMeetsAnotherColour(changing, branches_));
}

// A player who never taps must not survive a level: somewhere in the first four sets the top of
// the column carries a colour the figure does not start with.
TEST_F(LevelData, NeverTappingMeetsAWrongColourEarlyOnEveryLevel) {
    for (size_t i = 0; i < levels_.size(); ++i) {
        SCOPED_TRACE("Level " + std::to_string(i + 1));
        EXPECT_TRUE(NeverTurningMeetsAnotherColour(levels_[i], branches_));
    }
}

TEST_F(LevelData, FeaturesArriveInOrderFiveLevelsEach) {
    struct Feature {
        const char* name;
        bool LevelConfiguration::*flag;
        int firstLevel;
    };
    const Feature features[] = {
        {"gift boxes", &LevelConfiguration::isGiftActive, 1},
        {"changing colour", &LevelConfiguration::isPlayerColorChange, 6},
        {"shield", &LevelConfiguration::isShieldActive, 11},
        {"magnet", &LevelConfiguration::isMagnetActive, 16},
        {"speed-up", &LevelConfiguration::isSpeedUpActive, 21},
        {"black cube", &LevelConfiguration::isBlackCubeActive, 26},
        {"colour cube", &LevelConfiguration::isColorCubeActive, 31},
        {"laser cube", &LevelConfiguration::isLazerCubeActive, 36},
        {"swipe colours", &LevelConfiguration::isSwipeColor, 41},
        {"rotate the figure", &LevelConfiguration::isRotatePlayer, 46},
    };
    for (const Feature& f : features) {
        SCOPED_TRACE(f.name);
        auto first = std::find_if(levels_.begin(), levels_.end(), [&](const auto& l) { return l.*f.flag; });
        ASSERT_NE(first, levels_.end());
        EXPECT_EQ(first - levels_.begin() + 1, f.firstLevel);
        // Its own five levels all have it.
        for (int level = f.firstLevel; level < f.firstLevel + 5; ++level)
            EXPECT_TRUE(levels_[static_cast<size_t>(level - 1)].*f.flag) << "level " << level;
    }
}

TEST_F(LevelData, EveryLevelHasItsPrizes) {
    for (size_t i = 0; i < levels_.size(); ++i) {
        SCOPED_TRACE("Level " + std::to_string(i + 1));
        const LevelConfiguration& l = levels_[i];
        EXPECT_EQ(int(l.isPrizeKey) + int(l.isPrizeCoin) + int(l.isPrizeDiamond), 1);
        EXPECT_GT(l.prizeAmount, 0);
        EXPECT_GT(l.goodJobPrizeValue, 0);
        EXPECT_GT(l.thatNicePrizeValue, 0);
        EXPECT_GT(l.perfectPrizeValue, 0);
    }
}

}  // namespace
