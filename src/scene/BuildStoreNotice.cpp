// The notice that progress cannot be saved: a canvas of its own, built last so it lies above the
// screens, with the component that shows it and retries the store.
#include "engine/Ui.h"
#include "engine/World.h"
#include "scene/GameScene.h"
#include "store/SaveNotice.h"

namespace scene {

void BuildStoreNotice(engine::World& world, const Tuning& tuning) {
    const SaveNoticeTuning& t = tuning.saveNotice;
    engine::GameObject& canvas = world.CreateObject("StoreNoticeCanvas");
    canvas.AddComponent<engine::RectTransform>().sizeDelta = {1080, 1920};

    engine::GameObject& notice = world.CreateObject("StoreNotice", &canvas.transform());
    auto& rect = notice.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = t.notice.position;
    rect.sizeDelta = t.notice.size;
    if (t.notice.hasImage) notice.AddComponent<engine::Image>().color = t.notice.color;
    auto& text = notice.AddComponent<engine::Text>();
    text.text = t.notice.label;
    text.fontSize = t.notice.fontSize;
    text.color = t.notice.textColor;
    notice.SetActive(false);

    auto& shower = canvas.AddComponent<Ombrel::SaveNotice>();
    shower.notice = &notice;
    shower.retrySeconds = t.retrySeconds;
}

}  // namespace scene
