// The figure against branches and items on the real column: a pass, a death on a wrong colour, a
// branch that holds the carrier until the figure is lost at the left edge, a paid continue, and the
// pick-up table in a normal run and during the level-end sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Input.h"
#include "engine/LookEvents.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "objects/LazerControl.h"
#include "player/CameraController.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"
#include "store/ScoreManager.h"
#include "store/SoundManager.h"
#include "support/RunFixture.h"

namespace {

using support::Side;
constexpr int BLUE = 0;  // level 1's templates: 0 blue (the figure's colour), 1 green
constexpr int GREEN = 1;

// SetUp stops the generation, so each test sets out its own branches and items at known places
// along x.
class ContactTest : public support::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        StopGeneration();
    }
    // Searches all the pulses recorded so far: it tells that one of this length happened, not when
    // or how often.
    bool Vibrated(int64_t ms) {
        auto& v = fakes.vibration->vibrations;
        return std::find(v.begin(), v.end(), ms) != v.end();
    }
    int PlaysOf(Ombrel::Sound Ombrel::SoundManager::*sound) {
        const std::string& clip = ((**Ombrel::SoundManager::Instance).*sound).clip.name;
        int n = 0;
        for (const auto& play : fakes.audio->oneShots) n += play.clip == clip;
        return n;
    }
    float X() { return Figure().transform().position().x; }
    // In screen pixels, counted from the left edge, so a figure lost to the left has a negative
    // value.
    float ScreenX() { return engine::Camera::Main()->WorldToScreenPoint(Figure().transform().position()).x; }
    // Counts the systems that are enabled now, not all that were ever made, so it has to be asked
    // soon after the contact.
    int Bursts() {
        int n = 0;
        for (const engine::ParticleSystem* p : engine::EnabledSet<engine::ParticleSystem>::items())
            n += p->gameObject().name == "Burst";
        return n;
    }
};

TEST_F(ContactTest, ABranchOfTheFiguresColourIsPassedAndCounted) {
    Ombrel::BranchController& branch = PlaceBranch(5, Side::Up, BLUE);
    // A Ref reads as empty once its object is destroyed, while the plain reference would dangle,
    // so the later check goes through the Ref.
    engine::Ref<engine::GameObject> branchObject = &branch.gameObject();
    StartRun();
    // The step limit turns a contact that never happens into a failed test instead of an endless
    // loop.
    ASSERT_TRUE(StepUntil([&] { return Manager().totalTrueCollison == 1; }, 300));
    EXPECT_TRUE(Figure().isPlayerRunning);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(Vibrated(60));
    // The collider is off while the branch object still exists, so the crumbling branch cannot be
    // met a second time; the count is checked again further on.
    EXPECT_FALSE(branchObject->GetComponent<engine::BoxCollider>()->enabled());
    // The branch crumbles and is gone after twelve short pauses; the figure runs on past it.
    StepSeconds(0.4f);
    EXPECT_FALSE(branchObject);
    ASSERT_TRUE(StepUntil([&] { return X() > 6; }, 120));
    EXPECT_EQ(Manager().totalTrueCollison, 1);
    EXPECT_EQ(deaths, 0);
}

TEST_F(ContactTest, ABranchOfAnotherColourKillsTheFigureOnce) {
    engine::Ref<engine::GameObject> branch = &PlaceBranch(5, Side::Up, GREEN).gameObject();
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return deaths == 1; }, 300));
    EXPECT_EQ(Manager().GameState(), Ombrel::GameState::Paused);
    EXPECT_FALSE(Figure().isPlayerRunning);
    EXPECT_TRUE(Figure().touchDisable);
    EXPECT_EQ(Figure().gameObject().GetComponent<engine::Animator>()->currentState(), Figure().dieAnim);
    EXPECT_TRUE(Vibrated(100));
    EXPECT_EQ(Bursts(), 1);
    // Taken at the moment of death: two seconds later the carrier must still stand here, and the
    // count of deaths must still be one.
    float carrierX = Carrier().transform().position().x;
    StepSeconds(2);
    EXPECT_FALSE(branch);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Manager().totalTrueCollison, 0);
    EXPECT_FLOAT_EQ(Carrier().transform().position().x, carrierX);
}

