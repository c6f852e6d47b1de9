// The customize screen on the real scene: buying and choosing characters (the figure changes at
// once), upgrading the power-up durations with diamonds, the message popup and bad input.
#include <gtest/gtest.h>

#include "engine/Rendering.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "player/PlayerController.h"
#include "screens/Customize.h"
#include "store/CharacterManager.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SpeedUpSecondManager.h"
#include "support/GameFixture.h"

namespace {

// Drives the customize screen by pressing objects by name, or by calling an operation directly
// where a button is missing or locked, and then reads the result from the visible texts and from
// the store managers. A typical test first puts coins or diamonds in a manager, then calls Open,
// then presses. Changes to the tuning or to stored settings are followed by RestartProgram before
// Open, so that the program starts with them. Time is advanced by hand, which lets the tests check
// the message popup's two-second life.
class CustomizeTest : public support::GameFixture {
protected:
    // Needs the customize button to be on screen. A failed ASSERT here returns from Open only, and
    // the calling test carries on.
    void Open() {
        Step();
        ASSERT_TRUE(Press("CustomizeButton"));
        Step();
    }
    // Relies on Find giving null for an object that is not on screen. A misspelt name reads as not
    // visible too.
    bool Visible(const std::string& name) { return Find(name) != nullptr; }
    // Gives a marker text when the object is not found or has no Text, so that a comparison fails
    // with a readable message instead of dereferencing null.
    std::string TextOf(const std::string& name) {
        engine::GameObject* go = Find(name);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<hidden>";
    }
    // Has no null check, unlike TextOf: the named bar must be on screen and carry an Image.
    float Fill(const std::string& name) { return Find(name)->GetComponent<engine::Image>()->fillAmount(); }
    int Coins() { return Ombrel::CoinManager::Instance->Get()->Coins(); }
    int Diamonds() { return Ombrel::DiamondManager::Instance->Get()->Diamonds(); }
    int Price(int i) { return tuning.characters.characters[static_cast<size_t>(i)].price; }
    // Looks the figure up through the GameManager on each call, so no renderer from before a
    // restart is kept.
    engine::MeshRenderer& FigureLook() {
        return *Ombrel::GameManager::Instance->Get()
                    ->playerController->gameObject()
                    .GetComponent<engine::MeshRenderer>();
    }
    // Level 1 enables no power-up; the tests use a level record that enables speed-up only.
    void EnableSpeedUpOnly() {
        // Taken by reference, so the flags change in the fixture's tuning itself and not in a
        // copy. The restart comes last so that the program starts with them.
        auto& level = tuning.levels.levelConfigurations[0];
        level.isSpeedUpActive = true;
        level.isShieldActive = false;
        level.isMagnetActive = false;
        RestartProgram();
    }
};

}  // namespace

TEST_F(CustomizeTest, BuyingWithExactlyThePriceOwnsTheTileAndADoubleClickChargesOnce) {
    // Exactly the price is the lowest sum that must be enough; the final balance of 0 shows that
    // it was charged once.
    Ombrel::CoinManager::Instance->Get()->AddCoins(Price(1));
    Open();
    EXPECT_TRUE(Visible("CharacterValue1"));
    EXPECT_TRUE(Visible("BuyAffordable1"));
    EXPECT_FALSE(Visible("SelectButton1"));
    ASSERT_TRUE(Press("BuyButton1"));
    EXPECT_FALSE(Press("BuyButton1"));                   // the buy button is gone at once
    // Call answers true although nothing is bought, so the proof that this was ignored is the coin
    // count below.
    EXPECT_TRUE(Call("Customize.UnlockButton", {"1"}));  // a second unlock charges nothing
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Visible("SelectButton1"));
    EXPECT_TRUE(Visible("CharacterFreeText1"));
    EXPECT_FALSE(Visible("CharacterValue1"));
    EXPECT_EQ(TextOf("MessagePopupText"), "NEW CHARACTER UNLOCKED!!!");
    EXPECT_TRUE(Visible("TopCloseButton"));
    EXPECT_FALSE(Visible("ErrorMark"));
    // Just past the popup's two seconds.
    StepSeconds(2.1f);
    EXPECT_FALSE(Visible("MessagePopup"));
}

