#include "store/ScoreManager.h"

#include "platform/Registry.h"
#include "store/LongLivedService.h"

namespace Ombrel {

void ScoreManager::Awake() {
    ClaimInstance(*this);
}

void ScoreManager::Reset() {
    score_ = 0;
    highScore_ = platform::Registry().settings->GetInt(HIGHSCORE, 0);
    hasNewHighScore_ = false;
}

void ScoreManager::AddScore(int amount) {
    score_ = WrappingAdd(score_, amount);
    ScoreUpdated->Invoke(score_);
    if (score_ > highScore_) {
        UpdateHighScore(score_);
        hasNewHighScore_ = true;
    } else {
        // The flag describes the last addition only: one that stays at or below the best clears it.
        hasNewHighScore_ = false;
    }
}

void ScoreManager::UpdateHighScore(int newHighScore) {
    if (newHighScore <= highScore_) return;
    highScore_ = newHighScore;
    platform::Registry().settings->SetInt(HIGHSCORE, highScore_);
    HighscoreUpdated->Invoke(highScore_);
}

}  // namespace Ombrel
