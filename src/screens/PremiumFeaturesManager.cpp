#include "screens/PremiumFeaturesManager.h"

#include "platform/Registry.h"
#include "store/LongLivedService.h"

namespace Ombrel {

void PremiumFeaturesManager::Awake() {
    if (!ClaimInstance(*this)) return;
    // The advertising package loads its advertisements by itself; the game services need a login.
    if (enablePremiumFeatures) platform::Registry().gameServices->Initialize();
}

}  // namespace Ombrel
