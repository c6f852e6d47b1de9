#include "screens/FeedBackCalls.h"

#include "flow/GameManager.h"

namespace Ombrel::FeedBackCalls {

// The overlay lands with the game manager's feedBack reference; these then become
//   gameManager.feedBack->AllCloseFeedBackPanel();
//   gameManager.feedBack->ShowKeyGift / ShowCoinGift / ShowDiamondGift(amount, true);
void AllCloseFeedBackPanel(GameManager&) {}

void ShowLevelPrizeGift(GameManager&, int, int) {}

}  // namespace Ombrel::FeedBackCalls
