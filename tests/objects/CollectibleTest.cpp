// Items at run time on the real scene: the spin and the bob of their look, the hiding rules while
// an effect runs, and the magnet's pull that flies them to the figure.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/CoinController.h"
#include "objects/MagnetControl.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/CoinManager.h"
#include "support/RunFixture.h"

namespace {

using Ombrel::CoinController;

class CollectibleTest : public support::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        StopGeneration();
    }
    // A copy of the level builder's template at a place on the column's up side, under its segment.
    engine::GameObject& Copy(const engine::Ref<engine::GameObject>& tmpl, float x, float height) {
        engine::GameObject& item = world().Instantiate(*tmpl, {x, height, 0}, engine::Quaternion::Identity());
        item.transform().SetParent(&Column().listTrunk.at(static_cast<size_t>(x))->transform(), true);
        return item;
    }
    engine::GameObject& Coin(float x) {
        // The coin row's first coin, detached from its row.
        engine::GameObject& row = Copy(Column().objectCoin, x, 1);
        engine::GameObject& coin = row.transform().GetChild(0)->gameObject();
        coin.transform().SetParent(row.transform().parent(), true);
        engine::Destroy(&row);  // with the other coins of the row
        return coin;
    }
    static engine::GameObject& Look(engine::GameObject& item) {
        return *item.GetComponent<CoinController>()->look;
    }
    static bool Seen(engine::GameObject& item) {
        return Look(item).GetComponent<engine::MeshRenderer>()->isActiveAndEnabled();
    }
    static bool Touchable(engine::GameObject& item) {
        return item.GetComponent<engine::BoxCollider>()->isActiveAndEnabled();
    }
    float FigureX() { return Figure().transform().position().x; }
};

// The spin and the bob are the look's own motion, drawn by the window from the game time: the
// item's transforms never move.
TEST_F(CollectibleTest, AnItemSpinsTwoDegreesAFrameAndBobsHalfAUnitOutAndBackEverySecond) {
    engine::GameObject& diamond = Copy(Column().objectDiamond, 4, 1.5f);
    engine::Quaternion rest = Look(diamond).transform().localRotation();
    Step();
    const engine::LookMotion* motion = diamond.GetComponent<CoinController>()->Motion();
    ASSERT_NE(motion, nullptr);
    auto now = [] { return engine::Time::timeAsDouble; };
    // The first frame already shows one frame's turn.
    EXPECT_NEAR(motion->SpinDegreesAt(now()), CoinController::SPIN_DEGREES_PER_FRAME, 1e-3f);
    float before = motion->SpinDegreesAt(now());
    Step(45);
    EXPECT_NEAR(motion->SpinDegreesAt(now()) - before, 90, 0.1f);
    // The bob: between the place and half a unit out, about once a second, in every cycle alike
    // (it never drifts away from where the item was put).
    for (int cycle = 0; cycle < 5; ++cycle) {
        float highest = -1, lowest = 1;
        for (int f = 0; f < 62; ++f) {
            Step();
            highest = std::max(highest, motion->BobAt(now()));
            lowest = std::min(lowest, motion->BobAt(now()));
        }
        EXPECT_NEAR(highest, CoinController::BOUNCE_HEIGHT, 0.02f) << "cycle " << cycle;
        EXPECT_NEAR(lowest, 0, 0.02f) << "cycle " << cycle;
    }
    // Neither the look nor the contact volume was moved.
    EXPECT_NEAR(Look(diamond).transform().localPosition().y, 0, 1e-6f);
    EXPECT_NEAR(engine::Quaternion::Angle(rest, Look(diamond).transform().localRotation()), 0, 1e-4f);
    EXPECT_NEAR(diamond.transform().position().y, 1.5f, 1e-4f);
}

TEST_F(CollectibleTest, UnderSpeedUpBlackAndLaserCubesHideTheColourCubeStays) {
    engine::GameObject& black = Copy(Column().objectBlackCube, 4, 1.5f);
    engine::GameObject& laser = Copy(Column().objectLazerCube, 5, 1.5f);
    engine::GameObject& colour = Copy(Column().objectColorCube, 6, 1.5f);
    engine::GameObject& speed = Copy(Column().objectSpeedUp, 7, 1.5f);
    Step();
    HoldPowerUps();
    Manager().isSpeedUpMode = true;
    Manager().isSpeedUpPowerUpVisible = true;
    Step();
    for (engine::GameObject* hidden : {&black, &laser, &speed}) {
        EXPECT_FALSE(Seen(*hidden)) << hidden->name;
        EXPECT_FALSE(Touchable(*hidden)) << hidden->name;
    }
    EXPECT_TRUE(Seen(colour) && Touchable(colour));
    // A black cube hides speed-ups; they show again the frame after it ends.
    Manager().isSpeedUpMode = false;
    Manager().isSpeedUpPowerUpVisible = false;
    Manager().inBlackCubeActive = true;
    Step();
    EXPECT_FALSE(Seen(speed));
    EXPECT_TRUE(Seen(laser));
    Manager().inBlackCubeActive = false;
    Step();
    EXPECT_TRUE(Seen(speed) && Touchable(speed));
}

