/*
 * Synthesizes the game's sounds as mono float samples from short recipes. Make sizes a Track,
 * seeds its noise from the sound's name, lets the matching design add notes into the buffer, then
 * scales the result to the wanted peak. Designs therefore set only the balance between their
 * notes, not the final loudness. The same name, length and rate give the same samples, unless the
 * stop flag cuts the work short.
 */
#include "frontend/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace frontend {

namespace {

constexpr float TAU = 6.28318530718f;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// A deterministic noise source: the same sound every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // A 32-bit xorshift step. The low 24 bits fit a float exactly and map to -1 up to just under
    // 1: 0x800000 gives 0.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / 8388608.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// Takes the phase in cycles, not radians, and keeps its fraction, so 2.25 reads as 0.25. Noise
// ignores the phase and draws the next random value.
float Osc(Wave w, float phase, Noise& noise) {
    float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(TAU * p);
        case Wave::Triangle:
            // Starts at its crest: 1 at p = 0, -1 at p = 0.5. The attack in Track::Add hides the
            // jump.
            return 4 * std::fabs(p - 0.5f) - 1;
        case Wave::Square:
            // At 0.7 the square carries about the same power as a full sine, whose RMS is 0.707.
            return p < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw:
            return (2 * p - 1) * 0.7f;
        case Wave::Noise:
            return noise.Next();
    }
    return 0;
}

// Equal temperament: 12 semitones double the pitch to 880 Hz, and -9 gives about 261.6 Hz.
float NoteFrequency(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}
// Semitones from A4 of a few notes (a scale to write tunes with: not every note is used).
[[maybe_unused]] constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5,
                               E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19, G6 = 22, C7 = 27;

struct Note {
    float start = 0, length = 0.1f;
    float freq = 440, freqEnd = 0;  // freqEnd 0: steady pitch; else a glide to it
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.005f;
    float decay = 0;    // 0: held to the end; else the exponential decay's time constant
    float vibrato = 0;  // depth, in share of the pitch
    float tremolo = 0;  // rate in Hz of an on-off flutter (0 none)
    float lowpass = 0;  // for noise: a one-pole low-pass cutoff in Hz (0 none)
};

// A clip being made: notes are added into it one by one.
class Track {
public:
    Track(size_t samples, int rate, uint32_t seed, const std::atomic<bool>* stop)
        : buf_(samples, 0.0f), rate_(rate), noise_(seed), stop_(stop) {}

