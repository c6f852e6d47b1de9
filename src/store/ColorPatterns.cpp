#include "store/ColorPatterns.h"

#include <string>

#include "platform/Registry.h"

namespace Ombrel {

bool ColorPatterns::IsOn() {
    // Read every frame by the switch: the key's text is kept, so the read asks the heap for nothing.
    static const std::string key(PREF_KEY);
    return platform::Registry().settings->GetInt(key, 0) == 1;
}

void ColorPatterns::Toggle() {
    platform::Registry().settings->SetInt(PREF_KEY, IsOn() ? 0 : 1);
}

void ColorPatternSwitch::Update() {
    if (!material) return;
    float on = ColorPatterns::IsOn() ? 1.0f : 0.0f;
    if (material->GetFloat("_On") != on) material->SetFloat("_On", on);
}

}  // namespace Ombrel
