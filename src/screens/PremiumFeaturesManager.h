#pragma once
// The switch for the features that need outside services: advertising and the game services
// (leaderboard). One long-lived instance; a copy made by a later scene load removes itself.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"

namespace Ombrel {

class PremiumFeaturesManager : public engine::Component {
public:
    static inline engine::ProgramStatic<engine::Ref<PremiumFeaturesManager>> Instance{};

    // Editor data.
    bool enablePremiumFeatures = true;

    // The first copy becomes the instance and, when the switch is on, starts the game services.
    void Awake() override;
};

}  // namespace Ombrel
