/*
 * Puts up one feedback panel at a time and takes it down again with timed coroutines. Gift and
 * power-up calls go through a shared helper that opens the panel, fills its text and starts the
 * timed close; the streak calls open their panel and hand its parts to a longer routine that swaps
 * praise for prize. OpenFeedPanel is the common entry, since it clears the other panels first.
 * Nothing here cancels a routine once it has started, so its later steps still run after its panel
 * was hidden.
 */
#include "screens/FeedBackControl.h"

#include <cstdio>
#include <string>

#include "store/SoundManager.h"

namespace Ombrel {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* go = panel.Get()) go->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const char* value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

// The number written into a pattern ("+%d", "%d s"); formatted in place, as string concatenation
// trips a false -Wrestrict in g++ 12 at -O3.
void SetNumber(const engine::Ref<engine::Text>& text, const char* pattern, int value) {
    // 32 bytes hold the longest result of the patterns used here: a 32-bit int takes up to 11
    // characters and " s" adds two. snprintf would cut a longer text instead of writing past the
    // end.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    SetText(text, buffer);
}

}  // namespace

void FeedBackControl::Start() {
    AllCloseFeedBackPanel();
}

// OpenFeedPanel and AllCloseFeedBackPanel both work from this list, so a panel added to the class
// has to be added here to be hidden with the rest.
std::array<engine::Ref<engine::GameObject>, 9> FeedBackControl::Panels() const {
    return {shieldFeedPanel,  magnetFeedPanel,      boostFeedPanel,    goodJobFeedPanel, thatsNiceFeedPanel,
            perfectFeedPanel, diamondGiftFeedPanel, coinGiftFeedPanel, keyGiftFeedPanel};
}

// Returns a reference to one of the component's own strings, so the result is usable only as long
// as the component lives.
const std::string& FeedBackControl::PrizeSprite(int prizeClass) const {
    if (prizeClass == 0) return coin;
    if (prizeClass == 1) return diamond;
    return key;
}

void FeedBackControl::OpenFeedPanel(const engine::Ref<engine::GameObject>& openFeedPanel) {
    SoundManager::Play(&SoundManager::achievements);
    // The requested panel is in this list too, so it has to be shown after the loop.
    for (const auto& panel : Panels()) SetShown(panel, false);
    SetShown(openFeedPanel, true);
}

void FeedBackControl::CloseFeedPanel(const engine::Ref<engine::GameObject>& feedBackPanel) {
    SetShown(feedBackPanel, false);
}

void FeedBackControl::AllCloseFeedBackPanel() {
    for (const auto& panel : Panels()) SetShown(panel, false);
}

// The handle is taken by value because the coroutine outlives the call that started it; a
// reference could dangle during the wait.
engine::Routine FeedBackControl::FeedBackPanelWait(engine::Ref<engine::GameObject> FeedPanel) {
    co_await engine::Wait(FEED_PANEL_SECONDS);
    // A close that comes due always hides its panel, even one opened again meanwhile.
    CloseFeedPanel(FeedPanel);
}

// ---- gifts ----------------------------------------------------------------------------------

void FeedBackControl::ShowGift(const engine::Ref<engine::GameObject>& panel,
                               const engine::Ref<engine::Text>& text, int amount, bool isStabilPanel) {
    OpenFeedPanel(panel);
    SetNumber(text, "+%d", amount);
    // A panel kept up gets no timer here: it stays until another panel opens,
    // AllCloseFeedBackPanel runs, or a close started earlier for it comes due.
    if (!isStabilPanel) StartCoroutine(FeedBackPanelWait(panel));
}

void FeedBackControl::ShowCoinGift(int giftCoinNumber, bool isStabilPanel) {
    ShowGift(coinGiftFeedPanel, coinText, giftCoinNumber, isStabilPanel);
}

void FeedBackControl::ShowDiamondGift(int giftDiamondNumber, bool isStabilPanel) {
    ShowGift(diamondGiftFeedPanel, diamondText, giftDiamondNumber, isStabilPanel);
}

