#pragma once
// The reward panel: a gift box shakes and bursts, the reward's icon shows, its amount counts up
// and is credited, then a congratulation. A second reward and closing both wait for the routine.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

namespace Ombrel {

class RewardUIController : public engine::Component {
public:
    static constexpr float COUNT_STEP = 0.03f, CREDIT_PAUSE = 0.2f, CONGRATS_SECONDS = 3;

    // Editor data.
    engine::Ref<engine::GameObject> animatedGiftBox;
    engine::Ref<engine::GameObject> congratsText;
    engine::Ref<engine::GameObject> sunburst;
    engine::Ref<engine::GameObject> reward;                         // the reward display; has an animator
    std::array<engine::Ref<engine::GameObject>, 2> rewardsClass{};  // 0 the coin icon, 1 the diamond icon
    engine::Ref<engine::Text> rewardText;

    // True while the reward routine runs.
    bool isRewarding = false;

    // Starts the reward (class 0 coins, 1 diamonds) unless one is playing.
    void Reward(int rewardValue, int rewardClass);
    // Hides the reward panel unless a reward is playing.
    void Close();

    engine::Routine CRPlayRewardAnim(int rewardValue, int rewardClass);

private:
    engine::Routine CountUp(int rewardValue);
};

}  // namespace Ombrel
