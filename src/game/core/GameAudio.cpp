/*
 * Sets up the mixer's volumes, groups and ducking, then gives the audio system its sound bank and
 * the three click sounds taken from it.
 */
#include "game/core/GameAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"

namespace game {

void GameAudio::Define(engine::AudioSystem& audio, engine::SoundBank& sounds) {
    engine::AudioMixer& mixer = audio.mixer();
    mixer.ExposeParameter(kMusicVolume);
    mixer.ExposeParameter(kSfxVolume);
    mixer.AddGroup(kMusicGroup, "", kMusicVolume);
    mixer.AddGroup(kSfxGroup, "", kSfxVolume);
    // Warnings are placed under the effects group and get no volume parameter of their own.
    mixer.AddGroup(kWarningsGroup, kSfxGroup);
    mixer.AddDucking(kMusicGroup, kWarningsGroup, kWarningDuckDecibels);
    mixer.SetDefaultGroup(kSfxGroup);
    audio.SetBank(&sounds);
    audio.SetClickSound(engine::ClickSound::Press, sounds.Clip(kClickSound));
    audio.SetClickSound(engine::ClickSound::Back, sounds.Clip(kBackSound));
    audio.SetClickSound(engine::ClickSound::Toggle, sounds.Clip(kToggleSound));
}

} // namespace game