    // Mixes one note into the buffer, which never grows: whatever runs past its end is cut. The
    // stop flag is read once per note, so a stop takes effect between notes and the remaining ones
    // add nothing.
    void Add(const Note& n) {
        if (stop_ && stop_->load(std::memory_order_relaxed)) return;
        auto first = static_cast<size_t>(std::max(0.0f, n.start) * static_cast<float>(rate_));
        auto count = static_cast<size_t>(n.length * static_cast<float>(rate_));
        float phase = 0, lp = 0;
        float dt = 1.0f / static_cast<float>(rate_);
        // The closing fade lasts 20 ms, or 30% of a short note: a 40 ms note fades over 12 ms.
        float release = std::min(0.02f, n.length * 0.3f);
        // The share of the way the filter moves towards its input per sample. For 1800 Hz at a
        // rate of 44100 it is 1 - exp(-0.256), about 0.23.
        float alpha = n.lowpass > 0 ? 1 - std::exp(-TAU * n.lowpass * dt) : 1;
        for (size_t i = 0; i < count && first + i < buf_.size(); ++i) {
            float t = static_cast<float>(i) * dt;
            float k = count > 1 ? t / n.length : 0;
            // The glide is even in pitch rather than in Hz: from 1400 to 900, halfway is about
            // 1122 Hz, not 1150.
            float f = n.freqEnd > 0 ? n.freq * std::pow(n.freqEnd / n.freq, k) : n.freq;
            if (n.vibrato > 0) f *= 1 + n.vibrato * std::sin(TAU * 5.5f * t);
            // The phase is summed step by step because f may change with each sample; computing it
            // as f * t would bend the glide and the vibrato out of tune.
            phase += f * dt;
            float s = Osc(n.wave, phase, noise_);
            if (n.lowpass > 0) s = lp += alpha * (s - lp);
            // Rises from 0 at the first sample, so a note does not start with a click. The floor
            // keeps a zero attack from dividing by zero.
            float env = std::min(1.0f, t / std::max(n.attack, 1e-4f));
            // After n.decay seconds the level is down to 1/e, about 0.37.
            if (n.decay > 0) env *= std::exp(-t / n.decay);
            float tail = n.length - t;
            // Reaches zero as the note ends: with 10 ms left of a 20 ms release the level is
            // halved.
            if (tail < release) env *= std::max(0.0f, tail / release);
            // Swings between 0.2 and 1, so the note dips but never falls silent.
            if (n.tremolo > 0) env *= 0.6f + 0.4f * std::sin(TAU * n.tremolo * t);
            // Added, not assigned, so overlapping notes mix. The sum may pass 1, which Make's
            // final scaling takes care of.
            buf_[first + i] += s * env * n.gain;
        }
    }
    // From 0 up to just under 1, drawn from the same stream as the noise notes. Adding, removing
    // or reordering such notes in a design thus shifts all its later random values.
    float Random01() { return noise_.Next() * 0.5f + 0.5f; }
    float seconds() const { return static_cast<float>(buf_.size()) / static_cast<float>(rate_); }
    std::vector<float>& samples() { return buf_; }

private:
    std::vector<float> buf_;
    int rate_;
    Noise noise_;
    const std::atomic<bool>* stop_;
};

// A steady note at a semitone offset from A4; decay 0 holds it at full level until the release.
Note Tone(float start, float length, int note, Wave w, float gain, float decay = 0) {
    Note n;
    n.start = start;
    n.length = length;
    n.freq = NoteFrequency(note);
    n.wave = w;
    n.gain = gain;
    n.decay = decay;
    return n;
}

Note Sweep(float start, float length, float from, float to, Wave w, float gain) {
    Note n;
    n.start = start;
    n.length = length;
    n.freq = from;
    n.freqEnd = to;
    n.wave = w;
    n.gain = gain;
    return n;
}

Note Hiss(float start, float length, float cutoff, float gain, float decay) {
    Note n;
    n.start = start;
    n.length = length;
    n.wave = Wave::Noise;
    n.lowpass = cutoff;
    n.gain = gain;
    n.decay = decay;
    // The default 5 ms attack would swallow the shortest clicks, whose decay is only a few
    // milliseconds.
    n.attack = 0.001f;
    return n;
}