TEST_F(CustomizeTest, TooFewCoinsSaysSoAndChargesNothing) {
    // One coin short, the highest balance that must still be refused.
    Ombrel::CoinManager::Instance->Get()->AddCoins(Price(2) - 1);
    Open();
    EXPECT_TRUE(Visible("BuyUnaffordable2"));
    EXPECT_FALSE(Visible("BuyAffordable2"));
    ASSERT_TRUE(Press("BuyButton2"));
    EXPECT_EQ(TextOf("MessagePopupText"), "NOT ENOUGH GOLD!!!");
    EXPECT_TRUE(Visible("ErrorMark"));
    EXPECT_TRUE(Visible("BottomCloseButton"));
    EXPECT_EQ(Coins(), Price(2) - 1);
    EXPECT_FALSE(Visible("SelectButton2"));
}

TEST_F(CustomizeTest, SelectingAnOwnedTileMovesTheMarkAndChangesTheFigureAtOnce) {
    Ombrel::CoinManager::Instance->Get()->AddCoins(Price(3));
    Open();
    EXPECT_TRUE(Visible("SelectedButton0"));
    ASSERT_TRUE(Press("BuyButton3"));
    // A copy is needed: the press changes the mesh name, and a reference would end up compared
    // with itself.
    std::string before = FigureLook().mesh;
    // No frame is stepped between this press and the checks, so the mark and the mesh must change
    // within the press itself.
    ASSERT_TRUE(Press("SelectButton3"));
    EXPECT_TRUE(Visible("SelectButton0"));
    EXPECT_FALSE(Visible("SelectedButton0"));
    EXPECT_TRUE(Visible("SelectedButton3"));
    EXPECT_EQ(Ombrel::CharacterManager::Instance->Get()->CurrentCharacterIndex(),
              tuning.characters.characters[3].characterSequenceNumber);
    EXPECT_EQ(FigureLook().mesh, tuning.characters.characters[3].mesh);
    EXPECT_NE(FigureLook().mesh, before);
    // A locked character cannot be chosen by calling the operation directly.
    EXPECT_TRUE(Call("Customize.SelectButton", {"5"}));
    EXPECT_EQ(Ombrel::CharacterManager::Instance->Get()->CurrentCharacterIndex(), 3);
}

TEST_F(CustomizeTest, StoredCharacterIndexOutsideTheListLeavesEveryTileChoosable) {
    // Stored before the restart so that the program starts with it. 99 matches no tile, so no tile
    // may carry the selected mark, and choosing tile 0 must bring the index back into range.
    fakes.settings->SetInt(Ombrel::CharacterManager::CURRENT_CHARACTER_KEY, 99);
    RestartProgram();
    Open();
    EXPECT_TRUE(Visible("SelectButton0"));
    EXPECT_FALSE(Visible("SelectedButton0"));
    ASSERT_TRUE(Press("SelectButton0"));
    EXPECT_EQ(Ombrel::CharacterManager::Instance->Get()->CurrentCharacterIndex(), 0);
    EXPECT_TRUE(Visible("SelectedButton0"));
}

