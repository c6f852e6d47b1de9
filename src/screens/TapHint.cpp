#include "screens/TapHint.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "flow/GameManager.h"
#include "platform/Registry.h"

namespace Ombrel {

bool TapHint::Seen() {
    return platform::Registry().settings->GetInt(PREF_KEY, 0) == 1;
}

void TapHint::Start() {
    // Read once a scene: every run is a fresh scene, and only this component writes the key.
    seen_ = Seen();
    if (engine::GameObject* h = hint.Get()) h->SetActive(false);
}

void TapHint::Update() {
    engine::GameObject* h = hint.Get();
    if (seen_ || !h) return;
    GameManager* manager = GameManager::Instance->Get();
    bool running = manager && manager->GameState() == GameState::Playing;
    // The tap that turns the column is the lesson learnt; a press on a button is not a tap.
    if (running && engine::Input::PrimaryPressed()) {
        seen_ = true;
        h->SetActive(false);
        platform::Registry().settings->SetInt(PREF_KEY, 1);
        return;
    }
    if (h->activeSelf() != running) h->SetActive(running);
}

}  // namespace Ombrel
