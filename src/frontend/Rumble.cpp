/*
 * Keeps the list of opened SDL controllers, filled by a scan when the subsystem starts and then
 * kept up by device events. Until Open succeeds the list stays empty, so Vibrate has nothing to
 * act on.
 */
#include "frontend/Rumble.h"

#include <algorithm>

namespace frontend {

Rumble::~Rumble() {
    Close();
}

void Rumble::Open() {
    if (open_) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    open_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Add(i);
}

void Rumble::Add(int index) {
    if (!SDL_IsGameController(index)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    // SDL also sends an added event for devices the scan already found; the instance id, unlike
    // the index, stays with a device, so it is not opened twice.
    for (SDL_GameController* c : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(index)) controllers_.push_back(c);
}

void Rumble::Handle(const SDL_Event& e) {
    if (!open_) return;
    // Here which is a device index; in the removal event below it is an instance id.
    if (e.type == SDL_CONTROLLERDEVICEADDED) Add(e.cdevice.which);
    if (e.type == SDL_CONTROLLERDEVICEREMOVED)
        std::erase_if(controllers_, [&](SDL_GameController* c) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
            SDL_GameControllerClose(c);
            return true;
        });
}

void Rumble::Vibrate(int64_t milliseconds) {
    // Clamped before narrowing: -5 becomes 0 and returns, 60000 becomes 10000.
    auto ms = static_cast<Uint32>(std::clamp<int64_t>(milliseconds, 0, 10000));
    if (ms == 0) return;
    for (SDL_GameController* c : controllers_) SDL_GameControllerRumble(c, 0xC000, 0xFFFF, ms);
}

void Rumble::Close() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
    if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

}  // namespace frontend