// Each design fills the whole clip, whatever its length: times are shares of it where that matters.
void Button(Track& t) {
    float L = t.seconds();
    t.Add(Sweep(0, L * 0.5f, 1400, 900, Wave::Sine, 0.8f));
    t.Add(Hiss(0, 0.015f, 6000, 0.3f, 0.004f));
}
void Coin(Track& t) {
    float L = t.seconds();
    // Lasts 2% of the clip into the next note, so the step up from B5 to E6 has no gap.
    t.Add(Tone(0, L * 0.3f, B5, Wave::Square, 0.45f));
    t.Add(Tone(L * 0.28f, L * 0.72f, E6, Wave::Square, 0.45f, L * 0.3f));
}
void Diamond(Track& t) {
    float L = t.seconds();
    // The notes enter 13% of the clip apart and each rings to the end, so the run piles up into a
    // chord.
    const int notes[] = {C6, E6, G6, C7};
    for (int i = 0; i < 4; ++i)
        t.Add(Tone(L * 0.13f * static_cast<float>(i), L * (1 - 0.13f * static_cast<float>(i)), notes[i],
                   Wave::Triangle, 0.35f, L * 0.25f));
    Note shimmer = Tone(0, L, C7 + 7, Wave::Sine, 0.12f, L * 0.4f);
    shimmer.tremolo = 24;
    t.Add(shimmer);
}
void Key(Track& t) {
    float L = t.seconds();
    // A bell: inharmonic partials ringing down, struck twice like a jingle.
    for (float at : {0.0f, L * 0.3f})
        for (auto [ratio, gain] : {std::pair{1.0f, 0.4f}, {2.76f, 0.22f}, {5.4f, 0.12f}}) {
            Note n;
            n.start = at;
            n.length = L - at;
            // The second strike is about a whole tone higher: the 2.76 partial moves from 3643 to
            // about 4088 Hz.
            n.freq = 1320 * ratio * (at > 0 ? 1.122f : 1.0f);
            n.gain = gain;
            n.decay = L * 0.22f;
            t.Add(n);
        }
}
void SpeedUp(Track& t) {
    float L = t.seconds();
    Note rise = Sweep(0, L, 260, 1800, Wave::Saw, 0.35f);
    rise.vibrato = 0.03f;
    t.Add(rise);
    // Both ends are double those of the saw, so this voice climbs an octave above it throughout,
    // apart from the vibrato.
    t.Add(Sweep(0, L, 520, 3600, Wave::Square, 0.12f));
    t.Add(Hiss(0, L, 2500, 0.25f, L * 0.6f));
}
void Magnet(Track& t) {
    float L = t.seconds();
    Note hum = Sweep(0, L, 180, 260, Wave::Square, 0.4f);
    hum.tremolo = 12;
    t.Add(hum);
    // Runs two octaves above the hum, and the equal tremolo makes both pulse together.
    Note high = Sweep(0, L, 720, 1040, Wave::Sine, 0.2f);
    high.tremolo = 12;
    t.Add(high);
}
void Shield(Track& t) {
    float L = t.seconds();
    const int chord[] = {C5, G5, C6, E6};
    for (int i = 0; i < 4; ++i) {
        Note n = Tone(L * 0.12f * static_cast<float>(i), L * (1 - 0.12f * static_cast<float>(i)), chord[i],
                      Wave::Triangle, 0.25f);
        n.tremolo = 9;
        // A slower attack than the default lets each chord note swell in rather than strike.
        n.attack = 0.03f;
        t.Add(n);
    }
}
void BlackCube(Track& t) {
    float L = t.seconds();
    t.Add(Sweep(0, L, 420, 45, Wave::Sine, 0.7f));
    t.Add(Sweep(0, L, 840, 90, Wave::Triangle, 0.2f));
    Note swirl = Hiss(0, L, 900, 0.5f, 0);
    swirl.tremolo = 6;
    // The noise swells over the first 30% while the two sweeps fall.
    swirl.attack = L * 0.3f;
    t.Add(swirl);
}
void Rotate(Track& t) {
    float L = t.seconds();
    t.Add(Hiss(0, L, 3200, 0.7f, L * 0.35f));
    t.Add(Sweep(0, L * 0.6f, 220, 140, Wave::Sine, 0.5f));
}
// A smash: a crunch of noise, a low thump and crackles; `bright` and `seed` vary the family.
void Smash(Track& t, float bright) {
    float L = t.seconds();
    t.Add(Hiss(0, L, 1800 * bright, 0.9f, L * 0.22f));
    t.Add(Sweep(0, L * 0.5f, 140 * bright, 45, Wave::Sine, 0.7f));
    for (int i = 0; i < 7; ++i) {
        float at = t.Random01() * L * 0.7f;
        t.Add(Hiss(at, 0.02f, 5000 * bright, 0.5f, 0.006f));
    }
}
void GameOver(Track& t) {
    float L = t.seconds();
    const int notes[] = {G4, F4 + 2, F4, E4};
    // Three notes take 54% of the clip and the last, with its octave below, the remaining 46%.
    float step = L * 0.18f;
    for (int i = 0; i < 3; ++i)
        t.Add(Tone(step * static_cast<float>(i), step * 0.95f, notes[i], Wave::Triangle, 0.5f));
    Note last = Tone(step * 3, L - step * 3, notes[3], Wave::Triangle, 0.5f, L * 0.3f);
    last.vibrato = 0.012f;
    t.Add(last);
    t.Add(Tone(step * 3, L - step * 3, notes[3] - 12, Wave::Sine, 0.3f, L * 0.3f));
}
void TryAgain(Track& t) {
    float L = t.seconds();
    t.Add(Tone(0, L * 0.4f, E4, Wave::Triangle, 0.5f));
    t.Add(Tone(L * 0.38f, L * 0.62f, C4, Wave::Triangle, 0.5f, L * 0.3f));
}
// Up a major chord, then the chord held: the sound of getting somewhere.
void Fanfare(Track& t, const std::vector<int>& notes, float stepShare, Wave w) {
    float L = t.seconds();
    float step = L * stepShare;
    for (size_t i = 0; i < notes.size(); ++i) {
        float at = step * static_cast<float>(i);
        bool last = i + 1 == notes.size();
        // Each step runs 5% into the next, so the climb sounds joined; only the last note decays.
        t.Add(Tone(at, last ? L - at : step * 1.05f, notes[i], w, 0.4f, last ? L * 0.35f : 0));
    }
    float held = step * static_cast<float>(notes.size() - 1);
    // A major triad built on the first note: root, 4 and 7 semitones up.
    for (int n : {notes.front(), notes.front() + 4, notes.front() + 7})
        t.Add(Tone(held, L - held, n, Wave::Triangle, 0.2f, L * 0.35f));
}
void Achievement(Track& t) {
    Fanfare(t, {C5, E5, G5, C6}, 0.1f, Wave::Square);
}
void NewLevel(Track& t) {
    Fanfare(t, {C5, E5, G5, C6, E6}, 0.09f, Wave::Square);
    float L = t.seconds();
    // Six sparkles from 45% to 80% of the clip, running twice through C7 and 4 and 8 semitones
    // above it.
    for (int i = 0; i < 6; ++i)
        t.Add(Tone(L * (0.45f + 0.07f * static_cast<float>(i)), 0.12f, C7 + (i % 3) * 4, Wave::Sine, 0.15f,
                   0.04f));
}
void HighScore(Track& t) {
    Fanfare(t, {G4, C5, E5, G5}, 0.12f, Wave::Square);
}
void Tick(Track& t) {
    float L = t.seconds();
    t.Add(Tone(0, L, C7 + 3, Wave::Sine, 0.6f, L * 0.25f));
    t.Add(Hiss(0, std::min(L, 0.01f), 7000, 0.3f, 0.003f));
}
void ChestOpen(Track& t) {
    float L = t.seconds();
    // A creaking lid, then the treasure's sparkle.
    Note creak = Sweep(0, L * 0.4f, 90, 160, Wave::Saw, 0.35f);
    creak.tremolo = 30;
    t.Add(creak);
    const int notes[] = {G5, C6, E6, G6};
    for (int i = 0; i < 4; ++i) {
        float at = L * (0.4f + 0.08f * static_cast<float>(i));
        t.Add(Tone(at, L - at, notes[i], Wave::Triangle, 0.3f, L * 0.2f));
    }
}
void GoldChest(Track& t) {
    float L = t.seconds();
    // A shower of coins.
    for (int i = 0; i < 9; ++i) {
        float at = t.Random01() * L * 0.6f;
        // The cast drops the fraction, so the base is B5 plus 0 to 4 semitones. The second tone
        // lies 5 semitones higher, the same step as in Coin.
        int base = B5 + static_cast<int>(t.Random01() * 5);
        t.Add(Tone(at, 0.07f, base, Wave::Square, 0.22f));
        t.Add(Tone(at + 0.06f, std::min(0.25f, L - at - 0.06f), base + 5, Wave::Square, 0.22f, 0.08f));
    }
}
void Purchase(Track& t) {
    float L = t.seconds();
    // Ka-ching: a drawer's clack, then two bright bells.
    t.Add(Hiss(0, 0.05f, 3000, 0.6f, 0.015f));
    t.Add(Tone(L * 0.12f, L * 0.3f, E6, Wave::Square, 0.3f, L * 0.15f));
    t.Add(Tone(L * 0.3f, L * 0.7f, A5 + 12, Wave::Square, 0.3f, L * 0.25f));
}
void Error(Track& t) {
    float L = t.seconds();
    // Two buzzes, each of two tones a semitone apart: about 156 and 165 Hz, which beat roughly 9
    // times a second.
    t.Add(Tone(0, L * 0.4f, C4 - 12 + 3, Wave::Square, 0.5f));
    t.Add(Tone(L * 0.5f, L * 0.5f, C4 - 12 + 3, Wave::Square, 0.5f));
    t.Add(Tone(0, L * 0.4f, C4 - 12 + 4, Wave::Saw, 0.3f));
    t.Add(Tone(L * 0.5f, L * 0.5f, C4 - 12 + 4, Wave::Saw, 0.3f));
}
void HitTrunk(Track& t) {
    float L = t.seconds();
    t.Add(Sweep(0, L, 160, 70, Wave::Sine, 0.8f));
    t.Add(Hiss(0, 0.03f, 2000, 0.4f, 0.01f));
}
void Rewarded(Track& t) {
    Fanfare(t, {E5, G5, C6}, 0.15f, Wave::Triangle);
}
void MainSound(Track& t) {
    float L = t.seconds();
    t.Add(Tone(0, L, E5, Wave::Sine, 0.4f, L * 0.3f));
    t.Add(Tone(L * 0.15f, L * 0.85f, B5, Wave::Sine, 0.3f, L * 0.3f));
}

