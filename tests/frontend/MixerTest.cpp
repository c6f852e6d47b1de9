// The sound mixer and the sound maker, without a sound card: clip lengths as the data declares
// them, what mixing, muting, looping and pausing do to the samples.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/DataDir.h"
#include "frontend/Mixer.h"
#include "frontend/SoundSynth.h"

namespace frontend_test {
namespace {

constexpr int RATE = 8000;

// A mixer with the given clips (short runs of samples, easy to follow through the mix).
std::unique_ptr<frontend::Mixer> MixerWith(std::vector<std::pair<std::string, std::vector<float>>> clips) {
    std::vector<frontend::ClipSpec> specs;
    for (auto& [name, samples] : clips)
        specs.push_back({name, name, 1, static_cast<float>(samples.size()) / RATE});
    auto m = std::make_unique<frontend::Mixer>(RATE, specs);
    for (auto& [name, samples] : clips) m->SetSamples(name, samples);
    return m;
}

std::vector<float> Mixed(frontend::Mixer& m, size_t frames) {
    std::vector<float> out(frames * frontend::Mixer::CHANNELS);
    m.Mix(out.data(), frames);
    return out;
}

// The clips as data/sound.json declares them, by the game's sound name.
std::vector<frontend::ClipSpec> DataClips() {
    std::ifstream in(data::Path("sound.json"));
    nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<frontend::ClipSpec> clips;
    for (auto& [sound, clip] : doc.at("sounds").items())
        clips.push_back({sound, clip.at("clip").get<std::string>(), clip.at("volume").get<float>(),
                         clip.at("length").get<float>()});
    return clips;
}

TEST(SoundSynthTest, EveryNamedSoundHasItsOwnSoundWithTheDataLengthAndLoudness) {
    std::vector<frontend::ClipSpec> clips = DataClips();
    ASSERT_GE(clips.size(), 20u);
    for (const frontend::ClipSpec& c : clips) {
        EXPECT_TRUE(frontend::SoundSynth::Knows(c.sound)) << c.sound;
        std::vector<float> s = frontend::SoundSynth::Make(c.sound, c.seconds, RATE, c.volume);
        EXPECT_EQ(s.size(), frontend::SoundSynth::SampleCount(c.seconds, RATE)) << c.sound;
        EXPECT_EQ(s.size(), static_cast<size_t>(std::lround(c.seconds * RATE))) << c.sound;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_NEAR(peak, c.volume, 1e-4f) << c.sound;
    }
    // The mixer reports the declared lengths, which the game paces overlapping plays by.
    frontend::Mixer mixer(RATE, clips);
    for (const frontend::ClipSpec& c : clips) EXPECT_FLOAT_EQ(mixer.ClipLength(c.clip), c.seconds) << c.sound;
    EXPECT_FLOAT_EQ(mixer.ClipLength("no such clip"), 0);
}

// Zero crossings per second: a rough pitch of a tonal sound.
float Crossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return static_cast<float>(n) * RATE / static_cast<float>(to - from);
}

TEST(SoundSynthTest, SoundsSayWhatTheyMean) {
    auto make = [](const char* name, float seconds) {
        return frontend::SoundSynth::Make(name, seconds, RATE, 1);
    };
    // A coin chimes high; game over sounds low and falls; a new level climbs.
    std::vector<float> coin = make("coin", 0.25f), over = make("gameOver", 1.2f),
                       level = make("newLevel", 1.6f);
    EXPECT_GT(Crossings(coin, 0, coin.size()), 1500);
    EXPECT_LT(Crossings(over, 0, over.size()), 900);
    EXPECT_GT(Crossings(over, 0, over.size() / 5), Crossings(over, over.size() * 3 / 5, over.size()));
    EXPECT_LT(Crossings(level, 0, level.size() / 10),
              Crossings(level, level.size() * 3 / 10, level.size() * 4 / 10));
    // Sounds of different meaning are different sounds.
    EXPECT_NE(make("havocSound", 0.45f), make("rotateTrunk", 0.45f));
    EXPECT_NE(make("havocSound", 0.45f), make("havocSoundEight", 0.45f));
    // The same sound is made the same way every time.
    EXPECT_EQ(make("diamondHit", 0.35f), make("diamondHit", 0.35f));
}

TEST(SoundSynthTest, MusicLoopsWithoutAClick) {
    std::vector<float> music = frontend::SoundSynth::Make("mainMusic", 8, RATE, 0.5f);
    ASSERT_EQ(music.size(), 8u * RATE);
    // Every note has ended before the clip does: the loop's seam is silent.
    for (size_t i = music.size() - 40; i < music.size(); ++i) EXPECT_LT(std::fabs(music[i]), 0.02f);
    EXPECT_LT(std::fabs(music.front()), 0.02f);
}

TEST(MixerTest, EffectsAddUpAtTheirVolumeAndEndWithTheirClip) {
    auto mixer = MixerWith({{"a", std::vector<float>(10, 0.2f)}, {"b", std::vector<float>(4, 0.1f)}});
    frontend::Mixer& m = *mixer;
    m.PlayOneShot("a", 1);
    m.PlayOneShot("b", 0.5f);
    m.PlayOneShot("missing", 1);  // unknown clips play nothing
    EXPECT_EQ(m.voiceCount(), 2u);
    std::vector<float> out = Mixed(m, 6);
    for (size_t i = 0; i < 6; ++i) {
        float expected = 0.2f + (i < 4 ? 0.05f : 0.0f);
        EXPECT_FLOAT_EQ(out[i * 2], expected) << i;
        EXPECT_FLOAT_EQ(out[i * 2 + 1], expected) << i;
    }
    EXPECT_EQ(m.voiceCount(), 1u);  // b has ended
    out = Mixed(m, 6);
    EXPECT_FLOAT_EQ(out[3 * 2], 0.2f);
    EXPECT_FLOAT_EQ(out[4 * 2], 0.0f);  // a ended after its ten samples
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(MixerTest, MuteSilencesEverythingWhileItGoesOn) {
    auto mixer = MixerWith({{"fx", std::vector<float>(8, 0.3f)}, {"song", {0.1f, 0.2f, 0.3f}}});
    frontend::Mixer& m = *mixer;
    m.PlayMusic("song", true);
    m.PlayOneShot("fx", 1);
    m.SetMuted(true);
    for (float v : Mixed(m, 5)) EXPECT_EQ(v, 0.0f);
    m.SetMuted(false);
    std::vector<float> out = Mixed(m, 4);
    // Five frames went by unheard: the effect has three left, the music is at its third sample.
    EXPECT_FLOAT_EQ(out[0], 0.3f + 0.3f);
    EXPECT_FLOAT_EQ(out[2 * 2], 0.3f + 0.2f);
    EXPECT_FLOAT_EQ(out[3 * 2], 0.3f);  // the effect ended; the music goes round
}

TEST(MixerTest, MusicLoopsPausesResumesAndStops) {
    auto mixer = MixerWith({{"song", {0.1f, 0.2f, 0.3f}}, {"once", {0.4f, 0.5f}}});
    frontend::Mixer& m = *mixer;
    m.PlayMusic("song", true);
    std::vector<float> out = Mixed(m, 7);
    const float loop[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i * 2], loop[i]);
    m.PauseMusic();
    EXPECT_FALSE(m.musicPlaying());
    for (float v : Mixed(m, 3)) EXPECT_EQ(v, 0.0f);
    m.ResumeMusic();
    EXPECT_FLOAT_EQ(Mixed(m, 1)[0], 0.2f);  // from where it was held
    m.StopMusic();
    EXPECT_FLOAT_EQ(Mixed(m, 1)[0], 0.0f);
    m.PlayMusic("song", true);
    EXPECT_FLOAT_EQ(Mixed(m, 1)[0], 0.1f);  // after a stop, from the beginning
    m.PlayMusic("once", false);
    out = Mixed(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
    EXPECT_FALSE(m.musicPlaying());
}

TEST(MixerTest, MusicAskedForBeforeItsClipIsMadeStartsWhenItIs) {
    std::vector<frontend::ClipSpec> specs{{"mainMusic", "song", 1, 3.0f / RATE}};
    frontend::Mixer m(RATE, specs);
    m.PlayMusic("song", true);
    EXPECT_FLOAT_EQ(Mixed(m, 1)[0], 0.0f);
    m.SetSamples("song", {0.25f, 0.5f, 0.75f});
    EXPECT_FLOAT_EQ(Mixed(m, 1)[0], 0.25f);
}

TEST(MixerTest, LoudSumsBendBelowFullScale) {
    auto mixer = MixerWith({{"loud", std::vector<float>(4, 0.9f)}});
    frontend::Mixer& m = *mixer;
    for (int i = 0; i < 5; ++i) m.PlayOneShot("loud", 1);
    std::vector<float> out = Mixed(m, 4);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.95f);
    // The oldest effect gives way beyond the voice limit.
    for (size_t i = 0; i < frontend::Mixer::MAX_VOICES + 5; ++i) m.PlayOneShot("loud", 0.01f);
    EXPECT_EQ(m.voiceCount(), frontend::Mixer::MAX_VOICES);
}

}  // namespace
}  // namespace frontend_test
