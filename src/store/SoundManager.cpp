/*
 * Plays effects and music through the platform's single audio output and keeps the mute, music and
 * vibration preferences in the settings store. The preferences are not cached: each toggle reads
 * the stored value, writes its opposite and then raises its event, so a listener that asks again
 * gets the new answer. Effects run as coroutines that share a play count per sound, while music
 * follows musicState, which decides whether a toggle starts, resumes or stops it.
 */
#include "store/SoundManager.h"

#include <string>

#include "platform/Registry.h"
#include "store/LongLivedService.h"

namespace Ombrel {

namespace {

// A counted play stops counting after this share of its clip's length, though it is heard to the end.
constexpr float COUNTED_SHARE_OF_CLIP = 0.7f;

// The preference keys' texts, made when the program starts: a preference is read on every
// vibration, and a read with a key made there and then would ask the heap for its text.
const std::string MUTE_KEY_TEXT = SoundManager::MUTE_PREF_KEY;
const std::string MUSIC_KEY_TEXT = SoundManager::MUSIC_PREF_KEY;
const std::string VIBRATION_KEY_TEXT = SoundManager::VIBRATION_PREF_KEY;

int StoredPreference(const std::string& key, int absentValue) {
    return platform::Registry().settings->GetInt(key, absentValue);
}

void StorePreference(const char* key, int value) {
    platform::Registry().settings->SetInt(key, value);
}

}  // namespace

const std::array<SoundManager::NamedSound, SoundManager::NAMED_SOUND_COUNT>& SoundManager::NamedSounds() {
    // Pointers to members let one table serve whichever manager is live. The count must match the
    // list: an extra entry fails to compile, while a missing one would leave a null name and field
    // at the end.
    static const std::array<NamedSound, NAMED_SOUND_COUNT> sounds{{
        {"mainMusic", &SoundManager::mainMusic},
        {"button", &SoundManager::button},
        {"coin", &SoundManager::coin},
        {"diamondHit", &SoundManager::diamondHit},
        {"keyHit", &SoundManager::keyHit},
        {"speedHit", &SoundManager::speedHit},
        {"magnetHit", &SoundManager::magnetHit},
        {"shieldHit", &SoundManager::shieldHit},
        {"blackCube", &SoundManager::blackCube},
        {"rotateTrunk", &SoundManager::rotateTrunk},
        {"havocSound", &SoundManager::havocSound},
        {"havocSoundEight", &SoundManager::havocSoundEight},
        {"gameOver", &SoundManager::gameOver},
        {"tryAgain", &SoundManager::tryAgain},
        {"achievements", &SoundManager::achievements},
        {"newLevel", &SoundManager::newLevel},
        {"highScore", &SoundManager::highScore},
        {"tick", &SoundManager::tick},
        {"chestOpen", &SoundManager::chestOpen},
        {"goldChest", &SoundManager::goldChest},
        {"purchase", &SoundManager::purchase},
        {"error", &SoundManager::error},
        {"hitTrunk", &SoundManager::hitTrunk},
        {"rewarded", &SoundManager::rewarded},
        {"havocSoundTwo", &SoundManager::havocSoundTwo},
        {"havocSoundThree", &SoundManager::havocSoundThree},
        {"havocSoundFour", &SoundManager::havocSoundFour},
        {"havocSoundFive", &SoundManager::havocSoundFive},
        {"havocSoundSix", &SoundManager::havocSoundSix},
        {"havocSoundSeven", &SoundManager::havocSoundSeven},
        {"havocSoundNine", &SoundManager::havocSoundNine},
        {"mainSound", &SoundManager::mainSound},
    }};
    return sounds;
}

platform::AudioOutput& SoundManager::audioSource() {
    return *platform::Registry().audio;
}

bool SoundManager::IsMuted() {
    // With no stored key the default is unmuted, so a fresh store starts audible.
    return StoredPreference(MUTE_KEY_TEXT, UN_MUTED) == MUTED;
}

bool SoundManager::IsMusicOff() {
    return StoredPreference(MUSIC_KEY_TEXT, MUSIC_ON) == MUSIC_OFF;
}

bool SoundManager::IsVibrationOff() {
    return StoredPreference(VIBRATION_KEY_TEXT, VIBRATION_ON) == VIBRATION_OFF;
}

void SoundManager::Awake() {
    ClaimInstance(*this);
}

void SoundManager::Start() {
    audioSource().SetMuted(IsMuted());
    if (!IsMusicOff()) PlayMusic(mainMusic, true);
}

void SoundManager::ToggleMute() {
    // Read once up front, because after the store below IsMuted() would already give the new
    // state.
    bool wasMuted = IsMuted();
    if (wasMuted) {
        StorePreference(MUTE_PREF_KEY, UN_MUTED);
        MuteStatusChanged->Invoke(false);
    } else {
        StorePreference(MUTE_PREF_KEY, MUTED);
        MuteStatusChanged->Invoke(true);
    }
    audioSource().SetMuted(!wasMuted);
}

void SoundManager::ToggleMusic() {
    if (IsMusicOff()) {
        // Stored before the music starts, since PlayMusic returns at once while the stored
        // preference says off.
        StorePreference(MUSIC_PREF_KEY, MUSIC_ON);
        if (musicState == PlayingState::Stopped) {
            PlayMusic(mainMusic, true);
        } else if (musicState == PlayingState::Paused) {
            ResumeMusic();
        }
        MusicStatusChanged->Invoke(true);
    } else {
        StorePreference(MUSIC_PREF_KEY, MUSIC_OFF);
        // Held music stays held: switching music on again resumes it where it was.
        if (musicState == PlayingState::Playing) StopMusic();
        MusicStatusChanged->Invoke(false);
    }
}

void SoundManager::ToggleVibration() {
    if (IsVibrationOff()) {
        StorePreference(VIBRATION_PREF_KEY, VIBRATION_ON);
        VibrationStatusChanged->Invoke(false);
    } else {
        StorePreference(VIBRATION_PREF_KEY, VIBRATION_OFF);
        VibrationStatusChanged->Invoke(true);
    }
}

void SoundManager::SetMute(bool isMuted) {
    audioSource().SetMuted(isMuted);
}

void SoundManager::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    // The coroutine keeps the reference to the sound across its wait, so the Sound has to outlive
    // the play.
    StartCoroutine(CRPlaySound(sound, autoScaleVolume, maxVolumeScale));
}

