#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"
#include "store/SoundManager.h"

namespace scene {

SoundTuning ReadSoundTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    SoundTuning t;
    t.maxSimultaneousSounds = root.Int("maxSimultaneousSounds", 1, 64);
    data::Reader sounds = root.Object("sounds");
    // Every named sound needs a clip, played or not; a name the game does not know is rejected by Finish.
    for (const auto& named : Ombrel::SoundManager::NamedSounds()) {
        data::Reader r = sounds.Object(named.name);
        ClipTuning clip;
        clip.clip = r.NonEmptyString("clip");
        clip.volume = r.Float("volume", 0, 1);
        clip.length = r.Float("length", 0.01f, 600);
        t.sounds[named.name] = clip;
    }
    root.Finish();
    return t;
}

SoundTuning LoadSoundTuning() {
    return ReadSoundTuning(data::Document::Load(data::Path("sound.json")));
}

}  // namespace scene
