// The prize machine on the real scene: keys pay for an opening, the light runs, the drawn chest's
// prize is credited; the keys advertisement; presses during an opening.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "screens/PrizeMachine.h"
#include "screens/UIManager.h"
#include "screens/prize.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"
#include "support/GameFixture.h"

namespace {

// Plays the prize machine through its buttons and operations and compares the key, coin and
// diamond counts with what the screen shows. Open puts keys in the manager and then enters the
// screen; three keys pay for an opening, and the drawn prize is credited once the light has run.
// The advertisement is a fake: a test sets whether one is ready before a restart and decides
// itself whether it was watched to the end.
class PrizeMachineTest : public support::GameFixture {
protected:
    // Adds to the keys already held and does not set the count, so a test that needs an exact
    // number must start from zero.
    void Open(int keys) {
        Ombrel::KeyManager::Instance->Get()->AddKeys(keys);
        Step();
        ASSERT_TRUE(Press("PrizeButton"));
        Step();
    }
    bool Visible(const std::string& name) { return Find(name) != nullptr; }
    std::string TextOf(const std::string& name) {
        engine::GameObject* go = Find(name);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<hidden>";
    }
    Ombrel::PrizeMachine& Machine() {
        return *Ombrel::GameManager::Instance->Get()->uiManager->prizeMachine.Get();
    }
    int Keys() { return Ombrel::KeyManager::Instance->Get()->Keys(); }
    // The slot object must be found even when its key is not shown; only its Image tells the two
    // apart.
    bool KeyShown(int slot) {
        return Find("KeySlot" + std::to_string(slot))->GetComponent<engine::Image>()->isActiveAndEnabled();
    }
};

}  // namespace

TEST_F(PrizeMachineTest, KeyCountDecidesTheButtonsAndTheSlots) {
    // The label shows the true key count while the slots stop at three: with 7 keys it reads 7/3
    // and three slots are full. With two keys, adReady decides between the advertisement button
    // and the message.
    struct Case {
        int keys;
        bool adReady;
        const char* label;
        int slotsFull;
        const char* button;
    } cases[] = {{2, true, "Chest Open For 2/3", 2, "GetKeyButton"},
                 {2, false, "Chest Open For 2/3", 2, "NoKeysMessageText"},
                 {3, false, "Chest Open For 3/3", 3, "GetPrizeButton"},
                 {7, false, "Chest Open For 7/3", 3, "GetPrizeButton"}};
    for (const Case& c : cases) {
        fakes.advertising->rewardedReady = c.adReady;
        // Open only adds keys, so the stored count is cleared before the restart to make each case
        // end with exactly its own number.
        fakes.settings->SetInt("OMBREL_KEYS", 0);
        RestartProgram();
        Open(c.keys);
        EXPECT_EQ(TextOf("ChestForKey"), c.label);
        // Slots count from 1. With two keys, slots 1 and 2 show a key and slot 3 shows its empty
        // picture.
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(KeyShown(s), s <= c.slotsFull) << c.keys << " slot " << s;
            EXPECT_EQ(Visible("KeySlotEmpty" + std::to_string(s)), s > c.slotsFull)
                << c.keys << " slot " << s;
        }
        // Exactly one of the three may be visible, so the two others are checked as hidden.
        for (const char* b : {"GetKeyButton", "NoKeysMessageText", "GetPrizeButton"})
            EXPECT_EQ(Visible(b), std::string(b) == c.button) << c.keys << " " << b;
    }
}