TEST_F(ContactTest, BranchesOnTheOtherSidesPassBelowAndBesideTheFigure) {
    PlaceBranch(4, Side::Forward, GREEN);
    PlaceBranch(5, Side::Back, GREEN);
    PlaceBranch(6, Side::Down, GREEN);
    StartRun();
    // 7.5 lies well past the last branch at 6, so all three have been met by then.
    ASSERT_TRUE(StepUntil([&] { return X() > 7.5f; }, 600));
    EXPECT_EQ(deaths, 0);
}

// The test above shows that a green branch on the back side does no harm to a figure that does not
// turn. A death here therefore shows that the turn carried the branch up into its way.
TEST_F(ContactTest, ATurnBringsTheBackBranchUp) {
    PlaceBranch(5, Side::Back, GREEN);
    StartRun();
    StepSeconds(0.6f);
    engine::Input::QueuePrimaryPress();  // a positive quarter turn takes back to up
    ASSERT_TRUE(StepUntil([&] { return deaths == 1; }, 300));
}

TEST_F(ContactTest, SpeedUpAndShieldIgnoreBranchesOfAnyColour) {
    for (bool speedUp : {true, false}) {
        RestartProgram();
        Step();
        // RestartProgram builds the state anew, so what SetUp stopped has to be stopped again in
        // each round.
        StopGeneration();
        PlaceBranch(5, Side::Up, GREEN);
        StartRun();
        // Keeps the countdown from ending the mode before the figure has reached the branch at 5.
        HoldPowerUps();
        (speedUp ? Manager().isSpeedUpMode : Manager().isShieldMode) = true;
        engine::Color before = PlayerColor();
        ASSERT_TRUE(StepUntil([&] { return X() > 6; }, 600)) << (speedUp ? "speed-up" : "shield");
        EXPECT_EQ(deaths, 0);
        EXPECT_TRUE(engine::Color::Approximately(PlayerColor(), before));
    }
}

// Two passes in one run: the first, without the colour cube, must change the colour, and the
// second, with it, must leave the colour as it is. The four units between the branches leave time
// to set the flag and the colour before the second contact.
TEST_F(ContactTest, OnColourChangingLevelsAPassGivesANewColourExceptUnderAColourCube) {
    Column().level->isPlayerColorChange = true;
    PlaceBranch(5, Side::Up, BLUE);
    PlaceBranch(9, Side::Up, BLUE);
    engine::Color blue = PlayerColor();
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return Manager().totalTrueCollison == 1; }, 300));
    EXPECT_FALSE(engine::Color::Approximately(PlayerColor(), blue));
    // Under a colour cube the colour stays; the second blue branch is now another colour, so the
    // figure takes blue again by hand to pass it.
    Figure().changePlayerColor = true;
    Figure().playerMat->SetColor("_BaseColor", blue);
    ASSERT_TRUE(StepUntil([&] { return Manager().totalTrueCollison == 2; }, 300));
    EXPECT_TRUE(engine::Color::Approximately(PlayerColor(), blue));
}

