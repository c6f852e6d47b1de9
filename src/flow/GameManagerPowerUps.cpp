// The game manager's power-up modes: an activation lengthens the mode's counter by the stored
// duration plus ten, up to a cap, refills its bar and switches the mode on; every frame the bar of
// each mode that is on drains by 1 / (counter x 10) and the mode ends when it is empty. The last
// tenth of a speed-up hands the figure over to the shield.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Rendering.h"
#include "flow/GameManager.h"
#include "screens/FeedBackControl.h"
#include "store/MagnetSecondManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SpeedUpSecondManager.h"

namespace Ombrel {

namespace {

constexpr int64_t POWER_UP_CAP = 50;
constexpr float POWER_UP_BONUS = 10;
// The speed-up panel's seconds when its stored duration is below one.
constexpr int SPEED_UP_FRESH_SECONDS = 20;
// Bar fill at or below which the icon shows its warning colour, and at or below which the
// speed-up keeps the shield topped up.
constexpr float WARNING_FILL = 0.5f;
constexpr float HAND_OVER_FILL = 0.1f;
// The shield counter the hand-over sets before each activation: the shield then runs D + 5.
constexpr float HAND_OVER_SHIELD_COUNTER = -5;
constexpr float SPEED_UP_ITEM_HIDDEN_SECONDS = 15;

enum PowerUp : size_t { SPEED_UP = 0, MAGNET = 1, SHIELD = 2 };
constexpr size_t ICON_OFFSET = 3;

// trunc(v) as a whole number, defined for every float: NaN counts as 0 and anything beyond the
// range of a run's counters is held at a bound far past the cap, so the sum cannot overflow.
int64_t Whole(float v) {
    constexpr float BOUND = 1e9f;
    if (std::isnan(v)) return 0;
    if (v > BOUND) v = BOUND;
    if (v < -BOUND) v = -BOUND;
    return static_cast<int64_t>(std::trunc(v));
}

// The cap test runs on whole numbers: trunc(counter) + trunc(duration) + 10 >= 50.
bool ReachesCap(float counter, float duration) {
    return Whole(counter) + Whole(duration) + static_cast<int64_t>(POWER_UP_BONUS) >= POWER_UP_CAP;
}

// The panel's seconds for an activation below the cap.
int PanelSeconds(float duration) {
    return static_cast<int>(Whole(duration) + static_cast<int64_t>(POWER_UP_BONUS));
}

}  // namespace

engine::Image* GameManager::Bar(size_t index) const {
    return index < progressBarImage.size() ? progressBarImage[index].Get() : nullptr;
}

void GameManager::Refill(size_t powerUp) {
    if (engine::Image* bar = Bar(powerUp)) bar->SetFillAmount(1);
    if (engine::Image* icon = Bar(powerUp + ICON_OFFSET)) icon->color = engine::Color::White();
}

void GameManager::Warn(size_t powerUp) {
    if (engine::Image* icon = Bar(powerUp + ICON_OFFSET); icon && powerUp < progressBarImageColor.size())
        icon->color = progressBarImageColor[powerUp];
}

void GameManager::SetShieldShown(bool shown) {
    if (engine::GameObject* bubble = powerShield.Get())
        if (auto* look = bubble->GetComponent<engine::MeshRenderer>()) look->SetEnabled(shown);
    if (engine::GameObject* fx = powerShieldFx.Get()) fx->SetActive(shown);
}

// ---- activations ----------------------------------------------------------------------------

void GameManager::SpeedUpCollionController() {
    float duration = 0;
    if (auto* stored = SpeedUpSecondManager::Instance->Get()) duration = stored->SpeedUpSecond();
    Refill(SPEED_UP);
    FeedBackControl* panels = feedBack.Get();
    // At the cap the speed-up keeps its counter as it is (shield and magnet are set to the cap).
    if (ReachesCap(speedUpResetCounter, duration)) {
        if (panels) panels->ShowBoostFeed(FeedBackControl::MAX_TIME);
    } else {
        speedUpResetCounter += duration + POWER_UP_BONUS;
        if (panels)
            panels->ShowBoostFeed(Whole(duration) == 0 ? SPEED_UP_FRESH_SECONDS : PanelSeconds(duration));
    }
    isSpeedUpMode = true;
    isSpeedUpPowerUpVisible = true;
}

void GameManager::MagnetCollionController() {
    float duration = 0;
    if (auto* stored = MagnetSecondManager::Instance->Get()) duration = stored->MagnetSecond();
    Refill(MAGNET);
    int seconds = ExtendUpToCap(magnetResetCounter, duration);
    if (FeedBackControl* panels = feedBack.Get()) panels->ShowMagnetFeed(seconds);
    isMagnetMode = true;
}

void GameManager::ShieldCollionController() {
    ActivateShield(true);
}

void GameManager::ActivateShield(bool announce) {
    float duration = 0;
    if (auto* stored = ShieldSecondManager::Instance->Get()) duration = stored->ShieldSecond();
    Refill(SHIELD);
    int seconds = ExtendUpToCap(shieldResetCounter, duration);
    if (FeedBackControl* panels = feedBack.Get(); panels && announce) panels->ShowShieldFeed(seconds);
    SetShieldShown(true);
    isShieldMode = true;
}

int GameManager::ExtendUpToCap(float& counter, float duration) {
    if (ReachesCap(counter, duration)) {
        counter = static_cast<float>(POWER_UP_CAP);
        return FeedBackControl::MAX_TIME;
    }
    counter += duration + POWER_UP_BONUS;
    return PanelSeconds(duration);
}

// ---- countdowns -----------------------------------------------------------------------------

void GameManager::Update() {
    if (isMagnetMode && !magnetSleepers_.empty()) {
        for (engine::Ref<engine::Component>& sleeper : magnetSleepers_)
            if (engine::Component* c = sleeper.Get()) c->WakeUp();
        magnetSleepers_.clear();
    }
    if (isSpeedUpMode) SpeedUpProgressBarBackCounter();
    if (isMagnetMode) MagnetProgressBarBackCounter();
    if (isShieldMode) ShieldProgressBarBackCounter();
}

void GameManager::WakeWhenMagnetOn(engine::Component& sleeper) {
    // Sleepers removed meanwhile (their segment went) make room before the list grows.
    if (magnetSleepers_.size() == magnetSleepers_.capacity())
        std::erase_if(magnetSleepers_, [](const engine::Ref<engine::Component>& r) { return !r; });
    magnetSleepers_.emplace_back(&sleeper);
    sleeper.SleepUntil(std::numeric_limits<double>::infinity());
}

bool GameManager::Drain(size_t powerUp, float counter) {
    engine::Image* bar = Bar(powerUp);
    // Without a bar the mode has nothing to count on and ends at once.
    if (bar && bar->fillAmount() > 0) {
        bar->SetFillAmount(bar->fillAmount() - 1 / (counter * 10));
        return true;
    }
    if (bar) bar->SetFillAmount(0);
    Warn(powerUp);
    return false;
}

void GameManager::AfterDrain(size_t powerUp) {
    engine::Image* bar = Bar(powerUp);
    if (!bar || bar->fillAmount() <= WARNING_FILL) Warn(powerUp);
}

void GameManager::SpeedUpProgressBarBackCounter() {
    if (!Drain(SPEED_UP, speedUpResetCounter)) {
        isSpeedUpMode = false;
        ItemCallSkerlFeedBack(collisonForFeedBack);
        StartCoroutine(SpeedPowerUpVisible());
    }
    AfterDrain(SPEED_UP);
    // The last tenth of the speed-up, and the frame it ends, keep the shield full: it runs on
    // for its own duration plus five once the speed-up is over.
    // Only the first of those frames shows the shield's panel and plays its sound; the others keep
    // the shield topped up without announcing it again.
    engine::Image* bar = Bar(SPEED_UP);
    bool handingOver = !bar || bar->fillAmount() <= HAND_OVER_FILL;
    if (handingOver) {
        shieldResetCounter = HAND_OVER_SHIELD_COUNTER;
        ActivateShield(!shieldHandedOver_);
    }
    shieldHandedOver_ = handingOver && isSpeedUpMode;
}

void GameManager::MagnetProgressBarBackCounter() {
    if (!Drain(MAGNET, magnetResetCounter)) isMagnetMode = false;  // the magnet pays no streak reward
    AfterDrain(MAGNET);
}

void GameManager::ShieldProgressBarBackCounter() {
    if (!Drain(SHIELD, shieldResetCounter)) {
        ItemCallSkerlFeedBack(collisonForFeedBack);
        SetShieldShown(false);
        isShieldMode = false;
    }
    AfterDrain(SHIELD);
}

engine::Routine GameManager::SpeedPowerUpVisible() {
    co_await engine::Wait(SPEED_UP_ITEM_HIDDEN_SECONDS);
    // A later speed-up set the flag again; this wait still clears it when it is over.
    isSpeedUpPowerUpVisible = false;
}

}  // namespace Ombrel
