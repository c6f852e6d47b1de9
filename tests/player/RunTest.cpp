// The figure's run: the distance score, the painting of touched segments by speed tier, the run
// preparation, and the level-end sweep.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/CharacterManager.h"
#include "store/CoinManager.h"
#include "store/ScoreManager.h"
#include "support/RunFixture.h"

namespace {

using support::Side;

class RunTest : public support::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        StopGeneration();
    }
    int Score() { return (**Ombrel::ScoreManager::Instance).Score(); }
    float X() { return Figure().transform().position().x; }
    engine::Material* MaterialOf(int segment) {
        engine::GameObject* trunk = Column().listTrunk.at(static_cast<size_t>(segment)).Get();
        return trunk ? trunk->GetComponent<engine::MeshRenderer>()->sharedMaterial : nullptr;
    }
};

TEST_F(RunTest, ThePreparationFacesTheFigureAwayHidesTheAttachmentsAndResetsTheScore) {
    EXPECT_LT(
        engine::Quaternion::Angle(Figure().transform().rotation(), engine::Quaternion::Euler(0, 180, 0)),
        1e-3f);
    EXPECT_EQ(Figure().dirTurn, 1);
    EXPECT_FALSE(Figure().blackCube->activeSelf() || Figure().colorCube->activeSelf() ||
                 Figure().lazerCube->activeSelf());
    EXPECT_EQ(Score(), 0);
    EXPECT_FALSE(Figure().isPlayerRunning);
}

TEST_F(RunTest, TheFigureWearsTheChosenCharactersShapeAndThePlayerColour) {
    auto& characters = **Ombrel::CharacterManager::Instance;
    ASSERT_GT(characters.characters.size(), 1u);
    characters.CurrentCharacterIndex(1);
    Figure().ChangePlayerSkin();
    auto* look = characters.characters[1]->GetComponent<engine::MeshRenderer>();
    auto* figure = Figure().gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(figure->mesh, look->mesh);
    // The body shows the colour branches are compared with; the character keeps its colour on the accent.
    EXPECT_EQ(figure->sharedMaterial, Figure().playerMat);
    EXPECT_EQ(figure->sharedMaterial, Manager().playerMat);
    EXPECT_EQ(Figure().characterAccent->GetComponent<engine::MeshRenderer>()->sharedMaterial,
              look->sharedMaterial);
    // A new player colour is what the body shows in the same frame.
    Manager().ChangePlayerMaterialColor(PlayerColor());
    EXPECT_TRUE(engine::Color::Approximately(figure->material()->GetColor("_BaseColor"), PlayerColor()));
}

TEST_F(RunTest, TheScoreCountsOnePointPerFiveUnitsOfSetSpeedOnlyWhilePlaying) {
    StepSeconds(2);
    EXPECT_EQ(Score(), 0);  // the start screen counts nothing
    StartRun();
    StepSeconds(2.05f);
    // 5 units per second: a point a second, the excess over five dropped.
    EXPECT_EQ(Score(), 2);
    Ombrel::PlayerController::PlayerDie->Invoke();
    StepSeconds(2);
    EXPECT_EQ(Score(), 2);
}

TEST_F(RunTest, AtMostOnePointIsAddedPerFrame) {
    for (auto& record : tuning.levels.levelConfigurations)
        record.levelPlayerSpeed = record.levelPlayerMaxSpeed = 300;
    RestartProgram();
    Step();
    StopGeneration();
    StartRun();
    for (int i = 0; i < 20; ++i) world().Step(1 / 30.0f);  // past the half-second ramp
    int before = Score();
    for (int i = 0; i < 10; ++i) world().Step(1 / 30.0f);
    EXPECT_EQ(Score(), before + 10);
}

// A touched segment takes the player colour after a delay set by the speed tier.
struct PaintCase {
    const char* name;
    bool speedUp, specialCube;
    float delay;
    // Test lines show the case by its name, not by its bytes.
    friend void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }
};

