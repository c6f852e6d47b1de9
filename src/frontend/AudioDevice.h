#pragma once
// The sound card, fed by the mixer from SDL's audio thread. With no sound card SDL's usual driver
// fails to open; the dummy driver then takes over, so the game runs the same, silently. Opening
// can take long (a driver that starts and then fails): the host opens it off the main thread.
#include <SDL.h>

#include <memory>
#include <string>

#include "frontend/Mixer.h"

namespace frontend {

class AudioDevice {
public:
    // Opens the default output at the mixer's rate (SDL converts if the card differs) and starts
    // it. Never throws: when not even the dummy driver opens, isOpen() is false.
    explicit AudioDevice(std::shared_ptr<Mixer> mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }  // playing (maybe into the dummy driver)
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...), or "" when none.
    std::string driver() const;
    // Holds the output while the game is in the background.
    void SetPaused(bool paused);

private:
    static void Callback(void* user, Uint8* stream, int bytes);
    bool Open();

    std::shared_ptr<Mixer> mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace frontend
