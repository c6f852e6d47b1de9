#pragma once
// The screen controller: decides which panels show, following the run's state. So far it has the
// start screen with its play button, the run's screen (the start screen put away) and the game-over
// screen with its continue offers (its panel, the countdown panel and text, the not-enough-diamonds
// popup) and the give-up buttons.
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "flow/GameState.h"

namespace Ombrel {

class GameManager;

class UIManager : public engine::Component {
public:
    // Seconds from the figure's death to the game-over screen.
    static constexpr float GAME_OVER_UI_DELAY = 0.5f;

    engine::Ref<GameManager> gameManager;
    // The start screen's title and play button.
    engine::Ref<engine::GameObject> title;
    engine::Ref<engine::GameObject> playButton;
    // The game-over screen with its continue offers.
    engine::Ref<engine::GameObject> gameOverPanel;
    // Shown while a continue counts down.
    engine::Ref<engine::GameObject> continueCounterPanel;
    // The countdown's seconds.
    engine::Ref<engine::Text> continueCounterText;
    // Told to the player when a continue for diamonds cannot be paid.
    engine::Ref<engine::GameObject> notEnoughDiamondsPopup;

    // The game-over screen is up.
    bool isGameOverScaneOpen = false;

    void OnEnable() override;
    void OnDisable() override;
    // First frame: every panel put away, then the start screen.
    void Start() override;

    // The play button: asks the run to start.
    void StartGame();
    // The game-over screen's give-up buttons; both end the run.
    void EndGame();
    void RestartGame();
    // The game-over screen's advertisement button, and its completion: the run continues with the bonus.
    void WatchAdForLostGame();
    void OnCompleteRewardedAdPlayGame();
    // Closes the not-enough-diamonds popup (its button).
    void HideNotEnoughDiamondsPopup();

    // Shows or hides a panel when it is set (it reads null once its scene is gone).
    static void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown);

    // Puts every panel away.
    void Reset();
    // The start screen: title and play button.
    void ShowStartUI();
    // The run's screen: the start screen goes.
    void ShowGameUI();
    // The game-over screen with its continue offers.
    void ShowGameOverUI();

private:
    void GameManager_GameStateChanged(GameState newState, GameState oldState);
    engine::Routine ShowGameOverUIAfter(float seconds);
    // The game-over screen's analytics: the screen and the level it opened on.
    void LogGameOverScreenOpened();

    engine::Subscription stateChanged_;
    engine::Subscription lostGameAdCompleted_;
};

}  // namespace Ombrel
