/*
 * Runs the chest game from key balance to credited prize. Start draws a first set of prizes; each
 * accepted press of RandomOpenChest draws a new set, shuffles the light's order and starts
 * NavigateChests, which takes the keys on its last step and calls AllOpenChestAndPrize to reveal
 * and credit the win. isOpening guards that whole span, because the routine and the arrangement
 * share selectChest, randomShowPrize and the prize copies. A prize copy must stay child 1 of its
 * opened chest, since both PrizeIn and the next arrangement look for it there.
 */
#include "screens/PrizeMachine.h"

#include <string>
#include <utility>

#include "engine/Random.h"
#include "engine/World.h"
#include "screens/AdCalls.h"
#include "screens/UIManager.h"
#include "screens/prize.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/KeyManager.h"
#include "store/SoundManager.h"

namespace Ombrel {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

engine::GameObject* Child(const engine::Ref<engine::GameObject>& go, size_t i) {
    if (!go || go->transform().children().size() <= i) return nullptr;
    return &go->transform().children()[i]->gameObject();
}

void ShowChild(const engine::Ref<engine::GameObject>& go, size_t i, bool shown) {
    if (engine::GameObject* c = Child(go, i)) c->SetActive(shown);
}

int Keys() {
    return KeyManager::Instance->Get() ? KeyManager::Instance->Get()->Keys() : 0;
}

}  // namespace

bool PrizeMachine::IsPremiumFeaturesEnabled() {
    return UIManager::IsPremiumFeaturesEnabled();
}

void PrizeMachine::Start() {
    KeysButtonControl();
    RandomPrizeArrange(true);
    ChestForKeysControl();
}

void PrizeMachine::KeysButtonControl() {
    int k = Keys();
    // Exactly one of the three objects ends up shown: 3 keys give the prize button, 2 keys with an
    // advertisement ready give the key button, and 2 keys without one give the text. The
    // advertisement is asked about only when keys are short.
    bool canOpen = k >= KEYS_PER_OPENING;
    bool adOffered = !canOpen && IsPremiumFeaturesEnabled() && AdCalls::CanShowRewardedAd();
    Show(getPrizeButton, canOpen);
    Show(getKeyButton, adOffered);
    Show(noKeysMssageText, !canOpen && !adOffered);
}

void PrizeMachine::ChestForKeysControl() {
    int k = Keys();
    if (chestForKey) chestForKey->text = "Chest Open For " + std::to_string(k) + "/3";
    const engine::Ref<engine::GameObject>* slots[] = {&hasKey_1, &hasKey_2, &hasKey_3};
    for (int i = 0; i < 3; ++i) {
        // With 2 keys, slots 0 and 1 are full and slot 2 is empty; a balance outside 0 to 3, such
        // as 5, fills all three.
        bool full = k < 0 || k > 3 || i < k;
        engine::GameObject* slot = slots[i]->Get();
        if (!slot) continue;
        // Only the image component is switched, not the slot object, as hiding the slot would hide
        // its empty-slot child too.
        if (auto* key = slot->GetComponent<engine::Image>()) key->SetEnabled(full);
        ShowChild(*slots[i], 0, !full);
    }
}

void PrizeMachine::LightChest(int chest, bool lit) {
    const auto& c = prizeChest[static_cast<size_t>(chest)];
    ShowChild(c, 0, lit);
    if (engine::GameObject* image = Child(c, 1)) {
        if (auto* img = image->GetComponent<engine::Image>()) img->sprite = lit ? openChest : closeChest;
    }
}

void PrizeMachine::RandomPrizeArrange(bool firstOpen) {
    chestNavigateCount = 0;
    selectChest = 0;
    for (int i = 0; i < CHESTS; ++i) {
        LightChest(i, false);
        Show(prizeChest[static_cast<size_t>(i)], true);
        const auto& open = prizeOpen[static_cast<size_t>(i)];
        // On the first call no copies exist yet. Later the old copy has to go at once: were it
        // still there, the new one would become child 2 and PrizeIn would find the old prize.
        if (!firstOpen) {
            if (engine::GameObject* old = Child(open, 1)) engine::DestroyImmediate(old);
        }
        // The integer range leaves out its upper end: this gives 0 or 1, and the + 1 below makes
        // 24 coins and 9 diamonds reachable.
        int a = engine::Random::Range(0, 2);
        const engine::GameObject* tmpl = prizeObject[static_cast<size_t>(a)].Get();
        if (!tmpl || !open) continue;
        engine::GameObject& copy = engine::World::Current().Instantiate(*tmpl, &open->transform());
        if (auto* p = copy.GetComponent<prize>()) {
            p->isPrizeCoin = a == 0;
            p->prizeValue = a == 0 ? engine::Random::Range(COIN_MIN, COIN_MAX + 1)
                                   : engine::Random::Range(DIAMOND_MIN, DIAMOND_MAX + 1);
            if (p->prizeValueText) p->prizeValueText->text = "+" + std::to_string(p->prizeValue);
        }
        copy.transform().SetLocalScale({1, 1, 1});
        copy.transform().SetLocalPosition({0, 0, 0});
        open->SetActive(false);
    }
}

