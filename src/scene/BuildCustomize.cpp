// The customize screen on "CustomizeUI": one tile per character (laid out by the grid of
// data/screens.json, each showing its character's name, price and look), the three power-up rows,
// the message popup, the Customize component and its operations.
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "scene/BuildScreens.h"
#include "scene/SceneParts.h"
#include "screens/Customize.h"
#include "store/Character.h"
#include "store/CharacterManager.h"
#include "store/StoreCharacter.h"

namespace scene {

namespace {

using Args = std::vector<std::string>;

// Accepts exactly one argument that is a whole number. For "12a" std::stoi stops after 2 of 3
// characters, so the length check rejects it; text with no number at all makes stoi throw by
// itself. The range is left to the receiver of the index.
int IndexArg(const Args& args) {
    if (args.size() != 1) throw std::invalid_argument("expected a tile index");
    size_t used = 0;
    int v = std::stoi(args[0], &used);
    if (used != args[0].size()) throw std::invalid_argument("expected a tile index, got \"" + args[0] + "\"");
    return v;
}

// Builds as many tiles as there are characters, but no more than Customize::TILES: characters
// beyond that get no tile.
void BuildTiles(engine::World& world, const Tuning& tuning, UiTree& ui, Ombrel::Customize& c) {
    int count =
        std::min<int>(Ombrel::Customize::TILES, static_cast<int>(tuning.characters.characters.size()));
    // The grid comes before the loop, which looks up the tile objects and their parts by name.
    ui.BuildGrid(world, ui.Object("CharacterTiles"), tuning.screens.characterTiles, count);
    for (int i = 0; i < count; ++i) {
        const CharacterEntryTuning& who = tuning.characters.characters[static_cast<size_t>(i)];
        // The tile number is the suffix of every part's name: tile 2 uses CharacterTile2,
        // BuyButton2 and so on.
        std::string n = std::to_string(i);
        auto& tile = ui.Object("CharacterTile" + n).AddComponent<Ombrel::StoreCharacter>();
        tile.buyButton = ui.Ref("BuyButton" + n);
        tile.selectButton = ui.Ref("SelectButton" + n);
        tile.selectedButton = ui.Ref("SelectedButton" + n);
        tile.characterValue = ui.Ref("CharacterValue" + n);
        tile.characterFreeText = ui.Ref("CharacterFreeText" + n);
        // The tile's picture is the character's colour on the figure's icon.
        tile.characterImage = "person";
        // The image may be missing and is then skipped. The name and value texts below are used
        // without a test, so the screen data must supply them for every tile.
        if (auto* image = ui.Part<engine::Image>("CharacterImage" + n).Get()) image->color = who.color;
        ui.Part<engine::Text>("CharacterName" + n)->text = who.characterName;
        ui.Part<engine::Text>("CharacterValue" + n)->text = std::to_string(who.price);
        // Tiles are added in the order of the character tuning, so position i in storeCharacters
        // is tile i and character i.
        c.storeCharacters.emplace_back(&tile);
    }
}

// Connects the speed, shield and magnet rows to the tree by object name. Renaming an object in the
// screen data needs the same change here.
void WireRows(const UiTree& ui, Ombrel::Customize& c) {
    c.speedUpProgressBar = ui.Part<engine::Image>("SpeedUpProgressBar");
    c.shieldProgressBar = ui.Part<engine::Image>("ShieldProgressBar");
    c.magnetProgressBar = ui.Part<engine::Image>("MagnetProgressBar");
    c.speedUpProgressBarText = ui.Part<engine::Text>("SpeedUpProgressBarText");
    c.shieldProgressBarText = ui.Part<engine::Text>("ShieldProgressBarText");
    c.magnetProgressBarText = ui.Part<engine::Text>("MagnetProgressBarText");
    c.speedUpBuyButtonText = ui.Part<engine::Text>("SpeedUpBuyButtonText");
    c.shieldBuyButtonText = ui.Part<engine::Text>("ShieldBuyButtonText");
    c.magnetBuyButtonText = ui.Part<engine::Text>("MagnetBuyButtonText");
    c.speedUpPaymentText = ui.Part<engine::Text>("SpeedUpPaymentText");
    c.shieldPaymentText = ui.Part<engine::Text>("ShieldPaymentText");
    c.magnetPaymentText = ui.Part<engine::Text>("MagnetPaymentText");
    c.speedLock = ui.Ref("SpeedLock");
    // The shield and magnet locks carry "Row" in their object names, unlike SpeedLock, so the
    // names cannot be derived from the fields.
    c.shieldLock = ui.Ref("ShieldRowLock");
    c.magnetLock = ui.Ref("MagnetRowLock");
    // These are plain strings set directly, not looked up in the tree.
    c.speedUp = "speed";
    c.shield = "shield";
    c.magnet = "magnet";
}

// The popup's text and image are bound as components, the other parts as whole objects.
void WirePopup(const UiTree& ui, Ombrel::Customize& c) {
    c.messagePopup = ui.Ref("MessagePopup");
    c.messagePopupText = ui.Part<engine::Text>("MessagePopupText");
    c.messagePopupImage = ui.Part<engine::Image>("MessagePopupImage");
    c.shine = ui.Ref("Shine");
    c.desing = ui.Ref("Desing");
    c.errorMark = ui.Ref("ErrorMark");
    c.bottomCloseButton = ui.Ref("BottomCloseButton");
    c.topCloseButton = ui.Ref("TopCloseButton");
}

// Makes the screen's actions callable by name through the world's operations.
void RegisterCustomizeOperations(engine::World& world, Ombrel::Customize& customize) {
    // The handlers stay with the world and may outlive the component. They capture this Ref by
    // value and resolve it on each call, so a call after the component is gone does nothing.
    engine::Ref<Ombrel::Customize> c(&customize);
    auto& ops = world.operations();
    using C = Ombrel::Customize;
    // Only methods without arguments fit this table; the two that take a tile index are registered
    // separately below.
    const std::pair<const char*, void (C::*)()> plain[] = {
        {"Customize.SpeedUpSecondBuyButton", &C::SpeedUpSecondBuyButton},
        {"Customize.ShieldSecondBuyButton", &C::ShieldSecondBuyButton},
        {"Customize.MagnetSecondBuyButton", &C::MagnetSecondBuyButton},
        {"Customize.CloseMessagePopup", &C::CloseMessagePopup},
    };
    RegisterPlainOperations(ops, c, plain);
    // "Customize.UnlockButton I" and "Customize.SelectButton I": tile I.
    ops.Register("Customize.UnlockButton", [c](const Args& a) {
        // The argument is parsed before the component is resolved, so a malformed index throws
        // even when the component no longer exists.
        int i = IndexArg(a);
        if (C* m = c.Get()) m->UnlockButton(i);
    });
    ops.Register("Customize.SelectButton", [c](const Args& a) {
        int i = IndexArg(a);
        if (C* m = c.Get()) m->SelectButton(i);
    });
}

}  // namespace

// Expects the tree to hold "CustomizeUI" already. The component is added first because the later
// steps fill its fields, and its operations are registered last, once everything they act on is
// connected.
Ombrel::Customize& BuildCustomize(engine::World& world, const Tuning& tuning, UiTree& ui) {
    auto& c = ui.Object("CustomizeUI").AddComponent<Ombrel::Customize>();
    engine::GameObject* managerObject = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER);
    auto* gm = managerObject ? managerObject->GetComponent<Ombrel::GameManager>() : nullptr;
    // Without a game manager only this link stays unset; the rest of the screen is still built.
    if (gm) c.levelCreationManager = gm->levelCreationManager;
    c.diamondAmount = tuning.screens.diamondAmount;
    BuildTiles(world, tuning, ui, c);
    WireRows(ui, c);
    WirePopup(ui, c);
    RegisterCustomizeOperations(world, c);
    return c;
}

}  // namespace scene