TEST_F(ContactTest, ABranchHoldingTheCarrierKeepsTheScoreCountingUntilTheFigureIsLostOnce) {
    // A branch the figure may not pass and does not crumble: shield mode makes the figure ignore it.
    HoldPowerUps();
    Manager().isShieldMode = true;
    // Made with PlaceItem rather than PlaceBranch, so it carries the tag and a colour the figure
    // does not have, but does not crumble and stays in the way.
    engine::GameObject& holder = PlaceItem("Branch", {5, 1.0f, 0});
    holder.AddComponent<engine::MeshRenderer>().sharedMaterial = &world().GetMaterial("Branch green");
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return Figure().isBlockedByBranch; }, 300));
    float carrierX = Carrier().transform().position().x;
    float cameraX = Follow().transform().position().x;
    int score = (**Ombrel::ScoreManager::Instance).Score();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Carrier().transform().position().x, carrierX);
    // The camera does not wait for the blocked carrier. At 0.8 of 5 units a second it covers about
    // 2 units in half a second, so 1.5 leaves some slack. This is what pushes the figure over the
    // left edge in the end.
    EXPECT_GT(Follow().transform().position().x, cameraX + 1.5f);
    ASSERT_TRUE(StepUntil([&] { return deaths == 1; }, 600));
    EXPECT_LT(ScreenX(), -Ombrel::PlayerController::OFF_SCREEN_MARGIN);
    // The score has grown although the carrier stood still, because points come from the set speed
    // and not from the distance really covered.
    EXPECT_GT((**Ombrel::ScoreManager::Instance).Score(), score);
    EXPECT_EQ(Manager().GameState(), Ombrel::GameState::Paused);
    // Lost, not killed: no death animation; and only once.
    EXPECT_NE(Figure().gameObject().GetComponent<engine::Animator>()->currentState(), Figure().dieAnim);
    StepSeconds(2);
    EXPECT_EQ(deaths, 1);
}

TEST_F(ContactTest, APaidContinueRunsOnWithAllThreePowerUps) {
    (**Ombrel::DiamondManager::Instance).AddDimonds(5);
    PlaceBranch(5, Side::Up, GREEN);
    // The first green branch kills the figure; this one waits for the run after the continue,
    // where speed-up must carry the figure through it.
    PlaceBranch(10, Side::Up, GREEN);
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return deaths == 1; }, 300));
    StepSeconds(1);
    ASSERT_TRUE(Call("GameManager.GetContinueGameDiamond"));
    StepSeconds(4.1f);
    EXPECT_EQ(Manager().GameState(), Ombrel::GameState::Playing);
    // The five diamonds added at the start are the whole price of the continue.
    EXPECT_EQ((**Ombrel::DiamondManager::Instance).Diamonds(), 0);
    EXPECT_TRUE(Manager().isShieldMode && Manager().isMagnetMode && Manager().isSpeedUpMode);
    EXPECT_TRUE(Figure().isPlayerRunning);
    EXPECT_FALSE(Figure().touchDisable);
    // Speed-up: the carrier climbs to the level's fastest speed; the next wrong branch is smashed.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Carrier().parentPlayerMovingSpeed, Column().level->levelPlayerMaxSpeed);
    ASSERT_TRUE(StepUntil([&] { return X() > 11; }, 300));
    // Still the one death from before the continue: the wrong colour at 10 did not kill, and the
    // line below counts it as the one smashed branch.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Manager().collisonForFeedBack, 1);
}

TEST_F(ContactTest, AContinueAfterFallingBehindBringsTheCameraBackSoTheFigureIsNotLostAgain) {
    (**Ombrel::DiamondManager::Instance).AddDimonds(5);
    Manager().isShieldMode = true;
    engine::Ref<engine::GameObject> holder = &PlaceItem("Branch", {5, 1.0f, 0});
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return deaths == 1; }, 900));
    // With the holder still in place the carrier could be blocked again after the continue, and
    // the figure could fall behind a second time.
    engine::Destroy(holder.Get());
    ASSERT_TRUE(Call("GameManager.GetContinueGameDiamond"));
    StepSeconds(4.1f);
    ASSERT_EQ(Manager().GameState(), Ombrel::GameState::Playing);
    // The figure is lost when it is left of this margin, so the camera has to be back before play
    // goes on; the extra second shows that no second loss follows.
    EXPECT_GT(ScreenX(), -Ombrel::PlayerController::OFF_SCREEN_MARGIN);
    StepSeconds(1);
    EXPECT_EQ(deaths, 1);
}

// One item the figure runs into, and what it should have done.
struct PickUpCase {
    // Serves both as the tag of the placed object and as the last part of the test's name.
    const char* tag;
    // Asked once the figure is past the item; true if the game's state shows what the item should
    // have done.
    std::function<bool(ContactTest&)> effect;
    // Whether the item's object must be gone afterwards.
    bool removed;
    // Whether exactly one burst must be on screen; false also fits none at all.
    bool burst;
};

