#pragma once
// The screens' calls into the in-run feedback overlay (the gift and streak panels) that the game
// manager holds as feedBack; nothing happens in a scene built without the overlay.
namespace Ombrel {

class GameManager;

namespace FeedBackCalls {

// Closes every feedback panel (the run paused or the level ended).
void AllCloseFeedBackPanel(GameManager& gameManager);
// The level-up chest's prize panel, kept open: class 0 coins, 1 diamonds, anything else keys.
void ShowLevelPrizeGift(GameManager& gameManager, int prizeClass, int amount);

}  // namespace FeedBackCalls
}  // namespace Ombrel
