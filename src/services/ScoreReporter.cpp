/*
 * Two paths lead to the leaderboard. A GameOver state sends the current score, while a login loads
 * the player's record and compares it with the local best, raising whichever side is lower. Both
 * callbacks look up the live instance when they run instead of holding this object, since the
 * service may answer after it has gone.
 */
#include "services/ScoreReporter.h"

#include "flow/GameManager.h"
#include "platform/Registry.h"
#include "store/LongLivedService.h"
#include "store/ScoreManager.h"

namespace Ombrel {

void ScoreReporter::Awake() {
    ClaimInstance(*this);
}

void ScoreReporter::OnEnable() {
    stateChanged_ = GameManager::GameStateChanged->Subscribe(
        [this](GameState newState, GameState oldState) { OnGameStateChanged(newState, oldState); });
    // The login may come after this object is gone: it reaches only the live instance.
    platform::Registry().gameServices->SetLoginHandler([] {
        if (ScoreReporter* live = Instance->Get()) live->OnUserAuthenticated();
    });
    loginHandlerSet_ = true;
}

void ScoreReporter::OnDisable() {
    stateChanged_.Reset();
    // The flag limits the clearing to a component that has installed the handler and not yet
    // removed it.
    if (loginHandlerSet_) platform::Registry().gameServices->SetLoginHandler({});
    loginHandlerSet_ = false;
}

void ScoreReporter::OnGameStateChanged(GameState newState, GameState) {
    if (newState != GameState::GameOver || disable) return;
    if (ScoreManager* scores = ScoreManager::Instance->Get()) ReportScore(scores->Score(), leaderboardName);
}

void ScoreReporter::ReportScore(int score, const std::string& ldbName) {
    platform::Registry().gameServices->ReportScore(ldbName, static_cast<int64_t>(score));
}

void ScoreReporter::OnUserAuthenticated() {
    // The name is copied into the callback, which may run after this object and its
    // leaderboardName are gone.
    std::string board = leaderboardName;
    platform::Registry().gameServices->LoadScore(board, [board](std::optional<int64_t> score) {
        if (ScoreReporter* live = Instance->Get()) live->OnLeaderboardScoreLoaded(board, score);
    });
}

void ScoreReporter::OnLeaderboardScoreLoaded(const std::string&, std::optional<int64_t> score) {
    // Without a loaded record there is nothing to compare, so neither side changes.
    if (!score) return;
    ScoreManager* scores = ScoreManager::Instance->Get();
    if (!scores) return;
    // The record is read as the 32-bit number the game counts in.
    int remote = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(*score)));
    int local = scores->HighScore();
    // With 120 here and 90 there, 120 is reported; with 90 here and 120 there, the device's best
    // rises to 120. Equal values need no call.
    if (local > remote) {
        ReportScore(local, leaderboardName);
    } else if (local < remote) {
        scores->UpdateHighScore(remote);
    }
}

}  // namespace Ombrel