prize* PrizeMachine::PrizeIn(int chest) const {
    if (chest < 0 || chest >= CHESTS) return nullptr;
    engine::GameObject* p = Child(prizeOpen[static_cast<size_t>(chest)], 1);
    return p ? p->GetComponent<prize>() : nullptr;
}

void PrizeMachine::RandomOpenChest() {
    if (isOpening) return;  // the light of the last press still runs
    if (Keys() < KEYS_PER_OPENING) {
        SoundManager::Play(&SoundManager::error);
        return;
    }
    // Set before the routine starts, so a second press cannot redraw the prizes under a running
    // light.
    isOpening = true;
    SoundManager::Play(&SoundManager::purchase);
    RandomPrizeArrange(false);
    // Swaps each place with a random one from itself onward, which reorders the entries without
    // losing or repeating one. The array must hold each chest index once for the light to reach
    // them all.
    for (int i = 0; i < CHESTS; ++i) {
        int r = engine::Random::Range(i, CHESTS);
        std::swap(randomShowPrize[static_cast<size_t>(i)], randomShowPrize[static_cast<size_t>(r)]);
    }
    StartCoroutine(NavigateChests());
}

engine::Routine PrizeMachine::NavigateChests() {
    for (chestNavigateCount = 0; chestNavigateCount < LIGHT_STEPS; ++chestNavigateCount) {
        int s = chestNavigateCount;
        // Steps 9 to 17 repeat the order of steps 0 to 8, so step 12 uses entry 3. The 18 steps of
        // 0.1 s take about 1.8 s.
        int c = randomShowPrize[static_cast<size_t>(s < CHESTS ? s : s - CHESTS)];
        SoundManager::Play(&SoundManager::tick);
        LightChest(c, true);
        co_await engine::Wait(LIGHT_STEP_SECONDS);
        SoundManager::Play(&SoundManager::tick);
        LightChest(c, false);
        if (s == LIGHT_STEPS - 1) {
            // The winner is a fresh draw, independent of the chest that was lit last.
            selectChest = engine::Random::Range(0, CHESTS);
            // The keys are checked again: none may have gone meanwhile, but a balance never goes below 0.
            if (KeyManager* k = KeyManager::Instance->Get(); k && k->Keys() >= KEYS_PER_OPENING)
                k->RemoveKeys(KEYS_PER_OPENING);
            ChestForKeysControl();
            KeysButtonControl();
            AllOpenChestAndPrize();
        }
    }
    isOpening = false;
}

void PrizeMachine::AllOpenChestAndPrize() {
    SoundManager::Play(&SoundManager::goldChest);
    for (int i = 0; i < CHESTS; ++i) {
        LightChest(i, false);
        Show(prizeChest[static_cast<size_t>(i)], false);
        ShowChild(prizeOpen[static_cast<size_t>(i)], 0, false);
        Show(prizeOpen[static_cast<size_t>(i)], true);
    }
    ShowChild(prizeOpen[static_cast<size_t>(selectChest)], 0, true);
    prize* won = PrizeIn(selectChest);
    if (!won) return;
    if (won->isPrizeCoin) {
        if (CoinManager* c = CoinManager::Instance->Get()) c->AddCoins(won->prizeValue);
        DiamondsAndCoinPrizeMassagePopupOpen(won->prizeValue, 0);
    } else {
        if (DiamondManager* d = DiamondManager::Instance->Get()) d->AddDimonds(won->prizeValue);
        DiamondsAndCoinPrizeMassagePopupOpen(won->prizeValue, 1);
    }
}

// The class numbers run opposite to the children: class 0 (coins) shows child 1 and class 1
// (diamonds) child 0. Any other class opens no message.
void PrizeMachine::DiamondsAndCoinPrizeMassagePopupOpen(int prizeValues, int prizeClass) {
    if (prizeClass != 0 && prizeClass != 1) return;
    Show(massagePopup, true);
    ShowChild(massageDesing, 0, prizeClass == 1);
    ShowChild(massageDesing, 1, prizeClass == 0);
    ShowChild(massageDesing, 2, false);
    if (prizeValue) prizeValue->text = "+" + std::to_string(prizeValues);
    StartCoroutine(AutoCloseMassagePopup());
}

void PrizeMachine::OpenPrizeKeysPopup() {
    if (KeyManager* k = KeyManager::Instance->Get()) k->AddKeys(KEYS_PER_OPENING);
    ChestForKeysControl();
    // The three buttons and texts are set directly here, without asking KeysButtonControl, because
    // three keys are enough for an opening.
    Show(getPrizeButton, true);
    Show(noKeysMssageText, false);
    Show(getKeyButton, false);
    Show(massagePopup, true);
    ShowChild(massageDesing, 0, false);
    ShowChild(massageDesing, 1, false);
    ShowChild(massageDesing, 2, true);
    if (prizeValue) prizeValue->text = "+3";
    StartCoroutine(AutoCloseMassagePopup());
}

void PrizeMachine::CloseMssagePopup() {
    Show(massagePopup, false);
}

engine::Routine PrizeMachine::AutoCloseMassagePopup() {
    co_await engine::Wait(MESSAGE_SECONDS);
    CloseMssagePopup();
}

}  // namespace Ombrel
