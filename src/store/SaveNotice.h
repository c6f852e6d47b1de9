#pragma once
// Tells the player, in the window, when progress cannot be saved (a read-only settings file, a full
// disk), and gives the store another try now and then. The game goes on meanwhile: the settings store
// keeps the changes in memory and writes them once a try succeeds, and the notice goes away.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Ombrel {

class SaveNotice : public engine::Component {
public:
    // The notice shown while the store cannot write; hidden otherwise.
    engine::Ref<engine::GameObject> notice;
    // Seconds between two tries while the store cannot write.
    float retrySeconds = 5;

    void Start() override;
    void Update() override;
    // Going to the background is a quiet moment: one more try before the program may be stopped.
    void OnApplicationPause(bool paused) override;

private:
    void Show(bool shown);

    float sinceTry_ = 0;
};

}  // namespace Ombrel
