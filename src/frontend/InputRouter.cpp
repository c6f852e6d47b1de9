/*
 * Press and Release share one pointer's state: Press notes the button under it, and Release clicks
 * that button only if the pointer is still over it. Handle turns SDL events into these calls, with
 * positions in drawable pixels. Positions pile up in taps_ until TakeTaps empties it.
 */
#include "frontend/InputRouter.h"

#include "engine/Input.h"

namespace frontend {

void InputRouter::Press(engine::Vector2 at, const UiLayout& ui) {
    pointerDown_ = true;
    taps_.push_back(at);
    pressed_ = ui.ButtonAt(at);
    // A press on a visible button is that button's; only a press elsewhere is the game's tap.
    if (!pressed_) engine::Input::QueuePrimaryPress(at);
}

void InputRouter::Release(engine::Vector2 at, const UiLayout& ui) {
    // With two fingers down, the first release ends the press and the second stops here.
    if (!pointerDown_) return;
    pointerDown_ = false;
    engine::Button* pressed = pressed_.Get();
    // Cleared before Click, so a handler asking held() gets null.
    pressed_ = nullptr;
    if (pressed && ui.ButtonAt(at) == pressed) pressed->Click();
}

#if !defined(__EMSCRIPTEN__)
void InputRouter::Handle(const SDL_Event& e, const UiLayout& ui, int w, int h, float ratio) {
    auto mouse = [&](int x, int y) {
        // With ratio 2 and h 2000, a click at (100, 300) becomes (200, 1400).
        return engine::Vector2{static_cast<float>(x) * ratio,
                               static_cast<float>(h) - static_cast<float>(y) * ratio};
    };
    auto finger = [&](float x, float y) {
        // SDL gives touches as fractions of the window, so no ratio is needed.
        return engine::Vector2{x * static_cast<float>(w), static_cast<float>(h) * (1 - y)};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse press; without this check one touch would
            // press twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Press(mouse(e.button.x, e.button.y), ui);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Release(mouse(e.button.x, e.button.y), ui);
            break;
        case SDL_FINGERDOWN:
            Press(finger(e.tfinger.x, e.tfinger.y), ui);
            break;
        case SDL_FINGERUP:
            Release(finger(e.tfinger.x, e.tfinger.y), ui);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_SPACE && !e.key.repeat) {
                engine::Vector2 centre{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
                taps_.push_back(centre);
                engine::Input::QueuePrimaryPress(centre);
            }
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                engine::Input::QueueBackRelease();
            break;
        default:
            break;
    }
}

#endif

}  // namespace frontend
