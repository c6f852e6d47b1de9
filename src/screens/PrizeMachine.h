#pragma once
// The prize machine: nine closed chests with hidden prizes of coins or diamonds. Three keys pay
// for an opening: a light runs twice over the chests in a shuffled order, one chest is drawn, all
// open and the drawn one's prize is credited. With fewer keys a rewarded advertisement gives three.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

namespace Ombrel {

class PrizeMachine : public engine::Component {
public:
    static constexpr int CHESTS = 9;
    static constexpr int KEYS_PER_OPENING = 3;
    static constexpr int LIGHT_STEPS = 18;
    static constexpr float LIGHT_STEP_SECONDS = 0.1f, MESSAGE_SECONDS = 2;
    static constexpr int COIN_MIN = 5, COIN_MAX = 24, DIAMOND_MIN = 3, DIAMOND_MAX = 9;

    // ---- editor data ----
    std::array<engine::Ref<engine::GameObject>, 2> prizeObject{};  // 0 the coin prize, 1 the diamond prize
    // Closed chests: child 0 the highlight, child 1 the chest image.
    std::array<engine::Ref<engine::GameObject>, CHESTS> prizeChest{};
    // Opened chests: child 0 the "chosen" highlight; the prize copy goes in as child 1.
    std::array<engine::Ref<engine::GameObject>, CHESTS> prizeOpen{};
    std::string closeChest, openChest;  // chest sprites
    // Key slots: the key image on the slot, child 0 the empty-slot image.
    engine::Ref<engine::GameObject> hasKey_1, hasKey_2, hasKey_3;
    engine::Ref<engine::Text> chestForKey;
    std::array<int, CHESTS> randomShowPrize{0, 1, 2, 3, 4, 5, 6, 7, 8};
    engine::Ref<engine::GameObject> getKeyButton, getPrizeButton, noKeysMssageText;
    engine::Ref<engine::GameObject> massagePopup;
    engine::Ref<engine::GameObject> massageDesing;  // children: 0 diamonds, 1 coins, 2 keys
    engine::Ref<engine::Text> prizeValue;

    // True from an opening's start until its chests are revealed: presses meanwhile are ignored.
    bool isOpening = false;

    void Start() override;

    void RandomOpenChest();
    void OpenPrizeKeysPopup();
    void CloseMssagePopup();
    void KeysButtonControl();
    void RandomPrizeArrange(bool firstOpen);
    void ChestForKeysControl();
    void DiamondsAndCoinPrizeMassagePopupOpen(int prizeValues, int prizeClass);
    void AllOpenChestAndPrize();
    static bool IsPremiumFeaturesEnabled();

    engine::Routine NavigateChests();
    engine::Routine AutoCloseMassagePopup();

    // The prize drawn into chest i (null before the first arrangement).
    class prize* PrizeIn(int chest) const;

private:
    void LightChest(int chest, bool lit);
    int chestNavigateCount = 0;
    int selectChest = 0;
};

}  // namespace Ombrel
