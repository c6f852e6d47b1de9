/*
 * Keeps a table of clips whose samples arrive later, a list of sounding effects and one music
 * voice, and sums them into stereo blocks on request. Voices share ownership of their sample
 * buffers, so a clip given new samples does not disturb what is already playing. An effect asked
 * for before its samples exist is dropped, while music is remembered by name and begins once they
 * arrive.
 */
#include "frontend/Mixer.h"

#include <algorithm>
#include <cmath>

#include "frontend/SoundSynth.h"

namespace frontend {

namespace {

// Loud moments are bent softly below full scale instead of clipping harshly.
float Limit(float x) {
    // Up to 0.8 the signal passes unchanged, and the curve leaves the knee with slope 1, so there
    // is no audible corner. A sum of 1.0 comes out at about 0.95, and larger ones approach 1.
    const float knee = 0.8f;
    float a = std::fabs(x);
    if (a <= knee) return x;
    float y = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
    return x < 0 ? -y : y;
}

}  // namespace

Mixer::Mixer(int sampleRate, std::vector<ClipSpec> clips) : rate_(sampleRate), specs_(std::move(clips)) {
    // Reads specs_ because `clips` has already been moved from.
    for (const ClipSpec& s : specs_) clips_.push_back({s.clip, s.seconds, nullptr});
    voices_.reserve(MAX_VOICES);  // an effect started while others sound grows no list
}

// The caller must hold mutex_; taking it here would deadlock, as the mutex is not recursive.
const Mixer::Clip* Mixer::FindClip(std::string_view name) const {
    for (const Clip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void Mixer::SetSamples(const std::string& clip, std::vector<float> samples) {
    // The buffer is wrapped before the lock is taken, which keeps the audio thread's wait short.
    auto shared = std::make_shared<const std::vector<float>>(std::move(samples));
    std::lock_guard lock(mutex_);
    for (Clip& c : clips_)
        if (c.name == clip) c.samples = shared;
}

void Mixer::SynthesizeAll(const std::atomic<bool>* stop) {
    std::vector<const ClipSpec*> order;
    for (const ClipSpec& s : specs_) order.push_back(&s);
    // Equal lengths keep their declared order.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->seconds < b->seconds; });
    for (const ClipSpec* s : order) {
        if (stop && stop->load()) return;
        std::vector<float> samples = SoundSynth::Make(s->sound, s->seconds, rate_, s->volume, stop);
        // Checked again because a stop during synthesis may leave the samples unfinished; they are
        // dropped, not stored.
        if (stop && stop->load()) return;
        SetSamples(s->clip, std::move(samples));
    }
}

void Mixer::PlayOneShot(std::string_view clip, float volumeScale) {
    std::lock_guard lock(mutex_);
    const Clip* c = FindClip(clip);
    if (!c || !c->samples || volumeScale <= 0) return;
    // Past the voice limit the oldest effect gives way.
    if (voices_.size() >= MAX_VOICES) voices_.erase(voices_.begin());
    voices_.push_back({c->samples, 0, volumeScale});
}

// Starts from the beginning even when the same clip is already playing, and clears a pause.
void Mixer::PlayMusic(const std::string& clip, bool loop) {
    std::lock_guard lock(mutex_);
    const Clip* c = FindClip(clip);
    musicClip_ = clip;
    music_ = {c ? c->samples : nullptr, 0, 1};
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void Mixer::PauseMusic() {
    std::lock_guard lock(mutex_);
    if (musicPlaying_) musicPaused_ = true;
}

void Mixer::ResumeMusic() {
    std::lock_guard lock(mutex_);
    musicPaused_ = false;
}

// Forgets the position too, so ResumeMusic cannot bring the track back; it needs a new PlayMusic.
void Mixer::StopMusic() {
    std::lock_guard lock(mutex_);
    musicPlaying_ = musicPaused_ = false;
    music_ = {};
}

void Mixer::SetMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

// The declared length, not the sample count, so it is known before the clip is synthesized; 0 for
// an unknown name.
float Mixer::ClipLength(const std::string& clip) const {
    std::lock_guard lock(mutex_);
    const Clip* c = FindClip(clip);
    return c ? c->seconds : 0.0f;
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool Mixer::musicPlaying() const {
    std::lock_guard lock(mutex_);
    return musicPlaying_ && !musicPaused_;
}

bool Mixer::muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void Mixer::Mix(float* out, size_t frames) {
    std::lock_guard lock(mutex_);
    std::fill(out, out + frames * CHANNELS, 0.0f);
    // Music that started before its clip was made picks the samples up once they exist.
    if (musicPlaying_ && !music_.samples)
        if (const Clip* c = FindClip(musicClip_)) music_.samples = c->samples;
    const float master = muted_ ? 0.0f : 1.0f;
    // Adds one mono voice to both channels. A voice that ends inside the block leaves the
    // remaining frames as the other voices made them.
    auto play = [&](Voice& v, bool loop) {
        const std::vector<float>& s = *v.samples;
        for (size_t i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                // An empty looping clip must leave here, since going back to position 0 would
                // still read past its end.
                if (!loop || s.empty()) return;
                v.position = 0;
            }
            float x = s[v.position++] * v.gain * master;
            out[i * CHANNELS] += x;
            out[i * CHANNELS + 1] += x;
        }
    };
    // A muted mixer still moves every voice on: what plays goes on playing unheard.
    if (musicPlaying_ && !musicPaused_ && music_.samples) {
        play(music_, musicLoop_);
        if (!musicLoop_ && music_.position >= music_.samples->size()) musicPlaying_ = false;
    }
    for (Voice& v : voices_) play(v, false);
    // Finished voices go only after mixing, and the rest keep their order, so the front of the
    // list stays the oldest.
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.samples->size(); });
    // The limit is applied to the finished sum, because voices that are quiet alone can exceed
    // full scale together.
    for (size_t i = 0; i < frames * CHANNELS; ++i) out[i] = Limit(out[i]);
}

}  // namespace frontend
