// The power-up modes in the scene: a slot per power-up on the UI canvas (its bar, filled by the
// game manager's countdown, and its icon), and the shield bubble around the figure: a see-through
// sphere with, while the shield is on, a volume tagged "Shield" that smashes the branches it meets.
// Built after the figure; wires them all into the game manager.
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"

namespace scene {

namespace {

using engine::GameObject;

constexpr const char* SLOT_NAMES[3] = {"BoostSlot", "MagnetSlot", "ShieldSlot"};
constexpr const char* SLOT_ICONS[3] = {"speed", "magnet", "shield"};

// The three slots; the bars first, then the icons, in the order the game manager keeps them.
void BuildBars(engine::World& world, const PowerUpTuning& t, Ombrel::GameManager& gm) {
    GameObject* canvas = world.Find("Canvas");
    if (!canvas) return;
    GameObject& group = world.CreateObject("PowerUpBars", &canvas->transform());
    group.AddComponent<engine::RectTransform>().sizeDelta = {1080, 1920};
    std::vector<engine::Ref<engine::Image>> bars, icons;
    for (size_t i = 0; i < 3; ++i) {
        UiElementTuning slotLook = t.slot;
        slotLook.position = t.firstSlot + t.slotStep * static_cast<float>(i);
        GameObject& slot = UiElement(world, SLOT_NAMES[i], group, slotLook);
        if (auto* back = slot.GetComponent<engine::Image>()) back->sprite = "rounded";
        auto* bar = UiElement(world, "Bar", slot, t.bar).GetComponent<engine::Image>();
        auto* icon = UiElement(world, "Icon", slot, t.icon).GetComponent<engine::Image>();
        if (bar) {
            bar->color = t.barColors[i];
            bar->filled = true;
            bar->SetFillAmount(0);  // no mode runs before the first pick-up
        }
        if (icon) {
            icon->sprite = SLOT_ICONS[i];
            icon->color = t.warningColors[i];
        }
        bars.emplace_back(bar);
        icons.emplace_back(icon);
    }
    gm.progressBarImage = bars;
    gm.progressBarImage.insert(gm.progressBarImage.end(), icons.begin(), icons.end());
    gm.progressBarImageColor.assign(t.warningColors.begin(), t.warningColors.end());
}

// The bubble's look (switched on with the shield) and, under it, the smashing volume (active only
// while the shield is on). The volume has its own body, so the figure does not hear its contacts.
void BuildShieldBubble(engine::World& world, const PowerUpTuning& t, Ombrel::GameManager& gm) {
    GameObject* figure = world.Find("Player");
    if (!figure) return;
    GameObject& bubble = world.CreateObject("PowerShield", &figure->transform());
    bubble.transform().SetLocalPosition(t.bubbleCenter);
    bubble.transform().SetLocalScale({t.bubbleSize, t.bubbleSize, t.bubbleSize});
    auto& look = bubble.AddComponent<engine::MeshRenderer>();
    look.mesh = t.bubbleMesh;
    engine::Material& material = world.GetMaterial("ShieldBubble");
    material.SetColor(Ombrel::Prop::BASE_COLOR, t.bubbleColor);
    look.sharedMaterial = &material;
    look.SetEnabled(false);

    GameObject& volume = world.CreateObject("ShieldFx", &figure->transform());
    volume.SetTag(Ombrel::Tag::SHIELD);
    volume.transform().SetLocalPosition(t.bubbleCenter);
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.size = t.bubbleVolume;
    box.isTrigger = true;
    volume.AddComponent<engine::Rigidbody>();
    volume.SetActive(false);

    gm.powerShield = &bubble;
    gm.powerShieldFx = &volume;
}

}  // namespace

void BuildPowerUps(engine::World& world, const Tuning& tuning) {
    GameObject* manager = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER);
    auto* gm = manager ? manager->GetComponent<Ombrel::GameManager>() : nullptr;
    if (!gm) return;
    BuildBars(world, tuning.powerUps, *gm);
    BuildShieldBubble(world, tuning.powerUps, *gm);
}

}  // namespace scene