TEST_F(CustomizeTest, UpgradeStepsFillTheBarAndStopAtTheMaximum) {
    EnableSpeedUpOnly();
    const std::vector<int>& prices = tuning.screens.diamondAmount;
    // Four prices, because five bar states have four steps between them.
    int total = prices[0] + prices[1] + prices[2] + prices[3];
    Ombrel::DiamondManager::Instance->Get()->AddDimonds(total);
    Open();
    // What the row shows before press number i, that is after i purchases. After two purchases,
    // for example, the bar reads 60/100 and the next payment is prices[2].
    struct Row {
        float fill;
        const char* bar;
        const char* buy;
        std::string payment;
    } rows[] = {{0.2f, "20/100", "BUY", "+" + std::to_string(prices[0])},
                {0.4f, "40/100", "BUY", "+" + std::to_string(prices[1])},
                {0.6f, "60/100", "BUY", "+" + std::to_string(prices[2])},
                {0.8f, "80/100", "BUY", "+" + std::to_string(prices[3])},
                {1.0f, "100/100", "MAX", ""}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_NEAR(Fill("SpeedUpProgressBar"), rows[i].fill, 1e-6f) << i;
        EXPECT_EQ(TextOf("SpeedUpProgressBarText"), rows[i].bar) << i;
        EXPECT_EQ(TextOf("SpeedUpBuyButtonText"), rows[i].buy) << i;
        EXPECT_EQ(TextOf("SpeedUpPaymentText"), rows[i].payment) << i;
        // The button must still accept a press at the maximum; the fifth press is the one that may
        // change nothing.
        ASSERT_TRUE(Press("SpeedUpBuyButton"));
        // Only the first four presses buy something, so the upgrade message is not expected for
        // the fifth.
        if (i < 4) {
            EXPECT_EQ(TextOf("MessagePopupText"), "POWER UP UPGRADED!!!");
        }
    }
    // Exactly the prices were paid; at the maximum a press does nothing.
    EXPECT_EQ(Diamonds(), 0);
    // Four upgrades lead from 0 to 40 seconds, so the bar's 20/100 stands for 0 seconds and
    // 100/100 for 40.
    EXPECT_EQ(Ombrel::SpeedUpSecondManager::Instance->Get()->SpeedUpSecond(), 40);
}

TEST_F(CustomizeTest, TooFewDiamondsOrADisabledPowerUpChangeNothing) {
    EnableSpeedUpOnly();
    // One diamond short of the first step's price.
    Ombrel::DiamondManager::Instance->Get()->AddDimonds(tuning.screens.diamondAmount[0] - 1);
    Open();
    ASSERT_TRUE(Press("SpeedUpBuyButton"));
    EXPECT_EQ(TextOf("MessagePopupText"), "NOT ENOUGH DIAMONDS!!!");
    EXPECT_EQ(Ombrel::SpeedUpSecondManager::Instance->Get()->SpeedUpSecond(), 0);
    EXPECT_EQ(Diamonds(), tuning.screens.diamondAmount[0] - 1);
    // The shield is not enabled on this level: its row is locked and its upgrade is ignored.
    EXPECT_TRUE(Visible("ShieldRowLock"));
    EXPECT_FALSE(Visible("ShieldBuyButtonText"));
    // Lets the message from the refused purchase close first; otherwise the check below would find
    // that popup still open.
    StepSeconds(2.1f);
    // Called directly because the locked row offers no button text to press. The call itself
    // succeeds, and the unchanged seconds show that it was ignored.
    EXPECT_TRUE(Call("Customize.ShieldSecondBuyButton"));
    EXPECT_FALSE(Visible("MessagePopup"));
    EXPECT_EQ(Ombrel::ShieldSecondManager::Instance->Get()->ShieldSecond(), 0);
}

// The first message's timer is not restarted by the second. The presses come at 0 s and 1 s and
// the check at 2.05 s: the second message is then only 1.05 s old, yet the popup is already closed
// by the first one's timer.
TEST_F(CustomizeTest, TwoActionsWithinTwoSecondsCloseTogetherWithTheFirst) {
    Open();
    ASSERT_TRUE(Press("BuyButton4"));
    StepSeconds(1);
    ASSERT_TRUE(Press("BuyButton5"));
    StepSeconds(1.05f);
    EXPECT_FALSE(Visible("MessagePopup"));
}
