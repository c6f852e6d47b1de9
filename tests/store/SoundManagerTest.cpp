// The sound manager and the vibration bridge: the overlap cap with its volume scaling, the music
// states, the three stored preferences.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/DataError.h"
#include "data/Document.h"
#include "scene/GameScene.h"
#include "store/SoundManager.h"
#include "store/Vibrator.h"
#include "support/GameFixture.h"

namespace {

using Ombrel::PlayingState;
using Ombrel::SoundManager;

// SetUp() loads the scene without stepping a frame, so the manager has not yet applied the stored
// preferences or started the music. The first Step() does both.
class SoundManagerTest : public support::GameFixture {
protected:
    SoundManager& Sounds() { return **SoundManager::Instance; }
    // Collects the volume scales of one clip from the recorded one-shots, in the order played. The
    // record covers the whole test, so earlier plays stay in the result.
    std::vector<float> ScalesOf(const std::string& clip) const {
        std::vector<float> scales;
        for (const auto& play : fakes.audio->oneShots)
            if (play.clip == clip) scales.push_back(play.volumeScale);
        return scales;
    }
};

TEST_F(SoundManagerTest, EmptyStoreMeansSoundAndMusicOnAndTheMusicStartsOnTheFirstFrame) {
    EXPECT_TRUE(fakes.audio->musicStarts.empty());
    Step();
    EXPECT_FALSE(SoundManager::IsMuted());
    EXPECT_FALSE(SoundManager::IsMusicOff());
    EXPECT_FALSE(SoundManager::IsVibrationOff());
    // Exactly one call, carrying false: the first frame sets the source's mute even when nothing
    // is muted.
    EXPECT_EQ(fakes.audio->muteCalls, std::vector<bool>{false});
    ASSERT_EQ(fakes.audio->musicStarts.size(), 1u);
    EXPECT_EQ(fakes.audio->musicStarts[0].clip, tuning.sound.sounds.at("mainMusic").clip);
    EXPECT_TRUE(fakes.audio->musicStarts[0].loop);
    EXPECT_EQ(Sounds().musicPlayingState(), PlayingState::Playing);
}

// Each row stores a single preference and expects the other two to keep their defaults. A stored 1
// mutes or switches vibration off, and a stored 0 switches music off; a 2 leaves the feature on,
// so a test for non-zero would not do.
TEST_F(SoundManagerTest, OnlyTheExactStoredValuesSwitchAPreference) {
    struct Case {
        const char* key;
        int stored;
        bool muted, musicOff, vibrationOff;
    };
    const Case cases[] = {
        {SoundManager::MUTE_PREF_KEY, 1, true, false, false},
        {SoundManager::MUTE_PREF_KEY, 2, false, false, false},
        {SoundManager::MUSIC_PREF_KEY, 0, false, true, false},
        {SoundManager::MUSIC_PREF_KEY, 2, false, false, false},
        {SoundManager::VIBRATION_PREF_KEY, 1, false, false, true},
        {SoundManager::VIBRATION_PREF_KEY, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        // The fakes and their store outlive RestartProgram(). Without this clearing, the previous
        // row's preference would still apply and the recorded calls would add up across rows.
        fakes.settings->DeleteAll();
        fakes.settings->SetInt(c.key, c.stored);
        fakes.audio->muteCalls.clear();
        fakes.audio->musicStarts.clear();
        RestartProgram();
        Step();
        EXPECT_EQ(SoundManager::IsMuted(), c.muted);
        EXPECT_EQ(SoundManager::IsMusicOff(), c.musicOff);
        EXPECT_EQ(SoundManager::IsVibrationOff(), c.vibrationOff);
        // The first frame applies them: the source's mute, and the music only when it is on.
        EXPECT_EQ(fakes.audio->muteCalls, std::vector<bool>{c.muted});
        EXPECT_EQ(fakes.audio->musicStarts.size(), c.musicOff ? 0u : 1u);
    }
}

// The nth overlapping copy is scaled by 1 / n: 1, 0.5, 0.333 and so on down to 1/7, about 0.143.
// The eighth play is dropped and not counted.
TEST_F(SoundManagerTest, EightPlaysInOneFramePlaySevenAtFallingVolumeUntilSeventyPercentOfTheClip) {
    Step();
    SoundManager& sounds = Sounds();
    const std::string clip = sounds.coin.clip.name;
    for (int i = 0; i < 8; ++i) sounds.PlaySound(sounds.coin);
    std::vector<float> scales = ScalesOf(clip);
    ASSERT_EQ(scales.size(), 7u);
    for (size_t i = 0; i < scales.size(); ++i) EXPECT_FLOAT_EQ(scales[i], 1.0f / static_cast<float>(i + 1));
    EXPECT_EQ(sounds.coin.simultaneousPlayCount, 7);

    // The copies stay counted for 70 % of the clip's length: a play just before that is dropped.
    const float counted = 0.7f * sounds.coin.clip.length;
    // Taking off 1e-3 before rounding up keeps floating-point error from adding a frame: 0.7 s at
    // 60 frames a second is 42 frames, and a quotient of 42.00001 would otherwise become 43.
    const int framesCounted = static_cast<int>(std::ceil(counted / support::FRAME_TIME - 1e-3));
    // One frame short of the limit all seven copies still count, so the play is refused; the
    // single Step() after it crosses the limit.
    Step(framesCounted - 1);
    sounds.PlaySound(sounds.coin);
    EXPECT_EQ(ScalesOf(clip).size(), 7u);
    Step();
    EXPECT_EQ(sounds.coin.simultaneousPlayCount, 0);
    sounds.PlaySound(sounds.coin);
    ASSERT_EQ(ScalesOf(clip).size(), 8u);
    EXPECT_FLOAT_EQ(ScalesOf(clip).back(), 1.0f);
    // Other sounds have counts of their own.
    EXPECT_EQ(sounds.diamondHit.simultaneousPlayCount, 0);
}

// The last argument is the volume of a lone play. With true before it, that volume is divided by
// the number of overlapping copies: 0.5, then 0.5 / 2 = 0.25. With false, both overlapping plays
// keep 0.8.
TEST_F(SoundManagerTest, VolumeScaleFollowsTheCallersMaximum) {
    Step();
    SoundManager& sounds = Sounds();
    sounds.PlaySound(sounds.tick, true, 0.5f);
    sounds.PlaySound(sounds.tick, true, 0.5f);
    sounds.PlaySound(sounds.error, false, 0.8f);
    sounds.PlaySound(sounds.error, false, 0.8f);
    EXPECT_EQ(ScalesOf(sounds.tick.clip.name), (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(ScalesOf(sounds.error.clip.name), (std::vector<float>{0.8f, 0.8f}));
}

TEST_F(SoundManagerTest, MusicOffStopsItAndMusicOnStartsItFromTheBeginning) {
    Step();
    SoundManager& sounds = Sounds();
    std::vector<bool> changes;
    engine::Subscription sub =
        SoundManager::MusicStatusChanged->Subscribe([&](bool on) { changes.push_back(on); });
    sounds.ToggleMusic();
    EXPECT_TRUE(SoundManager::IsMusicOff());
    // The fallback of -1 differs from the expected value, so a key that was never written fails
    // the check.
    EXPECT_EQ(fakes.settings->GetInt(SoundManager::MUSIC_PREF_KEY, -1), SoundManager::MUSIC_OFF);
    EXPECT_EQ(fakes.audio->musicStops, 1);
    EXPECT_EQ(sounds.musicPlayingState(), PlayingState::Stopped);
    sounds.PlayMusic(sounds.mainMusic);  // music off: nothing starts
    EXPECT_EQ(fakes.audio->musicStarts.size(), 1u);

    sounds.ToggleMusic();
    EXPECT_EQ(fakes.settings->GetInt(SoundManager::MUSIC_PREF_KEY, -1), SoundManager::MUSIC_ON);
    ASSERT_EQ(fakes.audio->musicStarts.size(), 2u);
    EXPECT_EQ(fakes.audio->musicStarts[1].clip, sounds.mainMusic.clip.name);
    // Stopped music begins again with a second start, not a resume.
    EXPECT_EQ(fakes.audio->musicResumes, 0);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// Switching music off leaves a paused track in the Paused state, so switching it on again resumes
// that track: one resume and still only the one start.
TEST_F(SoundManagerTest, MusicHeldWhenSwitchedOffResumesWhenSwitchedOn) {
    Step();
    SoundManager& sounds = Sounds();
    sounds.PauseMusic();
    EXPECT_EQ(sounds.musicPlayingState(), PlayingState::Paused);
    sounds.ToggleMusic();  // only playing music is stopped
    EXPECT_EQ(fakes.audio->musicStops, 0);
    sounds.ToggleMusic();
    EXPECT_EQ(fakes.audio->musicResumes, 1);
    EXPECT_EQ(fakes.audio->musicStarts.size(), 1u);
    EXPECT_EQ(sounds.musicPlayingState(), PlayingState::Playing);
    sounds.ResumeMusic();  // not held: nothing
    EXPECT_EQ(fakes.audio->musicResumes, 1);
}

TEST_F(SoundManagerTest, MuteSilencesAtOnceWithoutTouchingTheMusic) {
    Step();
    SoundManager& sounds = Sounds();
    std::vector<bool> changes;
    // This event carries the muted state, so silencing reports true, whereas MusicStatusChanged
    // reports false when the music goes off.
    engine::Subscription sub =
        SoundManager::MuteStatusChanged->Subscribe([&](bool m) { changes.push_back(m); });
    sounds.ToggleMute();
    EXPECT_TRUE(fakes.audio->muted);
    EXPECT_EQ(fakes.settings->GetInt(SoundManager::MUTE_PREF_KEY, -1), SoundManager::MUTED);
    EXPECT_EQ(sounds.musicPlayingState(), PlayingState::Playing);
    EXPECT_EQ(fakes.audio->musicStops + fakes.audio->musicPauses, 0);
    sounds.ToggleMute();
    EXPECT_FALSE(fakes.audio->muted);
    EXPECT_EQ(fakes.settings->GetInt(SoundManager::MUTE_PREF_KEY, -1), SoundManager::UN_MUTED);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(SoundManagerTest, VibrationFollowsTheStoredPreference) {
    Step();
    SoundManager& sounds = Sounds();
    std::vector<bool> changes;
    engine::Subscription sub =
        SoundManager::VibrationStatusChanged->Subscribe([&](bool off) { changes.push_back(off); });
    Ombrel::Vibrator::Vibrate(100);
    sounds.ToggleVibration();  // off; the settings panel's confirming vibration is not felt
    Ombrel::Vibrator::Vibrate(60);
    sounds.ToggleVibration();  // on again; now it is
    Ombrel::Vibrator::Vibrate(60);
    // Only the first 100 and the last 60 get through; the 60 requested while vibration was off
    // leaves no record.
    EXPECT_EQ(fakes.vibration->vibrations, (std::vector<int64_t>{100, 60}));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    sounds.ToggleVibration();
    RestartProgram();
    Ombrel::Vibrator::Vibrate(5);  // the stored preference holds in a new run, before any frame
    EXPECT_EQ(fakes.vibration->vibrations.size(), 2u);
}

// An unchanged pointer, with still one music start and one mute call, shows that a reload keeps
// the manager and does not repeat its start-up work.
TEST_F(SoundManagerTest, TheMusicPlaysOnThroughSceneReloads) {
    Step();
    SoundManager* first = SoundManager::Instance->Get();
    world().LoadScene(scene::GAME_SCENE);
    Step(3);
    EXPECT_EQ(SoundManager::Instance->Get(), first);
    EXPECT_EQ(fakes.audio->musicStarts.size(), 1u);
    EXPECT_EQ(fakes.audio->muteCalls.size(), 1u);
    EXPECT_TRUE(Call("SoundManager.ToggleMusic"));  // the operations reach the live instance
    EXPECT_EQ(first->musicPlayingState(), PlayingState::Stopped);
}

// Builds a tuning document with every named sound except coin and expects the reader to reject it.
// Parsing needs no World, so the test does without the fixture.
TEST(SoundTuningTest, EveryNamedSoundNeedsAClip) {
    std::string text = R"({"maxSimultaneousSounds": 7, "sounds": {)";
    bool firstEntry = true;
    for (const auto& named : SoundManager::NamedSounds()) {
        if (std::string(named.name) == "coin") continue;
        text += std::string(firstEntry ? "" : ",") + "\"" + named.name +
                R"(": {"clip": "c", "volume": 1, "length": 1})";
        firstEntry = false;
    }
    text += "}}";
    try {
        scene::ReadSoundTuning(data::Document::Parse(text, "sound.json"));
        ADD_FAILURE() << "a missing sound was accepted";
    } catch (const data::DataError& e) {
        // The document itself does not contain the word coin, so finding it in the message means
        // the error names the missing sound.
        EXPECT_NE(std::string(e.what()).find("coin"), std::string::npos) << e.what();
    }
}

}  // namespace
