#pragma once
// The run's state, broadcast by the game manager on every change.
#include <cstdint>

namespace Ombrel {

enum class GameState : int32_t {
    Prepare = 0,      // the scene has been built; the start screen is shown; the figure waits
    Playing = 1,      // a run is in progress
    Paused = 2,       // the figure has died; the game-over screen with the continue offers is up
    PreGameOver = 3,  // declared; nothing enters it
    GameOver = 4,     // the run has been given up; the scene is about to reload
    NewLevel = 5,     // the level has been completed; the level-up sequence runs
};

// The state's name as written above ("Playing"), or "Unknown" for a value outside the list.
inline const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Prepare:
            return "Prepare";
        case GameState::Playing:
            return "Playing";
        case GameState::Paused:
            return "Paused";
        case GameState::PreGameOver:
            return "PreGameOver";
        case GameState::GameOver:
            return "GameOver";
        case GameState::NewLevel:
            return "NewLevel";
    }
    return "Unknown";
}

}  // namespace Ombrel
