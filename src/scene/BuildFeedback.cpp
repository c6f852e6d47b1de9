// The feedback panels on the UI canvas: nine panels in one look (a rounded panel with an icon, an
// amount or time, and a caption), the FeedBackControl that opens and closes them, and the game
// manager's reference to it. Built after the game flow (the canvas and the game manager exist).
#include <string>

#include "engine/Ui.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"
#include "screens/FeedBackControl.h"

namespace scene {

namespace {

using engine::GameObject;

struct PanelParts {
    GameObject* panel = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* amount = nullptr;
    GameObject* caption = nullptr;
};

// One panel: background, icon, amount and caption, hidden until opened.
PanelParts Panel(engine::World& world, GameObject& parent, const std::string& name, const FeedbackTuning& t,
                 const std::string& sprite, const std::string& caption) {
    PanelParts p;
    p.panel = &UiElement(world, name.c_str(), parent, t.panel);
    if (auto* back = p.panel->GetComponent<engine::Image>()) back->sprite = "rounded";
    p.icon = UiElement(world, (name + "Icon").c_str(), *p.panel, t.icon).GetComponent<engine::Image>();
    if (p.icon) p.icon->sprite = sprite;
    p.amount = UiElement(world, (name + "Amount").c_str(), *p.panel, t.amount).GetComponent<engine::Text>();
    p.caption = &UiElement(world, (name + "Caption").c_str(), *p.panel, t.caption);
    if (auto* text = p.caption->GetComponent<engine::Text>()) text->text = caption;
    return p;
}

// The amount on the panel's middle line, for panels whose caption never shows beside it.
void CentreAmount(const PanelParts& p) {
    if (auto* rect = p.amount->gameObject().GetComponent<engine::RectTransform>())
        rect->anchoredPosition.y = 0;
}

// A streak panel: the praise (its caption) shows first, then the prize part (icon and amount).
void StreakPanel(engine::World& world, GameObject& parent, const char* name, const FeedbackTuning& t,
                 const std::string& praise, engine::Ref<GameObject>& panel, engine::Ref<GameObject>& label,
                 engine::Ref<GameObject>& prize, engine::Ref<engine::Image>& prizeImage,
                 engine::Ref<engine::Text>& prizeValue) {
    PanelParts p = Panel(world, parent, name, t, "coin", praise);
    CentreAmount(p);
    // The praise is centred on its own; the prize part groups the icon and the amount.
    if (auto* rect = p.caption->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0, 0};
    GameObject& prizePart = world.CreateObject((std::string(name) + "Prize").c_str(), &p.panel->transform());
    prizePart.AddComponent<engine::RectTransform>().sizeDelta = t.panel.size;
    p.icon->transform().SetParent(&prizePart.transform(), false);
    p.amount->transform().SetParent(&prizePart.transform(), false);
    panel = p.panel;
    label = p.caption;
    prize = &prizePart;
    prizeImage = p.icon;
    prizeValue = p.amount;
}

}  // namespace

void BuildFeedback(engine::World& world, const Tuning& tuning) {
    const FeedbackTuning& t = tuning.feedback;
    GameObject* canvas = world.Find("Canvas");
    if (!canvas) return;
    GameObject& root = world.CreateObject("FeedBack", &canvas->transform());
    root.AddComponent<engine::RectTransform>().sizeDelta = {1080, 1920};
    auto& fb = root.AddComponent<Ombrel::FeedBackControl>();

    PanelParts key = Panel(world, root, "KeyGiftFeedPanel", t, fb.key, "");
    PanelParts coin = Panel(world, root, "CoinGiftFeedPanel", t, fb.coin, "");
    PanelParts diamond = Panel(world, root, "DiamondGiftFeedPanel", t, fb.diamond, "");
    for (const PanelParts* gift : {&key, &coin, &diamond}) CentreAmount(*gift);
    fb.keyGiftFeedPanel = key.panel;
    fb.keyText = key.amount;
    fb.coinGiftFeedPanel = coin.panel;
    fb.coinText = coin.amount;
    fb.diamondGiftFeedPanel = diamond.panel;
    fb.diamondText = diamond.amount;

    PanelParts boost = Panel(world, root, "BoostFeedPanel", t, "speed", t.boost);
    PanelParts magnet = Panel(world, root, "MagnetFeedPanel", t, "magnet", t.magnet);
    PanelParts shield = Panel(world, root, "ShieldFeedPanel", t, "shield", t.shield);
    fb.boostFeedPanel = boost.panel;
    fb.boostSecondText = boost.amount;
    fb.magnetFeedPanel = magnet.panel;
    fb.magnetSecondText = magnet.amount;
    fb.shieldFeedPanel = shield.panel;
    fb.shieldSecondText = shield.amount;

    StreakPanel(world, root, "GoodJobFeedPanel", t, t.goodJob, fb.goodJobFeedPanel, fb.goodJobText,
                fb.goodJobPrize, fb.goodJobPrizeImage, fb.goodJobPrizeValue);
    StreakPanel(world, root, "ThatsNiceFeedPanel", t, t.thatsNice, fb.thatsNiceFeedPanel, fb.thatNiceText,
                fb.thatNicePrize, fb.thatNicePrizeImage, fb.thatNicePrizeValue);
    StreakPanel(world, root, "PerfectFeedPanel", t, t.perfect, fb.perfectFeedPanel, fb.perfectText,
                fb.perfectPrize, fb.perfectPrizeImage, fb.perfectPrizeValue);
    // Hidden from the start, so nothing flashes before the first frame puts them away.
    fb.AllCloseFeedBackPanel();

    if (GameObject* manager = world.FindWithTag(Ombrel::Tag::TRUNK_MANAGER))
        if (auto* gm = manager->GetComponent<Ombrel::GameManager>()) gm->feedBack = &fb;
}

}  // namespace scene
