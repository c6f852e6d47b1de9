#pragma once
// How a panel comes and goes in the picture: it grows in from a little smaller, rising a touch and
// fading in, and on its way out shrinks a little and fades away, faster. Functions of the time
// since the panel was switched on or off; look only (the layout keeps its presses where it stands).
namespace frontend {

struct PanelLook {
    float scale = 1;  // about the panel's pivot
    float lift = 0;   // upward, in units of the panel's height
    float alpha = 1;  // multiplies everything drawn in it
};

// A panel of transition length `seconds`, switched on `since` seconds ago.
PanelLook PanelComing(float seconds, double since);
// The same panel switched off `since` seconds ago; done (alpha 0) after PanelGoingSeconds.
PanelLook PanelGoing(float seconds, double since);
inline double PanelGoingSeconds(float seconds) {
    return 0.75 * seconds;
}

}  // namespace frontend
