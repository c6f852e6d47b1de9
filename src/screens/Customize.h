#pragma once
// The customize screen: character tiles (buy with coins, choose, the chosen one marked; choosing
// changes the figure at once) and three power-up rows whose durations grow in 10 s steps up to
// 40 s, paid with diamonds. Every action answers with a message popup that closes after 2 s.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Ui.h"

namespace Ombrel {

class Character;
class CharacterManager;
class LevelCreationManager;
class StoreCharacter;

class Customize : public engine::Component {
public:
    static constexpr float MESSAGE_SECONDS = 2;
    static constexpr float MAX_SECONDS = 40, STEP_SECONDS = 10;
    static constexpr int TILES = 15;

    // ---- editor data ----
    std::vector<engine::Ref<StoreCharacter>> storeCharacters;  // tile i shows character i
    engine::Ref<CharacterManager> charcaterManager;
    engine::Ref<LevelCreationManager> levelCreationManager;
    engine::Ref<engine::GameObject> messagePopup;
    engine::Ref<engine::Text> messagePopupText;
    engine::Ref<engine::Image> messagePopupImage;
    engine::Ref<engine::GameObject> shine, desing, errorMark, bottomCloseButton, topCloseButton;
    engine::Ref<engine::Image> speedUpProgressBar, magnetProgressBar, shieldProgressBar;
    engine::Ref<engine::Text> speedUpProgressBarText, magnetProgressBarText, shieldProgressBarText;
    engine::Ref<engine::Text> speedUpBuyButtonText, magnetBuyButtonText, shieldBuyButtonText;
    engine::Ref<engine::GameObject> speedLock, shieldLock, magnetLock;
    engine::Ref<engine::Text> speedUpPaymentText, magnetPaymentText, shieldPaymentText;
    std::vector<int> diamondAmount;       // price of step k (k = seconds / 10); shared by the three rows
    std::string speedUp, magnet, shield;  // the rows' sprites for the success message

    // Lays out the character tiles.
    void Start() override;

    // ---- buttons ----
    void UnlockButton(int index);
    void SelectButton(int index);
    void SpeedUpSecondBuyButton();
    void ShieldSecondBuyButton();
    void MagnetSecondBuyButton();
    void CloseMessagePopup();

    // Refreshes the three power-up rows (the level builder calls it once per scene load).
    void PreparePowerUpPayment();
    void SpeeedUpProgressBarControl();
    void ShieldProgressBarControl();
    void MagnetProgressBarControl();

    engine::Routine AutoCloseMassagePopup();

private:
    // One power-up row's parts and its stored duration.
    struct Row {
        bool enabled;
        float seconds;
        engine::Ref<engine::GameObject> lock;
        engine::Ref<engine::Image> bar;
        engine::Ref<engine::Text> barText, buyText, paymentText;
        const std::string* sprite;
    };
    enum class PowerUp { SpeedUp, Shield, Magnet };
    Row RowOf(PowerUp which) const;
    void RefreshRow(const Row& row);
    void BuyStep(PowerUp which);
    // The message popup laid out for a purchase that went through, or for one that was refused.
    void PopupLayout(bool success);
    void ShowMessage(const std::string& text);
    void LayOutTile(int index);
    CharacterManager* Characters();
    // The character at index and its tile, or nulls when either list lacks it.
    struct Entry {
        Character* character = nullptr;
        StoreCharacter* tile = nullptr;
    };
    Entry EntryAt(int index);
};

}  // namespace Ombrel
