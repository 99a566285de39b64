/*
 * Sets up the mixer: warnings form a group under effects, with no volume parameter of their own,
 * and lower the music by 12 decibels.
 */
#include "game/content/GameAudio.h"

#include "engine/audio/AudioMixer.h"

namespace game {

void GameAudio::Define(engine::AudioMixer& mixer) {
    mixer.ExposeParameter(kMusicVolume);
    mixer.ExposeParameter(kSfxVolume);
    mixer.AddGroup(kMusicGroup, "", kMusicVolume);
    mixer.AddGroup(kSfxGroup, "", kSfxVolume);
    mixer.AddGroup(kWarningsGroup, kSfxGroup);
    mixer.AddDucking(kMusicGroup, kWarningsGroup, kWarningDuckDecibels);
    mixer.SetDefaultGroup(kSfxGroup);
}

} // namespace game
