#pragma once
// Turns window events into the game's input: the left mouse button, a touch or the space bar is
// the tap (engine::Input::QueuePrimaryPress), Escape is the device's back key
// (engine::Input::QueueBackRelease). A press and release on the same visible button clicks it,
// as a phone's UI does; a press on a button is never also the game's tap.
#if !defined(__EMSCRIPTEN__)
#include <SDL.h>
#endif

#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Ui.h"
#include "frontend/UiLayout.h"

namespace frontend {

class InputRouter {
public:
    // Handles one event. `ui` is the layout of the frame on screen; drawable is the frame's size
    // in pixels and pixelRatio the drawable pixels per window coordinate.
#if !defined(__EMSCRIPTEN__)
    void Handle(const SDL_Event& event, const UiLayout& ui, int drawableWidth, int drawableHeight,
                float pixelRatio);
#endif

    // A press at a screen pixel (y up from the bottom), and its release there.
    void Press(engine::Vector2 at, const UiLayout& ui);
    void Release(engine::Vector2 at, const UiLayout& ui);
    // Where the screen was pressed since the last call (every press, on a button or not, and the
    // space bar at the centre): what the tap's look answers.
    std::vector<engine::Vector2> TakeTaps() {
        return std::exchange(taps_, {});
    }
    // The button pressed and not yet released (null when none).
    engine::Button* held() const {
        return pointerDown_ ? pressed_.Get() : nullptr;
    }

private:
    std::vector<engine::Vector2> taps_;
    engine::Ref<engine::Button> pressed_;
    bool pointerDown_ = false;
};

}  // namespace frontend