// The looping tune: a four-chord round at 120 beats a minute with bass, arpeggio, drums and, after
// the first rounds, a melody. Every note ends before the clip does, so the loop joins cleanly.
void Music(Track& t) {
    float L = t.seconds();
    const float beat = 0.5f;
    struct Chord {
        int root;
        int third;
    };
    const Chord chords[] = {{C4, 4}, {A4 - 12, 3}, {F4, 4}, {G4, 4}};
    const int melody[4][8] = {{E5, D5, C5, D5, E5, E5, E5, -1},
                              {C5, C5, D5, E5, A4, -1, C5, -1},
                              {F5, E5, D5, C5, A4, C5, F5, -1},
                              {D5, B4, G4, B4, D5, -1, G5, -1}};
    int bar = 0;
    // Adds whole bars of 2 seconds only: a 32-second clip holds 16 bars, and a leftover shorter
    // than a bar stays silent. The small tolerance keeps the last bar when rounding leaves L a
    // hair short.
    for (float barStart = 0; barStart + 4 * beat <= L + 1e-3f; barStart += 4 * beat, ++bar) {
        const Chord& c = chords[bar % 4];
        // Four bars make a round of 8 seconds, so the melody enters with bar 4, at 8 seconds.
        int round = bar / 4;
        for (int b = 0; b < 4; ++b) {
            float at = barStart + beat * static_cast<float>(b);
            // Bass on every beat: root, then its octave.
            t.Add(Tone(at, beat * 0.9f, c.root - 12 + (b % 2 ? 12 : 0), Wave::Triangle, 0.32f, 0.35f));
            // Kick on one and three, snare on two and four, hats on the eighths.
            if (b % 2 == 0)
                t.Add(Sweep(at, 0.18f, 120, 40, Wave::Sine, 0.5f));
            else
                t.Add(Hiss(at, 0.15f, 4000, 0.22f, 0.05f));
            t.Add(Hiss(at, 0.04f, 9000, 0.06f, 0.012f));
            t.Add(Hiss(at + beat * 0.5f, 0.04f, 9000, 0.05f, 0.012f));
            // Arpeggio in eighths through the chord.
            const int tones[4] = {c.root, c.root + c.third, c.root + 7, c.root + 12};
            for (int e = 0; e < 2; ++e)
                t.Add(Tone(at + beat * 0.5f * static_cast<float>(e), beat * 0.45f,
                           tones[(b * 2 + e) % 4] + 12, Wave::Square, 0.07f, 0.12f));
        }
        if (round >= 1) {
            for (int i = 0; i < 8; ++i) {
                int note = melody[bar % 4][i];
                if (note < 0) continue;
                float at = barStart + beat * 0.5f * static_cast<float>(i);
                // In each third round, such as rounds 2 and 5 counted from 0, the melody moves up
                // an octave.
                Note n = Tone(at, beat * 0.48f, note + (round % 3 == 2 ? 12 : 0), Wave::Triangle, 0.2f);
                n.vibrato = 0.006f;
                t.Add(n);
            }
        }
    }
}