class PaintTest : public RunTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(PaintTest, ATouchedSegmentTakesThePlayerColourAfterItsTiersDelay) {
    const PaintCase& c = GetParam();
    Manager().trunkExistTime = 10;  // a released segment slides on for long enough to be seen
    StartRun();
    HoldPowerUps();
    Manager().isSpeedUpMode = c.speedUp;
    Manager().isGamePlayPowerUpMode = c.specialCube;
    ASSERT_TRUE(StepUntil([&] { return X() + 0.25f >= 3.5f; }, 300));  // the volume reaches segment 4
    int frames = 0;
    while (MaterialOf(4) != Figure().playerMat && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * support::FRAME_TIME, c.delay, 2.5f * support::FRAME_TIME) << c.name;
}
INSTANTIATE_TEST_SUITE_P(Tiers, PaintTest,
                         ::testing::Values(PaintCase{"Normal", false, false, 0.5f},
                                           PaintCase{"Max", true, false, 0.1f},
                                           PaintCase{"Low", false, true, 1.0f},
                                           PaintCase{"LowEvenWithSpeedUp", true, true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTest, TheFirstSegmentIsNeverPainted) {
    engine::Ref<engine::GameObject> first = Column().listTrunk.at(0);
    StartRun();
    // The conveyor removes it within seconds; a bound makes a broken conveyor fail instead of hang.
    for (int frame = 0; first && frame < 60 * 60; ++frame) {
        EXPECT_NE(first->GetComponent<engine::MeshRenderer>()->sharedMaterial, Figure().playerMat);
        Step();
    }
    EXPECT_FALSE(first) << "the first segment was never removed";
}

TEST_F(RunTest, ASegmentTouchedJustBeforeTheSweepEndsPlain) {
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return X() + 0.25f >= 3.5f; }, 300));
    StepSeconds(0.2f);
    Figure().NewLevelGamePrepare();
    StepSeconds(0.5f);
    EXPECT_EQ(MaterialOf(4), Figure().trunkMat);
}

TEST_F(RunTest, TheSweepStopsTheFigureLiftsAndShrinksItAndClearsWhatItsGrowingVolumeMeets) {
    (**Ombrel::CoinManager::Instance).AddCoins(0);
    engine::Ref<engine::GameObject> branch = &PlaceBranch(9, Side::Forward, 1).gameObject();
    engine::Ref<engine::GameObject> coin = &PlaceItem("Gold", {8, 0, 1});
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return X() > 6; }, 300));
    Figure().NewLevelGamePrepare();
    EXPECT_EQ(Manager().GameState(), Ombrel::GameState::NewLevel);
    EXPECT_TRUE(Figure().isNewLevel);
    EXPECT_FALSE(Figure().isPlayerRunning);
    EXPECT_FALSE(Figure().gameObject().GetComponent<engine::Animator>()->enabled());
    EXPECT_EQ(Figure().transform().parent()->localPosition(), (engine::Vector3{0, 1, 0}));
    EXPECT_EQ(Figure().transform().localScale(), (engine::Vector3{0.4f, 0.4f, 0.4f}));
    float carrierX = Carrier().transform().position().x;
    StepSeconds(3);
    auto& volume = *Figure().gameObject().GetComponent<engine::BoxCollider>();
    EXPECT_GT(volume.size.x, 5);
    EXPECT_GT(volume.size.z, 20);
    EXPECT_FALSE(branch);  // swept away and crumbled, a wrong colour and no death
    EXPECT_FALSE(coin);
    EXPECT_EQ((**Ombrel::CoinManager::Instance).Coins(), 0);
    EXPECT_EQ(deaths, 0);
    EXPECT_FLOAT_EQ(Carrier().transform().position().x, carrierX);
    EXPECT_EQ(MaterialOf(10), Figure().trunkMat);
    int confetti = 0;
    for (const engine::ParticleSystem* p : engine::EnabledSet<engine::ParticleSystem>::items())
        confetti += p->kind == "Confetti";
    EXPECT_GT(confetti, 2);  // two for the figure, one per repainted segment
}

}  // namespace
