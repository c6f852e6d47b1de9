// The power-up modes in the scene: a bar in each of the HUD's power-up slots (filled by the game
// manager's countdown; the slot's image is the icon), and the shield bubble around the figure: a see-through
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

// The HUD's power-up slots (their images are the icons) and the names of fallback slots built
// when a scene has no HUD.
constexpr const char* HUD_SLOTS[3] = {"Boost", "Magnet", "Shield"};
constexpr const char* SLOT_NAMES[3] = {"BoostSlot", "MagnetSlot", "ShieldSlot"};
constexpr const char* SLOT_ICONS[3] = {"speed", "magnet", "shield"};

// The HUD's slot of power-up i: a child of "GameProgressBar" with that name.
GameObject* HudSlot(engine::World& world, size_t i) {
    GameObject* bar = world.Find("GameProgressBar");
    if (!bar) return nullptr;
    for (engine::Transform* child : bar->transform().children())
        if (child->gameObject().name == HUD_SLOTS[i]) return &child->gameObject();
    return nullptr;
}

// A slot of its own on the canvas, with a backing and an icon, for scenes built without the HUD.
GameObject* FallbackSlot(engine::World& world, const PowerUpTuning& t, size_t i) {
    GameObject* canvas = world.Find("Canvas");
    if (!canvas) return nullptr;
    UiElementTuning slotLook = t.slot;
    slotLook.position = t.firstSlot + t.slotStep * static_cast<float>(i);
    GameObject& slot = UiElement(world, SLOT_NAMES[i], *canvas, slotLook);
    if (auto* back = slot.GetComponent<engine::Image>()) back->sprite = "rounded";
    auto* icon = UiElement(world, "Icon", slot, t.icon).GetComponent<engine::Image>();
    if (icon) icon->sprite = SLOT_ICONS[i];
    return &slot;
}

// The three bars, filled by the game manager's countdown, each under its slot's icon; the bars
// first, then the icons, in the order the game manager keeps them.
void BuildBars(engine::World& world, const PowerUpTuning& t, Ombrel::GameManager& gm) {
    std::vector<engine::Ref<engine::Image>> bars, icons;
    for (size_t i = 0; i < 3; ++i) {
        GameObject* hud = HudSlot(world, i);
        GameObject* slot = hud ? hud : FallbackSlot(world, t, i);
        if (!slot) return;
        engine::Image* icon = hud ? hud->GetComponent<engine::Image>() : nullptr;
        if (!hud && slot->transform().childCount() > 0)
            icon = slot->transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
        auto* bar = UiElement(world, "Bar", *slot, hud ? t.hudBar : t.bar).GetComponent<engine::Image>();
        if (bar) {
            bar->color = t.barColors[i];
            bar->filled = true;
            bar->SetFillAmount(0);  // no mode runs before the first pick-up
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
