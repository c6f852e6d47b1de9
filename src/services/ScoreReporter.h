#pragma once
// Sends each given-up run's score to the leaderboard and keeps the best score on the device in
// step with the leaderboard's record after each login. Alive through every scene load.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "flow/GameState.h"

namespace Ombrel {

class ScoreReporter : public engine::Component {
public:
    static inline engine::ProgramStatic<engine::Ref<ScoreReporter>> Instance{};

    // ---- editor data ----
    bool disable = false;
    std::string leaderboardName = "Score";

    // Sends score to the named leaderboard; nothing waits for the answer.
    void ReportScore(int score, const std::string& ldbName);
    // After a login: looks up the player's record on leaderboardName.
    void OnUserAuthenticated();
    // The looked-up record: the higher of it and the local best wins on both sides.
    void OnLeaderboardScoreLoaded(const std::string& ldbName, std::optional<int64_t> score);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(GameState newState, GameState oldState);

    engine::Subscription stateChanged_;
    bool loginHandlerSet_ = false;
};

}  // namespace Ombrel
