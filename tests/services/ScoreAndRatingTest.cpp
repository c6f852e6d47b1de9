// The leaderboard reports and the rating request on the real scene.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "services/RatingRequester.h"
#include "services/ScoreReporter.h"
#include "store/Clock.h"
#include "store/ScoreManager.h"
#include "store/Utilities.h"
#include "support/GameFixture.h"

namespace {

using Ombrel::DateTime;
using Ombrel::GameManager;
using Ombrel::RatingRequester;

// Plays given-up runs with a clock the test controls, and checks the scores sent to the
// leaderboard and the review requests sent to the store. Frames do not move that clock, so the
// time-based rules see only what Advance adds. Logins and loaded scores also arrive only when a
// test completes them, and the stored records survive RestartProgram.
class ScoreAndRatingTest : public support::GameFixture {
protected:
    void SetUp() override {
        // Starts on a whole day, 20000 days after the Unix epoch. The clock is installed before
        // the program starts because the install time is written on the first start.
        clock_ =
            &static_cast<Ombrel::SettableClock&>(Ombrel::InstallClock(std::make_unique<Ombrel::SettableClock>(
                DateTime::UNIX_EPOCH_TICKS + 20000 * DateTime::TICKS_PER_DAY)));
        GameFixture::SetUp();
        fakes.storeReview->canRequest = true;
        Step();
    }
    void TearDown() override {
        GameFixture::TearDown();
        Ombrel::InstallClock(nullptr);
    }
    GameManager& Manager() { return **GameManager::Instance; }
    RatingRequester& Rating() { return **RatingRequester::Instance; }
    void GiveUpRun(int score = 0) {
        Manager().StartGame();
        Step();
        // A score of 0 adds nothing; tests that only count games use that default.
        if (score) (**Ombrel::ScoreManager::Instance).AddScore(score);
        Ombrel::PlayerController::PlayerDie->Invoke();
        Step();
        Manager().GameOver();
        // Waits past the scene reload and any review request that follows it, so that callers can
        // check the result at once.
        StepSeconds(3.5f);
    }
    Ombrel::SettableClock* clock_ = nullptr;
};

TEST_F(ScoreAndRatingTest, AGivenUpRunReportsItsScore) {
    GiveUpRun(57);
    ASSERT_EQ(fakes.gameServices->reportedScores.size(), 1u);
    EXPECT_EQ(fakes.gameServices->reportedScores[0].leaderboardId, "Score");
    EXPECT_EQ(fakes.gameServices->reportedScores[0].score, 57);
}

TEST_F(ScoreAndRatingTest, AfterALoginTheHigherOfTheTwoBestScoresWinsOnBothSides) {
    struct Case {
        int local;
        int64_t remote;
        int64_t reported;  // -1: nothing
        int localAfter;
    };
    // A local 120 against 100 is reported and stays. A local 80 is raised to the remote 100 and
    // nothing is sent. Equal scores change neither side.
    for (Case c : {Case{120, 100, 120, 120}, Case{80, 100, -1, 100}, Case{100, 100, -1, 100}}) {
        // Written straight to the settings, so the manager has to be reset afterwards to take up
        // the new best score.
        fakes.settings->SetInt(Ombrel::ScoreManager::HIGHSCORE, c.local);
        (**Ombrel::ScoreManager::Instance).Reset();
        fakes.gameServices->reportedScores.clear();
        fakes.gameServices->CompleteLogin();
        fakes.gameServices->CompleteLoadScore(c.remote);
        if (c.reported < 0) {
            EXPECT_TRUE(fakes.gameServices->reportedScores.empty()) << c.local;
        } else {
            ASSERT_EQ(fakes.gameServices->reportedScores.size(), 1u);
            EXPECT_EQ(fakes.gameServices->reportedScores[0].score, c.reported);
        }
        EXPECT_EQ(fakes.settings->GetInt(Ombrel::ScoreManager::HIGHSCORE, 0), c.localAfter) << c.local;
    }
    fakes.gameServices->CompleteLogin();
    fakes.gameServices->CompleteLoadScore(std::nullopt);
    EXPECT_EQ(fakes.settings->GetInt(Ombrel::ScoreManager::HIGHSCORE, 0), 100) << "no record changes nothing";
}

TEST_F(ScoreAndRatingTest, TheInstallTimeIsWrittenOnceOnTheFirstStart) {
    DateTime first =
        Ombrel::Utilities::GetTime(RatingRequester::INSTALL_TIMESTAMP, RatingRequester::NoTime());
    // NoTime is the fallback for a missing entry, so any other value proves that the time was
    // stored.
    EXPECT_FALSE(first == RatingRequester::NoTime());
    // Moves on a day first; otherwise a second write at the restart would store the same time and
    // go unnoticed.
    clock_->Advance(Ombrel::TimeSpan(DateTime::TICKS_PER_DAY));
    RestartProgram();
    Step();
    EXPECT_TRUE(Ombrel::Utilities::GetTime(RatingRequester::INSTALL_TIMESTAMP, RatingRequester::NoTime()) ==
                first);
}

TEST_F(ScoreAndRatingTest, GameBasedRequestsComeAtTheSecondGameThenTenGamesApart) {
    GiveUpRun();
    EXPECT_EQ(fakes.storeReview->reviewRequests, 0) << "one game is too few";
    GiveUpRun();
    EXPECT_EQ(fakes.storeReview->reviewRequests, 1);
    EXPECT_EQ(fakes.settings->GetInt(RatingRequester::LAST_REQUEST_GAMES_PLAYED, 0), 2);
    // Games 3 to 11, nine runs. The last request was at game 2, so game 11 is only nine games
    // later and game 12 is the tenth.
    for (int game = 3; game < 12; ++game) GiveUpRun();
    EXPECT_EQ(fakes.storeReview->reviewRequests, 1);
    GiveUpRun();
    EXPECT_EQ(fakes.storeReview->reviewRequests, 2) << "game 12";
}

TEST_F(ScoreAndRatingTest, AContinueCountsAsAGame) {
    Manager().StartGame();
    Step();
    Ombrel::PlayerController::PlayerDie->Invoke();
    Step();
    Manager().GetContinueGameAds(false);
    StepSeconds(4.5f);
    // The start counts as one game and the continue as the second, although there was only one
    // run.
    EXPECT_EQ(Rating().GetGamesPlayed(), 2);
}

TEST_F(ScoreAndRatingTest, TheStoreRefusingMeansNoRequestAndNothingStored) {
    fakes.storeReview->canRequest = false;
    // Three runs pass the second game, where a request would otherwise come. No record may be
    // left, or a refusal would use up the turn.
    for (int i = 0; i < 3; ++i) GiveUpRun();
    EXPECT_EQ(fakes.storeReview->reviewRequests, 0);
    EXPECT_FALSE(fakes.settings->HasKey(RatingRequester::LAST_REQUEST_GAMES_PLAYED));
}

TEST_F(ScoreAndRatingTest, TimeBasedRequestsWaitFourteenWholeDaysAfterInstall) {
    Rating().requestMode = Ombrel::RequestMode::TimeBased;
    // One tick short of 14 days. Only whole days count, so this is still 13, and the single tick
    // added next makes it 14.
    clock_->Advance(Ombrel::TimeSpan(13 * DateTime::TICKS_PER_DAY + DateTime::TICKS_PER_DAY - 1));
    EXPECT_FALSE(Rating().CanRequestNow()) << "13 days and a bit";
    clock_->Advance(Ombrel::TimeSpan(1));
    EXPECT_TRUE(Rating().CanRequestNow());
    GiveUpRun();
    // One game is enough here: in this mode the number of games played does not hold the request
    // back.
    EXPECT_EQ(fakes.storeReview->reviewRequests, 1);
    EXPECT_FALSE(Rating().CanRequestNow()) << "just asked";
    // The next wait is measured from the last request, not from the install, and is again 14 days.
    clock_->Advance(Ombrel::TimeSpan(14 * DateTime::TICKS_PER_DAY));
    EXPECT_TRUE(Rating().CanRequestNow());
}

}  // namespace