engine::Routine SoundManager::CRPlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    // With the cap at 7, an eighth play ends here unheard and leaves the count untouched.
    if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
    sound.simultaneousPlayCount += 1;
    float volumeScale = maxVolumeScale;
    // The count already includes this play, so the first gets the full scale and a third
    // overlapping one gets 1/3 of it. Plays already running keep the volume they started with.
    if (autoScaleVolume && sound.simultaneousPlayCount >= 1)
        volumeScale = maxVolumeScale / static_cast<float>(sound.simultaneousPlayCount);
    audioSource().PlayOneShot(sound.clip.name, volumeScale);
    // A clip of 2 seconds holds its place in the count for 1.4 seconds.
    co_await engine::Wait(COUNTED_SHARE_OF_CLIP * sound.clip.length);
    sound.simultaneousPlayCount -= 1;
}

void SoundManager::PlayMusic(Sound& music, bool loop) {
    // Leaves musicState as it was, so refused music is not taken for playing.
    if (IsMusicOff()) return;
    audioSource().PlayMusic(music.clip.name, loop);
    musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    // Only playing music may become Paused; otherwise stopped music would later be resumed by
    // ToggleMusic instead of started.
    if (musicState != PlayingState::Playing) return;
    audioSource().PauseMusic();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    if (musicState != PlayingState::Paused) return;
    audioSource().ResumeMusic();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    audioSource().StopMusic();
    musicState = PlayingState::Stopped;
}

void SoundManager::Play(Sound SoundManager::*sound) {
    // The member pointer is applied to the live manager, so callers name a sound without holding a
    // manager.
    if (SoundManager* sounds = Instance->Get()) sounds->PlaySound(sounds->*sound);
}

}  // namespace Ombrel
