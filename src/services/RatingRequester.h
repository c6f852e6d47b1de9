#pragma once
// Asks the player to rate the app, after enough games or enough days, never more often than the
// store allows. Counts the runs started and remembers the last request. Alive through scene loads.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "engine/Routine.h"
#include "flow/GameState.h"
#include "store/DateTime.h"

namespace Ombrel {

enum class RequestMode : int { GameBased = 0, TimeBased = 1 };

class RatingRequester : public engine::Component {
public:
    // Settings keys.
    static constexpr const char* INSTALL_TIMESTAMP = "OMBREL_INSTALL_TIMESTAMP";
    static constexpr const char* GAMES_PLAYED = "OMBREL_GAMES_PLAYED";
    static constexpr const char* LAST_REQUEST_GAMES_PLAYED = "OMBREL_LAST_REQUEST_GAMES_PLAYED";
    static constexpr const char* LAST_REQUEST_TIME = "OMBREL_LAST_REQUEST_TIME";
    // Seconds from a given-up run to the request.
    static constexpr float REQUEST_DELAY = 3.0f;

    static inline engine::ProgramStatic<engine::Ref<RatingRequester>> Instance{};

    // ---- editor data ----
    RequestMode requestMode = RequestMode::GameBased;
    int gamesPlayedAfterInstall = 2;
    int gamesPlayedBetweenRequests = 10;
    int daysAfterInstall = 14;
    int daysBetweenRequests = 14;

    int GetGamesPlayed() const;
    void SetGamesPlayed(int games);
    // Whether the rules and the store allow a request now.
    bool CanRequestNow() const;
    // Waits delay seconds, asks the store for its prompt and remembers the request.
    engine::Routine MakeRatingRequest(float delay);
    // The stored install time, or now when none is stored.
    DateTime GetInstallTime() const;

    // What the stored times default to: 1970-01-01 00:00:00.
    static DateTime NoTime();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // First frame: the install time is written on the first start.
    void Start() override;

private:
    void OnGameStateChanged(GameState newState, GameState oldState);

    engine::Subscription stateChanged_;
};

}  // namespace Ombrel
