#pragma once
// One prize shown in an opened chest of the prize machine: coins or diamonds and the amount.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Ui.h"

namespace Ombrel {

class prize : public engine::Component {
public:
    // Editor data.
    engine::Ref<engine::Text> prizeValueText;  // "+" and the amount
    int prizeValue = 0;
    bool isPrizeCoin = false;  // true coins, false diamonds

    // A copy points at its own label, not at the template's.
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Ombrel
