// The look of a run and its rewards on the real scene: a colour theme per run on the sky and the
// scenery, the streak reward by the number of smashed branches, and the gift boxes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Rendering.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "screens/FeedBackControl.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"
#include "support/GameFixture.h"

namespace {

using Ombrel::GameManager;

// Runs against the built game scene; balances are compared as differences, so the tests don't
// depend on the starting amounts.
class AmbianceTest : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The first frame prepares the run, so the managers and the theme are ready before a test
        // body reads them.
        Step();
    }
    // Looked up on each call, because a scene reload puts another manager in Instance; a reference
    // kept across a reload would dangle.
    GameManager& Gm() { return **GameManager::Instance; }
    Ombrel::FeedBackControl& Fb() { return *Gm().feedBack; }
    // Checks the whole parent chain: a panel that is on under a parent that is off does not count
    // as shown.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    int Coins() { return (**Ombrel::CoinManager::Instance).Coins(); }
    int Diamonds() { return (**Ombrel::DiamondManager::Instance).Diamonds(); }
    int Keys() { return (**Ombrel::KeyManager::Instance).Keys(); }
};

TEST_F(AmbianceTest, EveryRunTakesOneThemeForTheSkyAndTheSceneryTheRendererReads) {
    std::set<int> seen;
    for (int run = 0; run < 12; ++run) {
        // The index picks from both colour lists, so theamColorsStart needs an entry for each one
        // in theamColorsEnd. The sky tint and the scenery's middle colour take the end colour, the
        // fog takes the start colour.
        int k = Gm().theamColorIndex;
        ASSERT_GE(k, 0);
        ASSERT_LT(k, static_cast<int>(tuning.ambiance.theamColorsEnd.size()));
        seen.insert(k);
        const engine::Material* sky = world().FindMaterial("Skybox");
        const engine::Material* scenery = world().FindMaterial("LevelDesign");
        ASSERT_TRUE(sky && scenery);
        auto at = static_cast<size_t>(k);
        EXPECT_TRUE(engine::Color::Approximately(sky->GetColor("_Tint"), tuning.ambiance.theamColorsEnd[at]));
        EXPECT_TRUE(engine::Color::Approximately(scenery->GetColor("_FogColor"),
                                                 tuning.ambiance.theamColorsStart[at]));
        EXPECT_TRUE(engine::Color::Approximately(scenery->GetColor("_MidleColorEnd"),
                                                 tuning.ambiance.theamColorsEnd[at]));
        Gm().GameOver();  // the next run in a freshly loaded scene
        // Longer than the 0.2 s reload delay, so the new scene also gets the frames it needs to
        // choose its theme.
        StepSeconds(0.3f);
    }
    // Guards against a theme that is fixed or chosen only once per program.
    EXPECT_GT(seen.size(), 1u);
}

// A streak of smashed branches and what it earns on a level with the given prizes.
struct StreakCase {
    int smashed;
    const char* panel;  // "" for none
    // 0 pays coins, 1 pays diamonds, and any other number pays keys, which is why both 2 and 7
    // appear in the cases.
    int prizeClass;
};

TEST_F(AmbianceTest, AStreakPaysThePanelsPrizeInItsClassAndClearsTheCount) {
    // The counts sit on the edges of the bands: nothing at 4, goodJob from 5 to 14, thatsNice from
    // 15 to 19, perfect at 20.
    const StreakCase cases[] = {{4, "", 0},           {5, "goodJob", 0},    {14, "goodJob", 1},
                                {15, "thatsNice", 2}, {19, "thatsNice", 7}, {20, "perfect", 1}};
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(c.smashed);
        // Starts each case without the panel and the count left by the one before.
        RestartProgram();
        Step();
        Ombrel::LevelConfiguration& level = *Gm().levelCreationManager->level;
        level.goodJobPrizeValue = level.thatNicePrizeValue = level.perfectPrizeValue = 10;
        level.goodJobPrizeClass = level.thatNicePrizeClass = level.perfectPrizeClass = c.prizeClass;
        // Read after the restart, since stored balances outlive it.
        int coins = Coins(), diamonds = Diamonds(), keys = Keys();
        Gm().collisonForFeedBack = c.smashed;
        Gm().ItemCallSkerlFeedBack(c.smashed);
        std::string panel = Shown(Fb().goodJobFeedPanel)     ? "goodJob"
                            : Shown(Fb().thatsNiceFeedPanel) ? "thatsNice"
                            : Shown(Fb().perfectFeedPanel)   ? "perfect"
                                                             : "";
        EXPECT_EQ(panel, c.panel);
        bool paid = *c.panel != '\0';
        // A streak too short for a prize keeps its count, so 4 stays 4 and can still grow to 5; a
        // paid one starts again from 0.
        EXPECT_EQ(Gm().collisonForFeedBack, paid ? 0 : c.smashed);
        EXPECT_EQ(Coins() - coins, paid && c.prizeClass == 0 ? 10 : 0);
        EXPECT_EQ(Diamonds() - diamonds, paid && c.prizeClass == 1 ? 10 : 0);
        EXPECT_EQ(Keys() - keys, paid && c.prizeClass != 0 && c.prizeClass != 1 ? 10 : 0);
    }
}

