// The power-up modes on the real scene: activations that lengthen or cap the counters with their
// panels, the per-frame drain and the end of each mode, the warning colour of the icons, the
// speed-up's hand-over to the shield, the shield bubble, and stored lengths that are damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Rendering.h"
#include "engine/Ui.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "scene/StateDump.h"
#include "screens/FeedBackControl.h"
#include "store/MagnetSecondManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SoundManager.h"
#include "store/SpeedUpSecondManager.h"
#include "support/RunFixture.h"

namespace {

using Ombrel::GameManager;

enum Mode { SPEED_UP = 0, MAGNET = 1, SHIELD = 2 };
constexpr const char* NAMES[3] = {"speed-up", "magnet", "shield"};
constexpr const char* KEYS[3] = {"OMBREL_SPEEDUPSECOND", "OMBREL_MAGNETSECOND", "OMBREL_SHIELDSECOND"};

class PowerUpTest : public support::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        StopGeneration();
    }
    GameManager& Gm() { return Manager(); }
    float& Counter(Mode m) {
        return m == SPEED_UP ? Gm().speedUpResetCounter
               : m == MAGNET ? Gm().magnetResetCounter
                             : Gm().shieldResetCounter;
    }
    bool On(Mode m) {
        return m == SPEED_UP ? Gm().isSpeedUpMode : m == MAGNET ? Gm().isMagnetMode : Gm().isShieldMode;
    }
    void Activate(Mode m) {
        if (m == SPEED_UP) Gm().SpeedUpCollionController();
        if (m == MAGNET) Gm().MagnetCollionController();
        if (m == SHIELD) Gm().ShieldCollionController();
    }
    engine::Image& Bar(Mode m) { return *Gm().progressBarImage[m]; }
    engine::Image& Icon(Mode m) { return *Gm().progressBarImage[m + 3]; }
    const std::string& PanelText(Mode m) {
        Ombrel::FeedBackControl& fb = *Gm().feedBack;
        return (m == SPEED_UP ? fb.boostSecondText
                : m == MAGNET ? fb.magnetSecondText
                              : fb.shieldSecondText)
            ->text;
    }
    // Stores the length of every power-up and starts a new program that reads it.
    void StoreLengths(float seconds) {
        for (const char* key : KEYS) fakes.settings->SetFloat(key, seconds);
        RestartProgram();
        Step();
        StopGeneration();
    }
    // Frames until the mode is off, at most limit.
    int FramesUntilOff(Mode m, int limit = 2000) {
        int frames = 0;
        while (On(m) && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    // Times the achievements sound (which every power-up panel plays) has been asked for.
    int AchievementPlays() {
        const std::string& clip = (**Ombrel::SoundManager::Instance).achievements.clip.name;
        int n = 0;
        for (const auto& play : fakes.audio->oneShots) n += play.clip == clip;
        return n;
    }
    bool ShieldVolumeOn() { return Gm().powerShieldFx && Gm().powerShieldFx->activeInHierarchy(); }
    bool BubbleShown() {
        return Gm().powerShield->GetComponent<engine::MeshRenderer>()->isActiveAndEnabled();
    }
};

// An activation on a counter C with a stored length D.
struct ActivationCase {
    Mode mode;
    float counter, stored;
    float counterAfter;
    const char* panel;
};

TEST_F(PowerUpTest, AnActivationLengthensTheCounterUpToTheCapAndShowsItsSeconds) {
    const ActivationCase cases[] = {
        {SHIELD, 10, 10, 30, "20 s"},             // 10 + 10 + 10 < 50
        {SHIELD, 30, 10, 50, "MAX SHIELD TIME"},  // 30 + 10 + 10 reaches the cap: set to it
        {MAGNET, 30, 10, 50, "MAX MAGNET TIME"},
        {SPEED_UP, 30, 10, 30, "MAX SPEED TIME"},  // the speed-up keeps its counter at the cap
        {SPEED_UP, 0, 0.5f, 10.5f, "20 s"},        // a length below one: the speed-up says 20
        {MAGNET, 0, 0.5f, 10.5f, "10 s"},          // ... the others say 10
        {SHIELD, 39.9f, 0.5f, 50.4f, "10 s"},      // whole numbers decide: 39 + 0 + 10 < 50
    };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(std::string(NAMES[c.mode]) + " C=" + std::to_string(c.counter) +
                     " D=" + std::to_string(c.stored));
        StoreLengths(c.stored);
        Counter(c.mode) = c.counter;
        Activate(c.mode);
        EXPECT_FLOAT_EQ(Counter(c.mode), c.counterAfter);
        EXPECT_EQ(PanelText(c.mode), c.panel);
        EXPECT_TRUE(On(c.mode));
        EXPECT_FLOAT_EQ(Bar(c.mode).fillAmount(), 1);
    }
}