class PickUpTest : public ContactTest, public ::testing::WithParamInterface<int> {};

// The checks in the table are not members of the fixture, so they reach the manager through its
// singleton. It is looked up at each call, which keeps it right after a restart.
Ombrel::GameManager& Gm() {
    return **Ombrel::GameManager::Instance;
}
Ombrel::PlayerController& Fig() {
    return *Gm().playerController;
}

// Built at the first call, so it is ready for whichever comes first, the name generator or a test
// body. The order of the rows is the order of the test parameters.
const std::vector<PickUpCase>& PickUps() {
    static const std::vector<PickUpCase> cases = {
        {"Gold", [](ContactTest&) { return (**Ombrel::CoinManager::Instance).Coins() == 1; }, true, true},
        {"Diamond", [](ContactTest&) { return (**Ombrel::DiamondManager::Instance).Diamonds() == 1; }, true,
         true},
        {"SpeedUp", [](ContactTest&) { return Gm().isSpeedUpMode; }, true, true},
        {"Magnet", [](ContactTest&) { return Gm().isMagnetMode; }, true, true},
        {"Shield", [](ContactTest&) { return Gm().isShieldMode; }, true, true},
        {"Gift",
         [](ContactTest&) {
             // What a gift holds is left open: a gain in coins, diamonds or keys will do.
             return (**Ombrel::CoinManager::Instance).Coins() +
                        (**Ombrel::DiamondManager::Instance).Diamonds() +
                        (**Ombrel::KeyManager::Instance).Keys() >
                    0;
         },
         true, true},
        {"BlackCube",
         [](ContactTest&) {
             // Three things must agree: the cube's own flag, the mode that slows the carrier, and
             // the attachment shown on the figure.
             return Gm().inBlackCubeActive && Gm().isGamePlayPowerUpMode && Fig().blackCube->activeSelf();
         },
         true, false},
        {"ColorCube",
         [](ContactTest&) {
             return Gm().inColorCubeActive && Fig().changePlayerColor && Fig().colorCube->activeSelf();
         },
         true, false},
        // The laser is quick (its own test follows it): here it was switched on and started.
        {"LazerCube",
         [](ContactTest&) {
             return Fig().lazerCube->GetComponent<Ombrel::LazerControl>()->rotateAngle == 90;
         },
         true, false},
        {"Enemy", [](ContactTest&) { return true; }, false, false},  // a tag not in the table
    };
    return cases;
}

TEST_P(PickUpTest, ItemsAreTakenAsTheTableSays) {
    const PickUpCase& c = PickUps()[static_cast<size_t>(GetParam())];
    engine::Ref<engine::GameObject> item = &PlaceItem(c.tag, {3, 1.0f, 0});
    StartRun();
    // 0.3 units past the item is about 0.06 s at 5 units a second: the contact has happened, and
    // short effects and the burst have not yet run out.
    ASSERT_TRUE(StepUntil([&] { return X() > 3.3f; }, 300));
    EXPECT_TRUE(c.effect(*this)) << c.tag;
    // An empty Ref means the item was destroyed. The last row shows the other way: an unknown tag
    // stays where it is and throws no burst.
    EXPECT_EQ(!item, c.removed) << c.tag;
    EXPECT_EQ(Bursts() == 1, c.burst) << c.tag;
}
// The parameter is an index into PickUps(), so the range has to match its ten rows: a row added
// without widening it would not be tested, and a wider range would read past the end.
INSTANTIATE_TEST_SUITE_P(Tags, PickUpTest, ::testing::Range(0, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // gtest wants these names unique and made of letters, digits and
                             // underscores, which a new tag has to respect.
                             return std::string(PickUps()[static_cast<size_t>(info.param)].tag);
                         });