// Ties a sound's name to its recipe. A plain function pointer is enough, since the lambdas in the
// table capture nothing.
struct Design {
    const char* name;
    void (*make)(Track&);
};

constexpr Design DESIGNS[] = {
    {"mainMusic", Music},
    {"button", Button},
    {"coin", Coin},
    {"diamondHit", Diamond},
    {"keyHit", Key},
    {"speedHit", SpeedUp},
    {"magnetHit", Magnet},
    {"shieldHit", Shield},
    {"blackCube", BlackCube},
    {"rotateTrunk", Rotate},
    {"havocSound", [](Track& t) { Smash(t, 1.0f); }},
    {"havocSoundTwo", [](Track& t) { Smash(t, 0.8f); }},
    {"havocSoundThree", [](Track& t) { Smash(t, 0.9f); }},
    {"havocSoundFour", [](Track& t) { Smash(t, 1.1f); }},
    {"havocSoundFive", [](Track& t) { Smash(t, 1.2f); }},
    {"havocSoundSix", [](Track& t) { Smash(t, 1.3f); }},
    {"havocSoundSeven", [](Track& t) { Smash(t, 1.4f); }},
    {"havocSoundEight", [](Track& t) { Smash(t, 1.6f); }},
    {"havocSoundNine", [](Track& t) { Smash(t, 1.8f); }},
    {"gameOver", GameOver},
    {"tryAgain", TryAgain},
    {"achievements", Achievement},
    {"newLevel", NewLevel},
    {"highScore", HighScore},
    {"tick", Tick},
    {"chestOpen", ChestOpen},
    {"goldChest", GoldChest},
    {"purchase", Purchase},
    {"error", Error},
    {"hitTrunk", HitTrunk},
    {"rewarded", Rewarded},
    {"mainSound", MainSound},
};

