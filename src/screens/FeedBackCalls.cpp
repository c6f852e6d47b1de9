/*
 * Forwards the screens' calls to the panels held by the game manager, and does nothing when
 * feedBack is empty.
 */
#include "screens/FeedBackCalls.h"

#include "flow/GameManager.h"
#include "screens/FeedBackControl.h"

namespace Ombrel::FeedBackCalls {

void AllCloseFeedBackPanel(GameManager& gameManager) {
    if (FeedBackControl* panels = gameManager.feedBack.Get()) panels->AllCloseFeedBackPanel();
}

void ShowLevelPrizeGift(GameManager& gameManager, int prizeClass, int amount) {
    FeedBackControl* panels = gameManager.feedBack.Get();
    if (!panels) return;
    // The true passed in each branch is isStabilPanel, so no timed close is started for the prize.
    if (prizeClass == 0) {
        panels->ShowCoinGift(amount, true);
    } else if (prizeClass == 1) {
        panels->ShowDiamondGift(amount, true);
    } else {
        panels->ShowKeyGift(amount, true);
    }
}

}  // namespace Ombrel::FeedBackCalls
