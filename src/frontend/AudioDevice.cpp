#include "frontend/AudioDevice.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace frontend {

namespace {

// Drivers SDL only uses when asked by name: the dummy is the last resort, "disk" writes a file.
bool OnDemandOnly(std::string_view driver) {
    return driver == "dummy" || driver == "disk";
}

// Without any sound device node, ALSA starts (with a hotplug thread) and then fails to open; quitting
// it again waits about 100 ms for that thread. Such a machine skips ALSA.
bool WorthTrying(std::string_view driver) {
    std::error_code ignored;
    return driver != "alsa" || std::filesystem::exists("/dev/snd", ignored);
}

// Frames per buffer. Nobody hears the dummy driver, and SDL pads every close with two buffers'
// worth of waiting for the sound to drain (some 20 ms at 512): a shorter buffer there keeps the
// game's exit quick.
constexpr Uint16 CARD_SAMPLES = 512, DUMMY_SAMPLES = 256;

}  // namespace

AudioDevice::AudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
    // A driver named by the player (SDL_AUDIODRIVER) is SDL's own choice; otherwise each usable
    // driver in SDL's order, then the dummy one, so the game runs the same, silently.
    if (std::getenv("SDL_AUDIODRIVER") != nullptr) {
        if (SDL_AudioInit(nullptr) == 0 && Open()) return;
        SDL_AudioQuit();
    } else {
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
            const char* name = SDL_GetAudioDriver(i);
            if (!name || OnDemandOnly(name) || !WorthTrying(name)) continue;
            if (SDL_AudioInit(name) == 0 && Open()) return;
            SDL_AudioQuit();
        }
    }
    if (SDL_AudioInit("dummy") == 0) Open();
}

AudioDevice::~AudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_AudioQuit();
}

bool AudioDevice::Open() {
    SDL_AudioSpec want{}, have{};
    want.freq = mixer_->sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::CHANNELS;
    const char* driver = SDL_GetCurrentAudioDriver();
    want.samples = driver && std::string_view(driver) == "dummy" ? DUMMY_SAMPLES : CARD_SAMPLES;
    want.callback = &AudioDevice::Callback;
    want.userdata = mixer_.get();
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_) SDL_PauseAudioDevice(device_, 0);
    return device_ != 0;
}

std::string AudioDevice::driver() const {
    const char* d = device_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return d ? d : "";
}

void AudioDevice::SetPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::Callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    mixer->Mix(reinterpret_cast<float*>(stream),
               static_cast<size_t>(bytes) / (sizeof(float) * Mixer::CHANNELS));
}

}  // namespace frontend