const Design* Find(std::string_view sound) {
    for (const Design& d : DESIGNS)
        if (sound == d.name) return &d;
    return nullptr;
}

// The FNV-1a hash, whose unsigned overflow is part of the method. The cast keeps bytes above 127
// the same whether char is signed or not.
uint32_t Seed(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

size_t SoundSynth::SampleCount(float seconds, int sampleRate) {
    return static_cast<size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(sampleRate)));
}

bool SoundSynth::Knows(std::string_view sound) {
    return Find(sound) != nullptr;
}

// An unknown name gets the Button design. After a stop the result still has its full length, with
// only the notes added so far, so a caller who raised the flag should not take it for the finished
// sound.
std::vector<float> SoundSynth::Make(std::string_view sound, float seconds, int sampleRate, float peak,
                                    const std::atomic<bool>* stop) {
    Track t(SampleCount(seconds, sampleRate), sampleRate, Seed(sound), stop);
    if (const Design* d = Find(sound))
        d->make(t);
    else
        Button(t);
    std::vector<float>& s = t.samples();
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    // Silence has no peak to divide by and is left as it is. Otherwise the loudest sample lands on
    // peak: with top 1.6 and peak 0.8 each sample is halved.
    if (top > 0)
        for (float& v : s) v *= peak / top;
    // s refers to the track's own buffer, so without the move the whole clip would be copied.
    return std::move(s);
}

}  // namespace frontend
