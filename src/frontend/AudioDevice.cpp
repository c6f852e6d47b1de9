#include "frontend/AudioDevice.h"

namespace frontend {

AudioDevice::AudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Open()) return;
    // SDL does not fall back from a failing driver by itself: start over with the dummy one.
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") == 0) Open();
}

AudioDevice::~AudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_AudioQuit();  // the dummy driver may have been started outside the subsystem count
}

bool AudioDevice::Open() {
    SDL_AudioSpec want{}, have{};
    want.freq = mixer_->sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::CHANNELS;
    want.samples = 512;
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