TEST_F(CollectibleTest, TheColourCubeCyclesItsColoursEveryTenthOfASecond) {
    engine::GameObject& colour = Copy(Column().objectColorCube, 4, 1.5f);
    Step();
    auto* look = Look(colour).GetComponent<engine::MeshRenderer>();
    const auto& colours = colour.GetComponent<CoinController>()->cubeColors;
    ASSERT_GE(colours.size(), 2u);
    EXPECT_TRUE(engine::Color::Approximately(look->material()->GetColor("_BaseColor"), colours[0]));
    StepSeconds(0.1f);
    EXPECT_TRUE(engine::Color::Approximately(look->material()->GetColor("_BaseColor"), colours[1]));
}

TEST_F(CollectibleTest, UnderTheMagnetANearCoinFliesToTheFigureAtTwiceItsSpeedAndIsTaken) {
    Manager().magnetModeRadius = 5;
    StartRun();
    StepSeconds(1);
    engine::Ref<engine::GameObject> coin = &Coin(std::floor(FigureX()) + 3);
    engine::Ref<engine::GameObject> far = &Coin(std::floor(FigureX()) + 9);
    engine::Ref<engine::GameObject> below = &Copy(Column().objectDiamond, std::floor(FigureX()) + 4, -1.5f);
    Step();
    EXPECT_FALSE(coin->GetComponent<Ombrel::MagnetControl>()->pulled());
    int coinsBefore = (**Ombrel::CoinManager::Instance).Coins();
    Manager().MagnetCollionController();
    engine::Vector3 at = coin->transform().position();
    Step();
    EXPECT_TRUE(coin->GetComponent<Ombrel::MagnetControl>()->pulled());
    EXPECT_FALSE(far->GetComponent<Ombrel::MagnetControl>()->pulled());
    float moved = (coin->transform().position() - at).Magnitude();
    EXPECT_NEAR(moved, 2 * Carrier().parentPlayerMovingSpeed * support::FRAME_TIME, 1e-3f);
    // Both reach the figure, the diamond from below the column too, and are taken.
    ASSERT_TRUE(StepUntil([&] { return !coin && !below; }, 120));
    EXPECT_EQ((**Ombrel::CoinManager::Instance).Coins(), coinsBefore + 1);
    EXPECT_EQ(deaths, 0);
}

TEST_F(CollectibleTest, AnItemMadeBeforeTheRunIsNeverPulledAndAPullGoesOnAfterTheMagnet) {
    engine::Ref<engine::GameObject> early = &Coin(4);
    Step();  // its first frame is in Prepare: its watch ends
    StartRun();
    Manager().MagnetCollionController();
    StepSeconds(0.2f);
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->GetComponent<Ombrel::MagnetControl>()->pulled());
    // A pull that began keeps flying once the magnet is over.
    engine::Ref<engine::GameObject> late = &Coin(std::floor(FigureX()) + 8);
    Manager().magnetModeRadius = 10;
    Step();
    ASSERT_TRUE(late->GetComponent<Ombrel::MagnetControl>()->pulled());
    Manager().isMagnetMode = false;
    engine::Vector3 at = late->transform().position();
    Step();
    EXPECT_NEAR((late->transform().position() - at).Magnitude(),
                2 * Carrier().parentPlayerMovingSpeed * support::FRAME_TIME, 1e-3f);
}

// A watch near the figure waits for the magnet without looking every frame: a stop of the run
// while it waits still ends it for good.
TEST_F(CollectibleTest, AWatchThatSawTheRunStopWhileWaitingIsNeverPulled) {
    Manager().magnetModeRadius = 5;
    StartRun();
    StepSeconds(1);
    engine::Ref<engine::GameObject> near = &Coin(std::floor(FigureX()) + 5);
    Step(3);  // waiting for the magnet
    Manager().PauseGame();
    Step();
    Manager().ContinueGame();
    Step();
    Manager().MagnetCollionController();
    Step(3);
    ASSERT_TRUE(near);
    EXPECT_FALSE(near->GetComponent<Ombrel::MagnetControl>()->pulled());
    // A coin made after the stop is pulled as usual.
    engine::Ref<engine::GameObject> fresh = &Coin(std::floor(FigureX()) + 3);
    Step(2);
    EXPECT_TRUE(!fresh || fresh->GetComponent<Ombrel::MagnetControl>()->pulled());
}

}  // namespace
