/*
 * Counts games as the game state enters Playing and, at GameOver, decides whether to ask for a
 * rating. CanRequestNow weighs the stored counts or times against the limits of the chosen mode,
 * then MakeRatingRequest waits, asks the store and stores the mark that the next decision is
 * measured from. The counts and times live in the settings store, so they outlast the object.
 */
#include "services/RatingRequester.h"

#include "flow/GameManager.h"
#include "platform/Registry.h"
#include "store/LongLivedService.h"
#include "store/Utilities.h"

namespace Ombrel {

namespace {

platform::SettingsStore& Settings() {
    return *platform::Registry().settings;
}

// Whole days from `from` to `to`, cut toward zero.
int64_t WholeDays(DateTime from, DateTime to) {
    // A part of a day is dropped: 13 days and 23 hours give 13, which does not yet meet a limit of
    // 14.
    return (to - from).count() / DateTime::TICKS_PER_DAY;
}

}  // namespace

DateTime RatingRequester::NoTime() {
    return DateTime::Unspecified(DateTime::UNIX_EPOCH_TICKS);
}

void RatingRequester::Awake() {
    ClaimInstance(*this);
}

void RatingRequester::OnEnable() {
    stateChanged_ = GameManager::GameStateChanged->Subscribe(
        [this](GameState newState, GameState oldState) { OnGameStateChanged(newState, oldState); });
}

void RatingRequester::OnDisable() {
    stateChanged_.Reset();
}

void RatingRequester::Start() {
    // NoTime() stands for "nothing stored", so only the first start writes the time and later
    // starts keep it.
    if (Utilities::GetTime(INSTALL_TIMESTAMP, NoTime()) == NoTime())
        Utilities::StoreTime(INSTALL_TIMESTAMP, DateTime::Now());
}

int RatingRequester::GetGamesPlayed() const {
    return Settings().GetInt(GAMES_PLAYED, 0);
}

void RatingRequester::SetGamesPlayed(int games) {
    Settings().SetInt(GAMES_PLAYED, games);
}

DateTime RatingRequester::GetInstallTime() const {
    // With nothing stored the install counts as just now, so no days have passed yet.
    return Utilities::GetTime(INSTALL_TIMESTAMP, DateTime::Now());
}

void RatingRequester::OnGameStateChanged(GameState newState, GameState) {
    // A continue enters Playing too, and counts as a game.
    if (newState == GameState::Playing) SetGamesPlayed(WrappingAdd(GetGamesPlayed(), 1));
    if (newState == GameState::GameOver && CanRequestNow()) StartCoroutine(MakeRatingRequest(REQUEST_DELAY));
}

bool RatingRequester::CanRequestNow() const {
    if (!platform::Registry().storeReview->CanRequestReview()) return false;
    switch (requestMode) {
        case RequestMode::GameBased: {
            int games = GetGamesPlayed();
            if (games < gamesPlayedAfterInstall) return false;
            // Before the first request the default of -9999 makes the gap large: 2 games give
            // 10001, well over 10. The subtraction is done in 64 bits because a count near the int
            // limit would overflow.
            int64_t since = int64_t{games} - Settings().GetInt(LAST_REQUEST_GAMES_PLAYED, -9999);
            return since >= gamesPlayedBetweenRequests;
        }
        case RequestMode::TimeBased: {
            DateTime now = DateTime::Now();
            if (WholeDays(GetInstallTime(), now) < daysAfterInstall) return false;
            // With no request stored, the gap runs from 1970 and easily exceeds the usual limits.
            return WholeDays(Utilities::GetTime(LAST_REQUEST_TIME, NoTime()), now) >= daysBetweenRequests;
        }
    }
    return true;
}

engine::Routine RatingRequester::MakeRatingRequest(float delay) {
    co_await engine::Wait(delay);
    platform::Registry().storeReview->RequestReview();
    if (requestMode == RequestMode::GameBased) {
        // The count is read after the delay, so a game started meanwhile is included in the mark.
        Settings().SetInt(LAST_REQUEST_GAMES_PLAYED, GetGamesPlayed());
    } else if (requestMode == RequestMode::TimeBased) {
        Utilities::StoreTime(LAST_REQUEST_TIME, DateTime::Now());
    }
}

}  // namespace Ombrel