TEST_F(PrizeMachineTest, AnOpeningRunsTheLightThenCreditsTheHighlightedChest) {
    Open(3);
    // Balances from before the opening, so that the checks below measure only what the prize
    // added.
    int coins = Ombrel::CoinManager::Instance->Get()->Coins();
    int diamonds = Ombrel::DiamondManager::Instance->Get()->Diamonds();
    ASSERT_TRUE(Press("GetPrizeButton"));
    EXPECT_TRUE(Machine().isOpening);
    StepSeconds(1);
    // Call answers true even though the opening is ignored; the single charge of three keys shows
    // that no second one started.
    EXPECT_TRUE(Call("PrizeMachine.RandomOpenChest"));  // ignored while the light runs
    EXPECT_EQ(Keys(), 3);                               // keys go only at the end
    // 1.9 s after the press: the light must have finished by now.
    StepSeconds(0.9f);
    EXPECT_FALSE(Machine().isOpening);
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(TextOf("ChestForKey"), "Chest Open For 0/3");
    int chosen = -1;
    for (int i = 0; i < Ombrel::PrizeMachine::CHESTS; ++i) {
        EXPECT_TRUE(Visible("PrizeOpen" + std::to_string(i)));
        EXPECT_FALSE(Visible("PrizeChest" + std::to_string(i)));
        if (Visible("ChosenHighlight" + std::to_string(i))) chosen = i;
    }
    // Stops the test if no chest is highlighted, before -1 is used as a chest number.
    ASSERT_GE(chosen, 0);
    Ombrel::prize* won = Machine().PrizeIn(chosen);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(TextOf("PrizeMessageValue"), "+" + std::to_string(won->prizeValue));
    // Only the balance of the won kind may grow; the other must gain 0.
    EXPECT_EQ(Ombrel::CoinManager::Instance->Get()->Coins(),
              coins + (won->isPrizeCoin ? won->prizeValue : 0));
    EXPECT_EQ(Ombrel::DiamondManager::Instance->Get()->Diamonds(),
              diamonds + (won->isPrizeCoin ? 0 : won->prizeValue));
    EXPECT_EQ(Visible("PrizeMessageCoin"), won->isPrizeCoin);
    StepSeconds(2.1f);
    EXPECT_FALSE(Visible("PrizeMessagePopup"));
    // Without keys an opening only plays the error sound.
    EXPECT_TRUE(Call("PrizeMachine.RandomOpenChest"));
    // With 0 keys left the call must not start the light.
    EXPECT_FALSE(Machine().isOpening);
}

TEST_F(PrizeMachineTest, PrizesLieInTheirRangesAndBothKindsOccur) {
    Open(0);
    int coinPrizes = 0, diamondPrizes = 0;
    for (int round = 0; round < 40; ++round) {
        // Draws again directly, without an opening, so 40 rounds need neither keys nor waiting
        // time.
        Machine().RandomPrizeArrange(false);
        for (int i = 0; i < Ombrel::PrizeMachine::CHESTS; ++i) {
            Ombrel::prize* p = Machine().PrizeIn(i);
            ASSERT_NE(p, nullptr);
            if (p->isPrizeCoin) {
                ++coinPrizes;
                // Both ends are allowed: 5 to 24 for coins, 3 to 9 for diamonds.
                EXPECT_GE(p->prizeValue, 5);
                EXPECT_LE(p->prizeValue, 24);
            } else {
                ++diamondPrizes;
                EXPECT_GE(p->prizeValue, 3);
                EXPECT_LE(p->prizeValue, 9);
            }
            EXPECT_EQ(p->prizeValueText->text, "+" + std::to_string(p->prizeValue));
        }
    }
    // 360 fair draws: each kind far from never.
    EXPECT_GT(coinPrizes, 120);
    // With even odds each kind is expected 180 times with a standard deviation of about 9.5, so
    // 120 lies more than six deviations below and chance will practically never fail this.
    EXPECT_GT(diamondPrizes, 120);
}

TEST_F(PrizeMachineTest, TheKeysAdvertisementGivesThreeKeysWhenWatchedToTheEnd) {
    fakes.advertising->rewardedReady = true;
    RestartProgram();
    Open(1);
    ASSERT_TRUE(Press("GetKeyButton"));
    // Broken off early: no keys are given, and the button must still be there for a second try.
    fakes.advertising->CompleteRewarded(false);
    EXPECT_EQ(Keys(), 1);
    ASSERT_TRUE(Press("GetKeyButton"));
    fakes.advertising->CompleteRewarded(true);
    // 1 + 3 = 4 keys, enough for an opening, so the prize button takes the place of the
    // advertisement button.
    EXPECT_EQ(Keys(), 4);
    // The message shows the gain, not the new total of 4.
    EXPECT_EQ(TextOf("PrizeMessageValue"), "+3");
    EXPECT_TRUE(Visible("PrizeMessageKey"));
    EXPECT_TRUE(Visible("GetPrizeButton"));
    EXPECT_FALSE(Visible("GetKeyButton"));
    ASSERT_TRUE(Press("PrizeCloseButton"));
    EXPECT_FALSE(Visible("PrizeUI"));
}