TEST_F(PowerUpTest, EachModeDrainsItsBarOverTenFramesPerCounterUnitAndEnds) {
    for (Mode m : {MAGNET, SHIELD, SPEED_UP}) {
        SCOPED_TRACE(NAMES[m]);
        RestartProgram();
        Step();
        StopGeneration();
        Activate(m);  // fresh counters, no stored length: C = 10, about 100 frames
        ASSERT_FLOAT_EQ(Counter(m), 10);
        Step();
        EXPECT_NEAR(Bar(m).fillAmount(), 1 - 1.0f / 100, 1e-5f);
        int frames = 1 + FramesUntilOff(m);
        EXPECT_NEAR(frames, 101, 1);
        EXPECT_FLOAT_EQ(Bar(m).fillAmount(), 0);
        EXPECT_TRUE(engine::Color::Approximately(Icon(m).color, Gm().progressBarImageColor[m]));
    }
}

TEST_F(PowerUpTest, TheIconWarnsInTheSecondHalfAndAPickUpThenRefillsItAndTurnsItWhite) {
    Activate(MAGNET);
    EXPECT_TRUE(engine::Color::Approximately(Icon(MAGNET).color, engine::Color::White()));
    Step(45);
    EXPECT_TRUE(engine::Color::Approximately(Icon(MAGNET).color, engine::Color::White()));
    Step(10);
    EXPECT_TRUE(engine::Color::Approximately(Icon(MAGNET).color, Gm().progressBarImageColor[MAGNET]));
    Activate(MAGNET);  // C = 20 now: 200 frames for a full bar
    EXPECT_FLOAT_EQ(Bar(MAGNET).fillAmount(), 1);
    EXPECT_TRUE(engine::Color::Approximately(Icon(MAGNET).color, engine::Color::White()));
    Step(95);
    EXPECT_TRUE(engine::Color::Approximately(Icon(MAGNET).color, engine::Color::White()));
    Step(10);
    EXPECT_FALSE(engine::Color::Approximately(Icon(MAGNET).color, engine::Color::White()));
}

TEST_F(PowerUpTest, TheEndOfASpeedUpHandsTheFigureOverToTheShieldForItsLengthPlusFive) {
    StoreLengths(10);
    Activate(SPEED_UP);  // C = 10 + 20: 300 frames
    Step(260);
    EXPECT_FALSE(On(SHIELD));
    Step(15);  // into the last tenth: the shield comes on and stays full
    EXPECT_TRUE(On(SHIELD));
    // Refilled by the speed-up's countdown, then drained once by its own in the same frame.
    EXPECT_NEAR(Bar(SHIELD).fillAmount(), 1 - 1.0f / 150, 1e-5f);
    EXPECT_FLOAT_EQ(Counter(SHIELD), 15);  // -5 + 10 + 10
    EXPECT_EQ(PanelText(SHIELD), "20 s");
    ASSERT_TRUE(StepUntil([&] { return !On(SPEED_UP); }, 100));
    EXPECT_TRUE(Gm().isSpeedUpPowerUpVisible);
    // The shield now runs about 10 x (D + 5) frames on its own.
    int frames = FramesUntilOff(SHIELD);
    EXPECT_NEAR(frames, 150, 2);
}

// The hand-over keeps the shield full for some 30 frames but announces it once: one panel, one
// sound. A second speed-up hands over again and announces again.
TEST_F(PowerUpTest, TheHandOverToTheShieldShowsItsPanelAndPlaysItsSoundOnce) {
    StoreLengths(10);
    Activate(SPEED_UP);
    ASSERT_TRUE(StepUntil([&] { return Bar(SPEED_UP).fillAmount() <= 0.5f; }, 400));
    int before = AchievementPlays();
    ASSERT_TRUE(StepUntil([&] { return On(SHIELD); }, 400));
    Gm().feedBack->shieldFeedPanel->SetActive(false);  // the player sees it, then it goes away
    ASSERT_TRUE(StepUntil([&] { return !On(SPEED_UP); }, 100));
    EXPECT_EQ(AchievementPlays(), before + 1);
    EXPECT_FALSE(Gm().feedBack->shieldFeedPanel->activeSelf());
    EXPECT_NEAR(Bar(SHIELD).fillAmount(), 1 - 1.0f / 150, 1e-5f);  // still topped up to the end
    FramesUntilOff(SHIELD);
    before = AchievementPlays();
    Activate(SPEED_UP);
    ASSERT_TRUE(StepUntil([&] { return !On(SPEED_UP); }, 400));
    EXPECT_EQ(AchievementPlays(), before + 2);  // the speed-up's own panel and the hand-over's
}

TEST_F(PowerUpTest, TheSpeedUpItemsStayHiddenFifteenSecondsAfterASpeedUpEnds) {
    Activate(SPEED_UP);
    ASSERT_TRUE(StepUntil([&] { return !On(SPEED_UP); }, 200));
    StepSeconds(14.9f);
    EXPECT_TRUE(Gm().isSpeedUpPowerUpVisible);
    StepSeconds(0.2f);
    EXPECT_FALSE(Gm().isSpeedUpPowerUpVisible);
}

