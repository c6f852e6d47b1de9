#include "frontend/PanelTransition.h"

#include <algorithm>

namespace frontend {

PanelLook PanelComing(float seconds, double since) {
    PanelLook p;
    // A clock that went back (a fresh run's) shows the panel at rest.
    if (!(seconds > 0) || since < 0 || since >= seconds) return p;
    float t = static_cast<float>(since / seconds);
    // A back-eased grow: it overshoots its size a little and settles, as a pop does.
    constexpr float S = 1.70158f;
    float u = t - 1;
    float grow = 1 + (S + 1) * u * u * u + S * u * u;
    p.scale = 0.86f + 0.14f * grow;
    p.lift = -0.04f * (1 - t) * (1 - t);
    p.alpha = std::min(1.0f, t * 2.5f);
    return p;
}

PanelLook PanelGoing(float seconds, double since) {
    PanelLook p;
    double length = PanelGoingSeconds(seconds);
    if (!(length > 0) || since < 0 || since >= length) {
        p.alpha = 0;
        return p;
    }
    float t = static_cast<float>(since / length);
    p.scale = 1 - 0.08f * t * t;
    p.alpha = (1 - t) * (1 - t);
    return p;
}

}  // namespace frontend
