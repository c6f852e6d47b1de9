#pragma once
// The in-game overlay that tells the player what just happened: a streak of smashed branches
// earned a prize (good job, that's nice, perfect), a gift box or the level-up chest paid out, or a
// power-up started. One panel at a time; each closes itself after a while unless it is asked to
// stay. It only shows: the callers decide the amounts and credit them themselves.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

namespace Ombrel {

class FeedBackControl : public engine::Component {
public:
    // Seconds a panel stays before its timed close; a streak panel shows praise, then prize, as long each.
    static constexpr float FEED_PANEL_SECONDS = 2;
    // The power-up panels' argument for an activation that hit the ceiling.
    static constexpr int MAX_TIME = -1;

    // ---- editor data ----
    engine::Ref<engine::GameObject> keyGiftFeedPanel, coinGiftFeedPanel, diamondGiftFeedPanel;
    engine::Ref<engine::GameObject> boostFeedPanel, magnetFeedPanel, shieldFeedPanel;
    engine::Ref<engine::GameObject> perfectFeedPanel, thatsNiceFeedPanel, goodJobFeedPanel;
    engine::Ref<engine::Text> keyText, coinText, diamondText;
    // The streak panels' praise part and prize part.
    engine::Ref<engine::GameObject> perfectText, thatNiceText, goodJobText;
    engine::Ref<engine::GameObject> perfectPrize, thatNicePrize, goodJobPrize;
    engine::Ref<engine::Image> perfectPrizeImage, thatNicePrizeImage, goodJobPrizeImage;
    engine::Ref<engine::Text> perfectPrizeValue, thatNicePrizeValue, goodJobPrizeValue;
    engine::Ref<engine::Text> boostSecondText, magnetSecondText, shieldSecondText;
    // The currency icons (sprite names).
    std::string coin = "coin", diamond = "diamond", key = "key";

    // First frame: every panel put away.
    void Start() override;

    // Streak panels: praise for 2 s, then the prize (amount and currency icon) for 2 s.
    void ShowGoodJobFeedBackPanel(int prizeAmount, int prizeClass);
    void ShowThatNiceFeedBackPanel(int prizeAmount, int prizeClass);
    void ShowPerfectFeedBackPanel(int prizeAmount, int prizeClass);
    // Gift panels: "+amount"; they close after 2 s unless isStabilPanel keeps them up.
    void ShowCoinGift(int giftCoinNumber, bool isStabilPanel);
    void ShowDiamondGift(int giftDiamondNumber, bool isStabilPanel);
    void ShowKeyGift(int giftKeyNumber, bool isStabilPanel);
    // Power-up panels: the mode's seconds, or the maximum text for MAX_TIME; close after 2 s.
    void ShowBoostFeed(int boostSecond);
    void ShowMagnetFeed(int magnetSecond);
    void ShowShieldFeed(int shieldSecond);

    // Plays the achievements sound, hides every panel, shows this one.
    void OpenFeedPanel(const engine::Ref<engine::GameObject>& openFeedPanel);
    void CloseFeedPanel(const engine::Ref<engine::GameObject>& feedBackPanel);
    void AllCloseFeedBackPanel();

    // The nine panels in the order they are put away: shield, magnet, boost, good job, that's nice,
    // perfect, diamond gift, coin gift, key gift.
    std::array<engine::Ref<engine::GameObject>, 9> Panels() const;
    // The icon of a prize class: 0 coins, 1 diamonds, anything else keys.
    const std::string& PrizeSprite(int prizeClass) const;

    // Timed routines: the close after 2 s, and the streak panel's praise-then-prize sequence.
    engine::Routine FeedBackPanelWait(engine::Ref<engine::GameObject> FeedPanel);
    engine::Routine ShowFeedBackLabelAndPrize(engine::Ref<engine::GameObject> feedBackPanel,
                                              engine::Ref<engine::GameObject> feedBackLabel,
                                              engine::Ref<engine::GameObject> feedBackPrize,
                                              engine::Ref<engine::Image> feedBackPrizeImage,
                                              engine::Ref<engine::Text> feedBackPrizeValue, int prizeAmount,
                                              int feedBackPrizeImageClass);

private:
    void ShowGift(const engine::Ref<engine::GameObject>& panel, const engine::Ref<engine::Text>& text,
                  int amount, bool isStabilPanel);
    void ShowPowerUp(const engine::Ref<engine::GameObject>& panel, const engine::Ref<engine::Text>& text,
                     int seconds, const char* maxText);
};

}  // namespace Ombrel
