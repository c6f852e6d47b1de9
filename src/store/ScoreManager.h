#pragma once
// The current run's score (not stored) and the best score ever (stored under "HIGHSCORE"); alive
// through every scene load.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"

namespace Ombrel {

class ScoreManager : public engine::Component {
public:
    // The settings key of the best score.
    static constexpr const char* HIGHSCORE = "HIGHSCORE";
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<ScoreManager>> Instance{};
    // Raised with the new score by every AddScore.
    static inline engine::ProgramStatic<engine::Event<int>> ScoreUpdated{};
    // Raised with the new best score whenever it rises.
    static inline engine::ProgramStatic<engine::Event<int>> HighscoreUpdated{};

    // The current run's score.
    int Score() const { return score_; }
    // The best score ever.
    int HighScore() const { return highScore_; }
    // Whether the last AddScore raised the best score.
    bool HasNewHighScore() const { return hasNewHighScore_; }

    // Starts a new run's score: 0, the best score re-read from the store (0 when absent), no new best.
    void Reset();
    // Adds to the score, raises ScoreUpdated, then raises the best score if the score passed it.
    void AddScore(int amount);
    // Raises, stores and announces the best score when newHighScore beats it; otherwise nothing.
    void UpdateHighScore(int newHighScore);

    // The first copy becomes the instance; later copies remove themselves.
    void Awake() override;
    // The best score is read once per program run, on the first frame.
    void Start() override { Reset(); }

private:
    int score_ = 0;
    int highScore_ = 0;
    bool hasNewHighScore_ = false;
};

}  // namespace Ombrel
