#pragma once
// The screens' calls into the in-run feedback overlay (the gift and streak panels). The overlay
// is built apart from the screens; until the game manager carries it these calls reach nothing,
// and the level-up prize is still credited and counted on the HUD.
namespace Ombrel {

class GameManager;

namespace FeedBackCalls {

// Closes every feedback panel (the run paused or the level ended).
void AllCloseFeedBackPanel(GameManager& gameManager);
// The level-up chest's prize panel, kept open: class 0 coins, 1 diamonds, anything else keys.
void ShowLevelPrizeGift(GameManager& gameManager, int prizeClass, int amount);

}  // namespace FeedBackCalls
}  // namespace Ombrel
