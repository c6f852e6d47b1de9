// The prize machine on "PrizeUI": nine closed and nine opened chests (grids of data/screens.json),
// the coin and diamond prize templates, the key slots, the buttons and the result popup, the
// PrizeMachine component and its operations.
#include <string>
#include <vector>

#include "scene/BuildScreens.h"
#include "screens/PrizeMachine.h"
#include "screens/prize.h"

namespace scene {

namespace {

using PM = Ombrel::PrizeMachine;

void BuildChests(engine::World& world, const ScreensTuning& t, UiTree& ui, PM& machine) {
    engine::GameObject& holder = ui.Object("PrizeChests");
    ui.BuildGrid(world, holder, t.prizeChests, PM::CHESTS);
    ui.BuildGrid(world, holder, t.prizeOpenChests, PM::CHESTS);
    for (int i = 0; i < PM::CHESTS; ++i) {
        machine.prizeChest[static_cast<size_t>(i)] = ui.Ref("PrizeChest" + std::to_string(i));
        machine.prizeOpen[static_cast<size_t>(i)] = ui.Ref("PrizeOpen" + std::to_string(i));
    }
    // The prize templates wait, hidden, for the chests to copy them.
    engine::GameObject& templates = world.CreateObject("PrizeTemplates", &holder.transform());
    templates.AddComponent<engine::RectTransform>();
    for (size_t a = 0; a < 2; ++a) {
        engine::GameObject& go = ui.Build(world, templates, t.prizeTemplates[a]);
        auto& p = go.AddComponent<Ombrel::prize>();
        p.isPrizeCoin = a == 0;
        p.prizeValueText = go.GetComponentInChildren<engine::Text>(true);
        machine.prizeObject[a] = &go;
    }
    templates.SetActive(false);
}

}  // namespace

Ombrel::PrizeMachine& BuildPrizeMachine(engine::World& world, const ScreensTuning& t, UiTree& ui) {
    auto& machine = ui.Object("PrizeUI").AddComponent<PM>();
    BuildChests(world, t, ui, machine);
    machine.closeChest = t.closeChest;
    machine.openChest = t.openChest;
    machine.hasKey_1 = ui.Ref("KeySlot1");
    machine.hasKey_2 = ui.Ref("KeySlot2");
    machine.hasKey_3 = ui.Ref("KeySlot3");
    machine.chestForKey = ui.Part<engine::Text>("ChestForKey");
    machine.getKeyButton = ui.Ref("GetKeyButton");
    machine.getPrizeButton = ui.Ref("GetPrizeButton");
    machine.noKeysMssageText = ui.Ref("NoKeysMessageText");
    machine.massagePopup = ui.Ref("PrizeMessagePopup");
    machine.massageDesing = ui.Ref("PrizeMessageDesing");
    machine.prizeValue = ui.Part<engine::Text>("PrizeMessageValue");

    engine::Ref<PM> m(&machine);
    auto& ops = world.operations();
    ops.Register("PrizeMachine.RandomOpenChest", [m] {
        if (PM* p = m.Get()) p->RandomOpenChest();
    });
    ops.Register("PrizeMachine.CloseMssagePopup", [m] {
        if (PM* p = m.Get()) p->CloseMssagePopup();
    });
    return machine;
}

}  // namespace scene
