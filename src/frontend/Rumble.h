#pragma once
// Vibration on the desktop: a connected game controller rumbles; without one nothing happens.
// SDL's controller support can take long to start, so it is opened after the first frame.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/Vibration.h"

namespace frontend {

class Rumble {
public:
    Rumble() = default;
    ~Rumble();
    Rumble(const Rumble&) = delete;
    Rumble& operator=(const Rumble&) = delete;

    // Starts SDL's controller support and opens the controllers connected now (once).
    void Open();
    // Follows controllers being plugged in and out (SDL_CONTROLLERDEVICE... events).
    void Handle(const SDL_Event& event);
    // Rumbles every open controller for the duration.
    void Vibrate(int64_t milliseconds);
    // Closes the controllers and SDL's controller support.
    void Close();
    size_t controllerCount() const { return controllers_.size(); }  // open now

private:
    void Add(int joystickIndex);
    bool open_ = false;
    std::vector<SDL_GameController*> controllers_;
};

class RumbleOutput : public platform::Vibration {
public:
    // platform::Vibration over the shared rumble (which the host closes before SDL quits).
    explicit RumbleOutput(std::shared_ptr<Rumble> rumble) : rumble_(std::move(rumble)) {}
    void Vibrate(int64_t milliseconds) override { rumble_->Vibrate(milliseconds); }

private:
    std::shared_ptr<Rumble> rumble_;
};

}  // namespace frontend
