#include "screens/RewardUIController.h"

#include <algorithm>
#include <string>

#include "engine/Animation.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/SoundManager.h"

namespace Ombrel {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

constexpr float SHAKE_DEGREES = 10, SHAKE_MIN = 0.9f, SHAKE_MAX = 1.3f;
constexpr float BURST_SECONDS = 0.15f, BURST_BLEND_SECONDS = 0.2f, BURST_SCALE = 20;

}  // namespace

void RewardUIController::Reward(int rewardValue, int rewardClass) {
    if (isRewarding) return;
    StartCoroutine(CRPlayRewardAnim(rewardValue, rewardClass));
}

void RewardUIController::Close() {
    if (!isRewarding) gameObject().SetActive(false);
}

engine::Routine RewardUIController::CountUp(int rewardValue) {
    for (int n = 1; n <= rewardValue; ++n) {
        if (rewardText) rewardText->text = std::to_string(n);
        SoundManager::Play(&SoundManager::tick);
        co_await engine::Wait(COUNT_STEP);
    }
}

engine::Routine RewardUIController::CRPlayRewardAnim(int rewardValue, int rewardClass) {
    isRewarding = true;
    for (auto* part : {&rewardsClass[0], &rewardsClass[1], &congratsText, &reward, &sunburst}) Show(*part, false);
    Show(animatedGiftBox, true);
    if (rewardText) rewardText->text.clear();
    float start = engine::Time::time;
    while (engine::Time::time - start < SHAKE_SECONDS) {
        if (engine::GameObject* box = animatedGiftBox.Get()) {
            box->transform().SetLocalRotation(
                engine::Quaternion::Euler(0, 0, engine::Random::Range(-SHAKE_DEGREES, SHAKE_DEGREES)));
            float x = engine::Random::Range(SHAKE_MIN, SHAKE_MAX);
            float y = engine::Random::Range(SHAKE_MIN, SHAKE_MAX);
            float z = engine::Random::Range(SHAKE_MIN, SHAKE_MAX);
            box->transform().SetLocalScale({x, y, z});
        }
        co_await engine::Wait(SHAKE_STEP);
    }
    start = engine::Time::time;
    engine::Vector3 s0 = animatedGiftBox ? animatedGiftBox->transform().localScale() : engine::Vector3{1, 1, 1};
    while (engine::Time::time - start < BURST_SECONDS) {
        float f = std::clamp((engine::Time::time - start) / BURST_BLEND_SECONDS, 0.0f, 1.0f);
        if (engine::GameObject* box = animatedGiftBox.Get())
            box->transform().SetLocalScale(s0 + (engine::Vector3{BURST_SCALE, BURST_SCALE, BURST_SCALE} - s0) * f);
        co_await engine::NextFrame();
    }
    Show(sunburst, true);
    Show(animatedGiftBox, false);
    if (animatedGiftBox) {
        // Back to rest for the next reward.
        animatedGiftBox->transform().SetLocalScale({1, 1, 1});
        animatedGiftBox->transform().SetLocalRotation(engine::Quaternion::Identity());
    }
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
