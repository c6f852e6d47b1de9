/*
 * Runs a shop screen: tiles that unlock and select characters, rows that lengthen power-ups for
 * diamonds, and the message popup both report through. EntryAt pairs a character with its tile by
 * index, and RowOf gathers one power-up's state and widgets so that BuyStep and RefreshRow can
 * treat the three alike. Balances, durations and the selected index live in the manager services;
 * the widgets only mirror them and have to be redrawn after a change. Start lays out the tiles but
 * not the rows, which PreparePowerUpPayment draws.
 */
#include "screens/Customize.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "level/LevelConfiguration.h"
#include "level/LevelCreationManager.h"
#include "player/PlayerController.h"
#include "store/Character.h"
#include "store/CharacterManager.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/MagnetSecondManager.h"
#include "store/ShieldSecondManager.h"
#include "store/SoundManager.h"
#include "store/SpeedUpSecondManager.h"
#include "store/StoreCharacter.h"

namespace Ombrel {

namespace {

// An empty reference is skipped, so an element that was not wired leaves the rest of the layout
// working.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

std::string Upper(std::string s) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

void ShowChild(const engine::Ref<engine::GameObject>& go, size_t child, bool shown) {
    // With size() <= child, asking for child 1 of an object with one child does nothing instead of
    // reading past the end.
    if (!go || go->transform().children().size() <= child) return;
    go->transform().children()[child]->gameObject().SetActive(shown);
}

int Coins() {
    // Without a coin manager the balance counts as 0, so any tile with a positive price shows as
    // too expensive.
    return CoinManager::Instance->Get() ? CoinManager::Instance->Get()->Coins() : 0;
}

}  // namespace

// ---- character tiles ----

CharacterManager* Customize::Characters() {
    // The character list is the live service's (a later scene load's copy has removed itself).
    if (!charcaterManager) charcaterManager = *CharacterManager::Instance;
    return charcaterManager.Get();
}

// The two lists run in parallel: position i in both means the same character. An index outside
// either list gives an empty entry, and one half can still be null when its reference is empty, so
// callers check both.
Customize::Entry Customize::EntryAt(int index) {
    CharacterManager* manager = Characters();
    if (!manager || index < 0 || index >= static_cast<int>(manager->characters.size()) ||
        index >= static_cast<int>(storeCharacters.size()))
        return {};
    engine::GameObject* go = manager->characters[static_cast<size_t>(index)].Get();
    return {go ? go->GetComponent<Character>() : nullptr, storeCharacters[static_cast<size_t>(index)].Get()};
}

void Customize::Start() {
    for (int i = 0; i < TILES && i < static_cast<int>(storeCharacters.size()); ++i) LayOutTile(i);
}

// Sets each button and label of the tile outright, so it does not depend on what was showing
// before.
void Customize::LayOutTile(int i) {
    auto [c, t] = EntryAt(i);
    if (!c || !t) return;
    CharacterManager* manager = Characters();
    if (c->IsUnlocked()) {
        // Compares the tile's position with the stored selection, so a character's sequence
        // number, which SelectButton stores, has to equal its place in the list.
        bool chosen = i == manager->CurrentCharacterIndex();
        Show(t->buyButton, false);
        Show(t->selectButton, !chosen);
        Show(t->selectedButton, chosen);
        Show(t->characterValue, false);
        Show(t->characterFreeText, true);
        return;
    }
    Show(t->characterValue, true);
    Show(t->characterFreeText, false);
    Show(t->buyButton, true);
    bool affordable = Coins() >= c->price;
    // The buy button carries two looks as children: child 0 for a price the player can pay, child
    // 1 for one they cannot. A balance equal to the price counts as enough.
    ShowChild(t->buyButton, 0, affordable);
    ShowChild(t->buyButton, 1, !affordable);
    Show(t->selectButton, false);
    Show(t->selectedButton, false);
}

void Customize::UnlockButton(int index) {
    auto [c, t] = EntryAt(index);
    if (!c || !t) return;
    // Unlock's result alone decides the outcome; the look chosen in LayOutTile is not consulted.
    if (c->Unlock()) {
        PopupLayout(true);
        Show(t->buyButton, false);
        // Buying does not select: the tile now offers its select button, and the current character
        // stays until that is pressed.
        Show(t->selectButton, true);
        Show(t->selectedButton, false);
        if (messagePopupImage) messagePopupImage->sprite = t->characterImage;
        ShowMessage(Upper("New Character Unlocked!!!"));
        SoundManager::Play(&SoundManager::goldChest);
        Show(t->characterValue, false);
        Show(t->characterFreeText, true);
    } else {
        PopupLayout(false);
        ShowMessage("NOT ENOUGH GOLD!!!");
        SoundManager::Play(&SoundManager::error);
        Show(t->characterValue, true);
        Show(t->characterFreeText, false);
    }
    // Started for success and failure alike, as both open the popup.
    StartCoroutine(AutoCloseMassagePopup());
}

void Customize::SelectButton(int index) {
    auto [c, t] = EntryAt(index);
    // Only owned tiles show their select button; a bought character is checked here as well.
    if (!c || !t || !c->IsUnlocked()) return;
    Show(t->characterValue, false);
    Show(t->characterFreeText, true);
    CharacterManager* manager = Characters();  // there, as EntryAt found the character
    int current = manager->CurrentCharacterIndex();
    if (current >= 0 && current < static_cast<int>(storeCharacters.size())) {
        // The previous tile is reset before the new one is marked. If both are the same tile, the
        // later calls win and it ends up shown as selected.
        if (StoreCharacter* old = storeCharacters[static_cast<size_t>(current)].Get()) {
            Show(old->buyButton, false);
            Show(old->selectButton, true);
            Show(old->selectedButton, false);
        }
    }
    // Stored before the skin change below, so anything that reads the index from there on gets the
    // new choice.
    manager->CurrentCharacterIndex(c->characterSequenceNumber);
    Show(t->buyButton, false);
    Show(t->selectButton, false);
    Show(t->selectedButton, true);
    SoundManager::Play(&SoundManager::purchase);
    if (engine::GameObject* trunkManager = engine::World::Current().FindWithTag(Tag::TRUNK_MANAGER)) {
        auto* gm = trunkManager->GetComponent<GameManager>();
        if (gm && gm->playerController) gm->playerController->ChangePlayerSkin();
    }
}

// ---- power-up rows ----

Customize::Row Customize::RowOf(PowerUp which) const {
    // Without a level configuration each row counts as not enabled: RefreshRow shows its lock and
    // BuyStep refuses it.
    const LevelConfiguration* level = levelCreationManager ? levelCreationManager->level : nullptr;
    switch (which) {
        case PowerUp::SpeedUp: {
            auto* m = SpeedUpSecondManager::Instance->Get();
            return {level && level->isSpeedUpActive,
                    m ? m->SpeedUpSecond() : 0,
                    speedLock,
                    speedUpProgressBar,
                    speedUpProgressBarText,
                    speedUpBuyButtonText,
                    speedUpPaymentText,
                    &speedUp};
        }
        case PowerUp::Shield: {
            auto* m = ShieldSecondManager::Instance->Get();
            return {level && level->isShieldActive,
                    m ? m->ShieldSecond() : 0,
                    shieldLock,
                    shieldProgressBar,
                    shieldProgressBarText,
                    shieldBuyButtonText,
                    shieldPaymentText,
                    &shield};
        }
        // Handled after the switch, so that every path through the function returns a row.
        case PowerUp::Magnet:
            break;
    }
    auto* m = MagnetSecondManager::Instance->Get();
    return {level && level->isMagnetActive, m ? m->MagnetSecond() : 0, magnetLock,        magnetProgressBar,
            magnetProgressBarText,          magnetBuyButtonText,       magnetPaymentText, &magnet};
}

// Draws from a snapshot taken by RowOf, so after a change the caller has to pass a fresh one.
void Customize::RefreshRow(const Row& row) {
    Show(row.lock, !row.enabled);
    if (row.buyText) row.buyText->gameObject().SetActive(row.enabled);
    float d = row.seconds;
    // The bar runs one step ahead of the stored duration, so an unextended power-up already shows
    // a fifth of it, matching the 20/100 text below.
    if (row.bar) row.bar->SetFillAmount(d != 0 ? (d + STEP_SECONDS) / 50 : 0.2f);
    auto price = [this](size_t k) {
        // A step beyond the price list gives an empty text; an entry of 30 would read "+30".
        return k < diamondAmount.size() ? "+" + std::to_string(diamondAmount[k]) : std::string();
    };
    // Stored durations are whole steps; anything between steps reads as the step below it.
    if (d >= MAX_SECONDS) {
        SetText(row.buyText, "MAX");
        SetText(row.paymentText, "");
        SetText(row.barText, "100/100");
        return;
    }
    // k is the number of whole steps owned and also the index of the next price. With two steps
    // stored, k is 2: the price is diamondAmount[2] and the text reads 60/100. The d > 0 test
    // keeps a negative value out of the unsigned conversion.
    size_t k = d > 0 ? static_cast<size_t>(std::floor(d / STEP_SECONDS)) : 0;
    SetText(row.buyText, "BUY");
    SetText(row.paymentText, price(k));
    SetText(row.barText, std::to_string(20 * (k + 1)) + "/100");
}

void Customize::PreparePowerUpPayment() {
    SpeeedUpProgressBarControl();
    ShieldProgressBarControl();
    MagnetProgressBarControl();
}

void Customize::SpeeedUpProgressBarControl() {
    RefreshRow(RowOf(PowerUp::SpeedUp));
}
void Customize::ShieldProgressBarControl() {
    RefreshRow(RowOf(PowerUp::Shield));
}
void Customize::MagnetProgressBarControl() {
    RefreshRow(RowOf(PowerUp::Magnet));
}

void Customize::SpeedUpSecondBuyButton() {
    BuyStep(PowerUp::SpeedUp);
}
void Customize::ShieldSecondBuyButton() {
    BuyStep(PowerUp::Shield);
}
void Customize::MagnetSecondBuyButton() {
    BuyStep(PowerUp::Magnet);
}

void Customize::BuyStep(PowerUp which) {
    Row row = RowOf(which);
    // A full or locked row ends here without a popup or a sound.
    if (row.seconds >= MAX_SECONDS || !row.enabled) return;
    // The same step count as in RefreshRow, so the price charged is the one displayed; change both
    // together. Negative durations are clamped to 0 before the conversion to an unsigned index.
    size_t k = static_cast<size_t>(std::floor(std::max(0.0f, row.seconds) / STEP_SECONDS));
    // No price is listed for this step, so nothing is sold.
    if (k >= diamondAmount.size()) return;
    int price = diamondAmount[k];
    DiamondManager* diamonds = DiamondManager::Instance->Get();
    // A balance exactly equal to the price is enough; a missing diamond manager is answered like
    // an empty purse.
    if (!diamonds || diamonds->Diamonds() < price) {
        PopupLayout(false);
        ShowMessage("NOT ENOUGH DIAMONDS!!!");
        SoundManager::Play(&SoundManager::error);
    } else {
        diamonds->RemoveDimonds(price);
        PopupLayout(true);
        // The sprite pointer refers to a member of this object and RowOf fills it for each
        // power-up, so it needs no null check.
        if (messagePopupImage) messagePopupImage->sprite = *row.sprite;
        ShowMessage(Upper("Power up upgraded!!!"));
        SoundManager::Play(&SoundManager::goldChest);
        switch (which) {
            case PowerUp::SpeedUp:
                if (auto* m = SpeedUpSecondManager::Instance->Get()) m->AddSpeedUpSecond(STEP_SECONDS);
                break;
            case PowerUp::Shield:
                if (auto* m = ShieldSecondManager::Instance->Get()) m->AddShieldSecond(STEP_SECONDS);
                break;
            case PowerUp::Magnet:
                if (auto* m = MagnetSecondManager::Instance->Get()) m->AddMagnetSecond(STEP_SECONDS);
                break;
        }
        // The row read at the top still holds the old duration, so a new one is gathered to show
        // the added step and the next price.
        RefreshRow(RowOf(which));
    }
    StartCoroutine(AutoCloseMassagePopup());
}

// ---- message popup ----

void Customize::PopupLayout(bool success) {
    // Only arranges the popup; ShowMessage opens it. Success shows the top close button, the shine
    // and the picture, failure the bottom close button and the error mark.
    Show(bottomCloseButton, !success);
    Show(topCloseButton, success);
    Show(shine, success);
    if (messagePopupImage) messagePopupImage->gameObject().SetActive(success);
    Show(errorMark, !success);
    Show(desing, success);
    // The text sits at -230 when the picture is shown and at -100 when it is hidden.
    if (messagePopupText) {
        if (auto* rect = messagePopupText->gameObject().GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {0, success ? -230.0f : -100.0f};
    }
}

void Customize::ShowMessage(const std::string& text) {
    Show(messagePopup, true);
    SetText(messagePopupText, text);
}

void Customize::CloseMessagePopup() {
    Show(messagePopup, false);
}

// Suspends for MESSAGE_SECONDS and then hides the popup; if it was closed by hand meanwhile, it is
// just set inactive again.
engine::Routine Customize::AutoCloseMassagePopup() {
    co_await engine::Wait(MESSAGE_SECONDS);
    CloseMessagePopup();
}

}  // namespace Ombrel