TEST_F(AmbianceTest, AGiftShowsItsPanelAndPaysThatKindsSmallOrBigAmount) {
    // Many gifts on one seed: each pays exactly one kind, the kind its panel shows, in an amount of data.
    const auto& t = tuning.ambiance;
    std::set<std::string> kinds;
    for (int gift = 0; gift < 60; ++gift) {
        int coins = Coins(), diamonds = Diamonds(), keys = Keys();
        Gm().GiveTheGift();
        int dc = Coins() - coins, dd = Diamonds() - diamonds, dk = Keys() - keys;
        // Each comparison adds 0 or 1, so the sum is the number of balances that changed. This
        // needs every gift amount in the tuning to be non-zero.
        EXPECT_EQ((dc != 0) + (dd != 0) + (dk != 0), 1);
        if (dc) {
            kinds.insert("coins");
            EXPECT_TRUE(dc == t.smallCoinGift || dc == t.bigCoinGift);
            EXPECT_TRUE(Shown(Fb().coinGiftFeedPanel));
            EXPECT_EQ(Fb().coinText->text, "+" + std::to_string(dc));
        } else if (dd) {
            kinds.insert("diamonds");
            EXPECT_TRUE(dd == t.smallDiamondGift || dd == t.bigDiamondGift);
            EXPECT_TRUE(Shown(Fb().diamondGiftFeedPanel));
        } else {
            kinds.insert("keys");
            EXPECT_TRUE(dk == t.smallKeyGift || dk == t.bigKeyGift);
            EXPECT_TRUE(Shown(Fb().keyGiftFeedPanel));
        }
    }
    // Sixty draws have to bring up all three kinds, or one of the branches above was never
    // checked.
    EXPECT_EQ(kinds.size(), 3u);
    // A frequency of 1 always gives the big gift.
    Gm().keyGiftFrequency = Gm().coinGiftFrequency = Gm().diamondGiftFrequency = 1;
    for (int gift = 0; gift < 20; ++gift) {
        // One total is enough here: a gift changes a single balance, so the difference is that
        // gift's amount whatever its kind.
        int before = Coins() + Diamonds() + Keys();
        Gm().GiveTheGift();
        int got = Coins() + Diamonds() + Keys() - before;
        EXPECT_TRUE(got == t.bigCoinGift || got == t.bigDiamondGift || got == t.bigKeyGift) << got;
    }
}

TEST_F(AmbianceTest, ADrawnColourEqualToTheOldOneTakesTheNextOneCyclically) {
    // The wrap-around below uses 4 as the number of colours.
    ASSERT_EQ(Gm().playerMatColors.size(), 4u);
    for (int draw = 0; draw < 40; ++draw) {
        // Copied before the change, which recolours this same material.
        engine::Color old = Gm().playerMat->GetColor("_BaseColor");
        Gm().ChangePlayerMaterialColor(old);
        engine::Color now = Gm().playerMat->GetColor("_BaseColor");
        EXPECT_FALSE(engine::Color::Approximately(now, old));
        // The index keeps the number drawn, even when the next colour is used instead. If colour 3
        // is on and 3 is drawn, the index is 3 and the material gets colour (3 + 1) % 4 = 0.
        auto k = static_cast<size_t>(Gm().playerMatColorIndex);
        engine::Color drawn = Gm().playerMatColors[k];
        engine::Color expected =
            engine::Color::Approximately(drawn, old) ? Gm().playerMatColors[(k + 1) % 4] : drawn;
        EXPECT_TRUE(engine::Color::Approximately(now, expected));
    }
}

}  // namespace