TEST_F(PowerUpTest, TheShieldBubbleAndItsVolumeTaggedShieldAreThereExactlyWhileTheShieldIsOn) {
    ASSERT_TRUE(Gm().powerShield && Gm().powerShieldFx);
    EXPECT_TRUE(Gm().powerShieldFx->CompareTag("Shield"));
    EXPECT_FALSE(ShieldVolumeOn());
    EXPECT_FALSE(BubbleShown());
    Activate(SHIELD);
    EXPECT_TRUE(ShieldVolumeOn());
    EXPECT_TRUE(BubbleShown());
    // Around the figure.
    EXPECT_TRUE(Gm().powerShieldFx->transform().IsChildOf(Figure().transform()));
    FramesUntilOff(SHIELD);
    EXPECT_FALSE(ShieldVolumeOn());
    EXPECT_FALSE(BubbleShown());
}

TEST_F(PowerUpTest, TheBubbleSmashesAWrongBranchAheadAndCountsItForTheStreak) {
    PlaceBranch(6, support::Side::Up, 1);  // green: not the figure's colour
    StartRun();
    Activate(SHIELD);
    HoldPowerUps();
    ASSERT_TRUE(StepUntil([&] { return Figure().transform().position().x > 7; }, 600));
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(Gm().collisonForFeedBack, 1);
}

TEST_F(PowerUpTest, AStreakOfFourIsKeptAfterASpeedUpAndTheMagnetNeverPaysOne) {
    Activate(SPEED_UP);
    Gm().collisonForFeedBack = 4;
    ASSERT_TRUE(StepUntil([&] { return !On(SPEED_UP); }, 200));
    EXPECT_EQ(Gm().collisonForFeedBack, 4);
    FramesUntilOff(SHIELD);  // the hand-over shield's end sees 4 as well
    EXPECT_EQ(Gm().collisonForFeedBack, 4);
    Gm().collisonForFeedBack = 25;
    Activate(MAGNET);
    FramesUntilOff(MAGNET);
    EXPECT_EQ(Gm().collisonForFeedBack, 25);
    Activate(SHIELD);
    FramesUntilOff(SHIELD);  // a shield's end pays the streak and clears it
    EXPECT_EQ(Gm().collisonForFeedBack, 0);
}

// Damaged or hand-edited stored lengths are read as 0 or as the longest length, and a run on
// them plays on: no overflow in the cap test, modes that end.
TEST_F(PowerUpTest, DamagedStoredLengthsReadAsZeroOrTheLongestAndTheModesStillEnd) {
    const float INF = std::numeric_limits<float>::infinity();
    const struct {
        float stored, read;
    } cases[] = {{std::nanf(""), 0}, {INF, 40}, {-INF, 0}, {-3, 0}, {55, 40}, {1e30f, 40}, {25, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        StoreLengths(c.stored);
        EXPECT_EQ((**Ombrel::SpeedUpSecondManager::Instance).SpeedUpSecond(), c.read);
        EXPECT_EQ((**Ombrel::MagnetSecondManager::Instance).MagnetSecond(), c.read);
        EXPECT_EQ((**Ombrel::ShieldSecondManager::Instance).ShieldSecond(), c.read);
        EXPECT_EQ(Gm().speedUpResetCounter, c.read);
        StartRun();
        for (Mode m : {SPEED_UP, MAGNET, SHIELD}) Activate(m);
        EXPECT_TRUE(std::isfinite(Gm().speedUpResetCounter));
        for (Mode m : {SPEED_UP, MAGNET, SHIELD}) EXPECT_LT(FramesUntilOff(m, 3000), 3000) << NAMES[m];
    }
}

}  // namespace

namespace {

TEST_F(PowerUpTest, TheDumpShowsTheModesTheirSecondsLeftTheBubbleTheThemeAndThePanels) {
    nlohmann::json before = scene::DumpState(world());
    EXPECT_EQ(before["isShieldMode"], false);
    EXPECT_EQ(before["visiblePanels"].size(), 0u);
    EXPECT_EQ(before["theamColorIndex"], Gm().theamColorIndex);
    Activate(SHIELD);  // C = 10: 100 frames, 5/3 s at 60 frames a second
    Step(40);
    nlohmann::json j = scene::DumpState(world());
    EXPECT_EQ(j["isShieldMode"], true);
    EXPECT_EQ(j["shieldBubble"], true);
    EXPECT_NEAR(j["shieldSecondsLeft"].get<double>(), 1.0, 0.02);
    EXPECT_EQ(j["speedUpSecondsLeft"], 0.0);
    EXPECT_EQ(j["visiblePanels"], nlohmann::json::array({"ShieldFeedPanel"}));
}

}  // namespace
