#pragma once
// The game's sound effects and music on its one audio source, with the overlap cap per sound, and
// the player's three stored audio preferences. Alive through every scene load, so the music keeps
// playing across the reloads between runs.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "engine/Routine.h"
#include "store/Sound.h"

namespace platform {
class AudioOutput;
}

namespace Ombrel {

enum class PlayingState : int32_t { Playing = 0, Paused = 1, Stopped = 2 };

class SoundManager : public engine::Component {
public:
    // Settings keys and values of the preferences. Only a stored 1 counts as muted or as vibration
    // off, and only a stored 0 as music off.
    static constexpr const char* MUTE_PREF_KEY = "MutePreference";
    static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
    static constexpr const char* VIBRATION_PREF_KEY = "VibrationPreference";
    static constexpr int MUTED = 1;
    static constexpr int UN_MUTED = 0;
    static constexpr int MUSIC_ON = 1;
    static constexpr int MUSIC_OFF = 0;
    static constexpr int VIBRATION_OFF = 1;
    static constexpr int VIBRATION_ON = 0;

    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<SoundManager>> Instance{};
    // Raised by ToggleMute with the new muted state.
    static inline engine::ProgramStatic<engine::Event<bool>> MuteStatusChanged{};
    // Raised by ToggleMusic with the new music state (true: on).
    static inline engine::ProgramStatic<engine::Event<bool>> MusicStatusChanged{};
    // Raised by ToggleVibration: true when vibration has just been switched off, false when on.
    static inline engine::ProgramStatic<engine::Event<bool>> VibrationStatusChanged{};

    // Most plays of one sound that may run at once.
    int maxSimultaneousSounds = 7;

    // The named sounds (editor data: their clips).
    Sound mainMusic, button, coin, diamondHit, keyHit, speedHit, magnetHit, shieldHit, blackCube, rotateTrunk,
        havocSound, havocSoundEight, gameOver, tryAgain, achievements, newLevel, highScore, tick, chestOpen,
        goldChest, purchase, error;
    // Named sounds with clips that nothing plays yet.
    Sound hitTrunk, rewarded, havocSoundTwo, havocSoundThree, havocSoundFour, havocSoundFive, havocSoundSix,
        havocSoundSeven, havocSoundNine, mainSound;

    // A named sound and the field that holds it.
    struct NamedSound {
        const char* name;
        Sound SoundManager::*field;
    };
    static constexpr std::size_t NAMED_SOUND_COUNT = 32;
    // Every named sound, in declaration order (the scene sets their clips by these names).
    static const std::array<NamedSound, NAMED_SOUND_COUNT>& NamedSounds();

    // The stored preferences, read afresh on every call.
    static bool IsMuted();
    static bool IsMusicOff();
    static bool IsVibrationOff();

    // Flips and stores the mute preference, raises MuteStatusChanged, then (un)mutes the audio source.
    void ToggleMute();
    // Flips and stores the music preference, starts or resumes / stops the music, raises MusicStatusChanged.
    void ToggleMusic();
    // Flips and stores the vibration preference and raises VibrationStatusChanged.
    void ToggleVibration();
    // Mutes or unmutes the audio source without storing anything.
    void SetMute(bool isMuted);

    // Plays the sound once over whatever plays, unless maxSimultaneousSounds plays of it are counted
    // already. With autoScaleVolume the n-th overlapping play gets maxVolumeScale / n. A play stops
    // being counted after 70 % of its clip's length. `sound` must be one of this manager's named sounds.
    void PlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1);
    // Plays one of the live sound manager's named sounds (PlaySound with its defaults); nothing when
    // no sound manager lives, as in scenes built without one.
    static void Play(Sound SoundManager::*sound);
    // Starts the music from its beginning unless music is switched off.
    void PlayMusic(Sound& music, bool loop = true);
    // Holds playing music.
    void PauseMusic();
    // Continues held music.
    void ResumeMusic();
    // Stops the music from any state.
    void StopMusic();

    // Where the music stands.
    PlayingState musicPlayingState() const { return musicState; }

    // The first copy becomes the instance; later copies remove themselves.
    void Awake() override;
    // Applies the stored mute preference and starts the music when it is on.
    void Start() override;

private:
    static platform::AudioOutput& audioSource();
    engine::Routine CRPlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale);

    PlayingState musicState = PlayingState::Stopped;
};

}  // namespace Ombrel
