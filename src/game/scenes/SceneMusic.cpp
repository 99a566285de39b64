/*
 * Creates the looping music source in the current world and routes it through the music mixer
 * group, so that group's volume governs it, then returns the object.
 */
#include "game/scenes/SceneMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/core/GameAudio.h"

namespace game::SceneMusic {

engine::GameObject* Build(const engine::AudioClip& loop) {
    engine::GameObject* object = engine::World::Current().CreateGameObject("Music");
    auto* music = object->AddComponent<engine::AudioSource>();
    music->SetClip(loop);
    music->SetLoop(true);
    music->SetOutputAudioMixerGroup(GameAudio::kMusicGroup);
    return object;
}

} // namespace game::SceneMusic