void FeedBackControl::ShowKeyGift(int giftKeyNumber, bool isStabilPanel) {
    ShowGift(keyGiftFeedPanel, keyText, giftKeyNumber, isStabilPanel);
}

// ---- power-ups ------------------------------------------------------------------------------

void FeedBackControl::ShowPowerUp(const engine::Ref<engine::GameObject>& panel,
                                  const engine::Ref<engine::Text>& text, int seconds, const char* maxText) {
    OpenFeedPanel(panel);
    // MAX_TIME is -1, a marker and not a duration: 20 gives "20 s", while -1 gives the caller's
    // maxText.
    if (seconds == MAX_TIME) {
        SetText(text, maxText);
    } else {
        SetNumber(text, "%d s", seconds);
    }
    StartCoroutine(FeedBackPanelWait(panel));
}

void FeedBackControl::ShowBoostFeed(int boostSecond) {
    ShowPowerUp(boostFeedPanel, boostSecondText, boostSecond, "MAX SPEED TIME");
}

void FeedBackControl::ShowMagnetFeed(int magnetSecond) {
    ShowPowerUp(magnetFeedPanel, magnetSecondText, magnetSecond, "MAX MAGNET TIME");
}

void FeedBackControl::ShowShieldFeed(int shieldSecond) {
    ShowPowerUp(shieldFeedPanel, shieldSecondText, shieldSecond, "MAX SHIELD TIME");
}

// ---- streaks --------------------------------------------------------------------------------

void FeedBackControl::ShowGoodJobFeedBackPanel(int prizeAmount, int prizeClass) {
    OpenFeedPanel(goodJobFeedPanel);
    StartCoroutine(ShowFeedBackLabelAndPrize(goodJobFeedPanel, goodJobText, goodJobPrize, goodJobPrizeImage,
                                             goodJobPrizeValue, prizeAmount, prizeClass));
}

void FeedBackControl::ShowThatNiceFeedBackPanel(int prizeAmount, int prizeClass) {
    OpenFeedPanel(thatsNiceFeedPanel);
    StartCoroutine(ShowFeedBackLabelAndPrize(thatsNiceFeedPanel, thatNiceText, thatNicePrize,
                                             thatNicePrizeImage, thatNicePrizeValue, prizeAmount,
                                             prizeClass));
}

void FeedBackControl::ShowPerfectFeedBackPanel(int prizeAmount, int prizeClass) {
    OpenFeedPanel(perfectFeedPanel);
    StartCoroutine(ShowFeedBackLabelAndPrize(perfectFeedPanel, perfectText, perfectPrize, perfectPrizeImage,
                                             perfectPrizeValue, prizeAmount, prizeClass));
}

// The praise shows for the first 2 s and the prize from 2 s to 4 s, then the panel closes. The
// handles come by value, as the routine needs them after both waits.
engine::Routine FeedBackControl::ShowFeedBackLabelAndPrize(engine::Ref<engine::GameObject> feedBackPanel,
                                                           engine::Ref<engine::GameObject> feedBackLabel,
                                                           engine::Ref<engine::GameObject> feedBackPrize,
                                                           engine::Ref<engine::Image> feedBackPrizeImage,
                                                           engine::Ref<engine::Text> feedBackPrizeValue,
                                                           int prizeAmount, int feedBackPrizeImageClass) {
    SetShown(feedBackPrize, false);
    // An earlier run ends with the praise part hidden, so it has to be turned on again each time.
    SetShown(feedBackLabel, true);
    co_await engine::Wait(FEED_PANEL_SECONDS);
    SetShown(feedBackLabel, false);
    SetShown(feedBackPrize, true);
    SetNumber(feedBackPrizeValue, "%d", prizeAmount);
    if (engine::Image* icon = feedBackPrizeImage.Get()) icon->sprite = PrizeSprite(feedBackPrizeImageClass);
    co_await engine::Wait(FEED_PANEL_SECONDS);
    SetShown(feedBackPrize, false);
    SetShown(feedBackLabel, false);
    CloseFeedPanel(feedBackPanel);
}

}  // namespace Ombrel
