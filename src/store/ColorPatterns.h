#pragma once
// Colour-blind play: when on, every branch colour (and the figure in it) also wears its own pattern,
// so the colour rule can be played by shape alone. The switch is stored with the other settings.
// ColorPatternSwitch hands it to the picture through the "ColorPatterns" material: `_On`, and the
// branch colours `_Color0`..`_Color3` whose patterns are told apart by their order.
#include <array>

#include "engine/Component.h"
#include "engine/Rendering.h"

namespace Ombrel {

struct ColorPatterns {
    static constexpr const char* PREF_KEY = "ColorPatterns";
    static constexpr const char* MATERIAL = "ColorPatterns";
    static bool IsOn();
    static void Toggle();
};

class ColorPatternSwitch : public engine::Component {
public:
    engine::Material* material = nullptr;

    void Update() override;
};

}  // namespace Ombrel
