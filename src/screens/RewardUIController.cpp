/*
 * Plays one reward from closed gift box to credited amount as a single coroutine. Reward starts
 * it, the routine awaits ShakeAndBurst and CountUp in turn, and isRewarding, true until its end,
 * makes Reward and Close return without effect. The amount is credited only after the count-up has
 * finished.
 */
#include "screens/RewardUIController.h"

#include <string>

#include "engine/Animation.h"
#include "screens/ShakeAndBurst.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/SoundManager.h"

namespace Ombrel {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void RewardUIController::Reward(int rewardValue, int rewardClass) {
    if (isRewarding) return;
    StartCoroutine(CRPlayRewardAnim(rewardValue, rewardClass));
}

void RewardUIController::Close() {
    if (!isRewarding) gameObject().SetActive(false);
}

engine::Routine RewardUIController::CountUp(int rewardValue) {
    // Counts in ones, so the time grows with the amount: 50 takes about 1.5 s at 0.03 s a step.
    // Zero or less shows no number.
    for (int n = 1; n <= rewardValue; ++n) {
        if (rewardText) rewardText->text = std::to_string(n);
        SoundManager::Play(&SoundManager::tick);
        co_await engine::Wait(COUNT_STEP);
    }
}

engine::Routine RewardUIController::CRPlayRewardAnim(int rewardValue, int rewardClass) {
    isRewarding = true;
    // Clears what the last reward left visible, as the routine ends with the icon, the
    // congratulation and the sunburst still up.
    for (auto* part : {&rewardsClass[0], &rewardsClass[1], &congratsText, &reward, &sunburst})
        Show(*part, false);
    Show(animatedGiftBox, true);
    if (rewardText) rewardText->text.clear();
    co_await ShakeAndBurst(animatedGiftBox);
    Show(sunburst, true);
    Show(animatedGiftBox, false);
    if (animatedGiftBox) {
        // Back to rest for the next reward.
        animatedGiftBox->transform().SetLocalScale({1, 1, 1});
        animatedGiftBox->transform().SetLocalRotation(engine::Quaternion::Identity());
    }
    // Any other class skips the count, the credit and the congratulation, and the routine ends
    // right after the burst.
    if (rewardClass == 0 || rewardClass == 1) {
        bool coins = rewardClass == 0;
        Show(rewardsClass[0], coins);
        Show(rewardsClass[1], !coins);
        Show(reward, true);
        co_await CountUp(rewardValue);
        if (coins) {
            if (CoinManager* c = CoinManager::Instance->Get()) c->AddCoins(rewardValue);
        } else if (DiamondManager* d = DiamondManager::Instance->Get()) {
            d->AddDimonds(rewardValue);
        }
        co_await engine::Wait(CREDIT_PAUSE);
        SoundManager::Play(&SoundManager::chestOpen);
        Show(congratsText, true);
        if (!coins) Show(sunburst, true);
        if (reward) {
            if (auto* animator = reward->GetComponent<engine::Animator>()) animator->SetTrigger("Reward");
        }
        co_await engine::Wait(CONGRATS_SECONDS);
    }
    isRewarding = false;
}

}  // namespace Ombrel
