#pragma once
// One run of the program: the settings store, the platform services, the data, the world and the
// loaded game scene. The headless runner, the script mode and the window all drive a Session.
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/World.h"
#include "platform/Services.h"
#include "scene/Tuning.h"

namespace app {

class Session {
public:
    // Opens the store, installs the services, reads data/ (throws data::DataError) and loads the
    // game scene. `warning` receives a message the player should see once (e.g. a store kept aside).
    // `customize` may replace services before they are installed (the window's audio, say).
    using Customize = std::function<void(platform::Services&)>;
    explicit Session(const Options& options, std::string* warning = nullptr, const Customize& customize = {});
    ~Session();

    engine::World& world() { return *world_; }
    // The data read at start-up.
    const scene::Tuning& tuning() const { return *tuning_; }
    // One frame of dt seconds. While a desktop dialog is open over a run in progress the game
    // does not move (the dialog's clock still runs).
    void Step(float dt);
    bool HeldByDialog() const;
    // One-line summary of the state with its hash.
    std::string Summary();

private:
    std::shared_ptr<const scene::Tuning> tuning_;
    std::unique_ptr<engine::World> world_;
    bool toldSaveProblem_ = false;  // the store's trouble goes to stderr once
};

}  // namespace app