TEST_F(ContactTest, ASpeedUpIsLeftInPlaceWhileASpecialCubeActsOrSpeedUpIsOn) {
    // Both rounds share one run, with only one of the two flags set in each.
    for (bool* flag : {&Manager().inBlackCubeActive, &Manager().inLazerCubeActive}) {
        *flag = true;
        // Placed relative to the figure, since in the second round it has already run some way.
        engine::Ref<engine::GameObject> item = &PlaceItem("SpeedUp", {X() + 1.5f, 1.0f, 0});
        if (Manager().GameState() == Ombrel::GameState::Prepare) StartRun();
        // Half a unit beyond the item, so the figure has run through it by the time the checks are
        // made.
        float past = X() + 2;
        ASSERT_TRUE(StepUntil([&] { return X() > past; }, 300));
        EXPECT_TRUE(item);
        EXPECT_FALSE(Manager().isSpeedUpMode);
        *flag = false;
    }
}

TEST_F(ContactTest, TheLaserSwitchesItselfOffAfterItsFourVolleys) {
    PlaceItem("LazerCube", {3, 1.0f, 0});
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return Manager().inLazerCubeActive; }, 300));
    // Counted from the frame in which the laser was seen active. By then its flag, the slowing
    // mode and the attachment must all be off without any further input.
    StepSeconds(0.55f);
    EXPECT_FALSE(Manager().inLazerCubeActive);
    EXPECT_FALSE(Manager().isGamePlayPowerUpMode);
    EXPECT_FALSE(Figure().lazerCube->activeSelf());
}

}  // namespace

namespace {

// What the picture hears of a pick-up (a look event the game itself never reads): where, and the
// HUD counter its sparkles fly to, which is on screen during the run.
TEST_F(ContactTest, APickUpTellsThePictureWhereItWasTakenAndWhichCounterItFeeds) {
    struct Case {
        const char* tag;
        const char* counter;
    };
    const Case cases[] = {{"Gold", "CoinText"}, {"Diamond", "DiamondText"}, {"Magnet", ""}};
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        float x = X() + 1;
        PlaceItem(c.tag, {x, 1.0f, 0});
        // Throws away the events heard so far, so that the second Drain counts only those of this
        // item.
        engine::LookEvents::Drain([](const engine::LookEvent&) {});
        ASSERT_TRUE(StepUntil([&] { return X() > x + 0.3f; }, 300));
        int pickUps = 0;
        engine::LookEvents::Drain([&](const engine::LookEvent& e) {
            if (std::string(e.kind) != Ombrel::Look::PICK_UP) return;
            ++pickUps;
            // The event must give the item's place, not that of the figure, which is already past
            // it.
            EXPECT_NEAR(e.at.x, x, 0.01f);
            EXPECT_EQ(std::string(e.toward), c.counter);
        });
        EXPECT_EQ(pickUps, 1);
        // A case without a counter has nothing to look for on screen.
        if (*c.counter) {
            EXPECT_NE(Find(c.counter), nullptr) << "the counter is on screen in a run";
        }
    }
}

// A dead figure that still takes a coin (the magnet pulls on after a death) is credited, but
// throws no sparkle over the game-over screen.
TEST_F(ContactTest, APickUpAfterTheFiguresDeathShowsNoSparkle) {
    StartRun();
    StepSeconds(0.2f);
    // Only the running flag is cleared, so the figure stands still while the world goes on and
    // contacts are still noticed.
    Figure().isPlayerRunning = false;
    const int coins = (**Ombrel::CoinManager::Instance).Coins();
    // Set right at the figure, since a figure that does not run would never reach a coin further
    // on.
    PlaceItem("Gold", Figure().transform().position() + engine::Vector3{0, 0.5f, 0});
    engine::LookEvents::Drain([](const engine::LookEvent&) {});
    StepSeconds(0.2f);
    // Has to hold before the sparkles are counted: if the coin had not been taken, finding none
    // would prove nothing.
    ASSERT_EQ((**Ombrel::CoinManager::Instance).Coins(), coins + 1);
    int pickUps = 0;
    engine::LookEvents::Drain(
        [&](const engine::LookEvent& e) { pickUps += std::string(e.kind) == Ombrel::Look::PICK_UP; });
    EXPECT_EQ(pickUps, 0);
}

}  // namespace
