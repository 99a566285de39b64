#pragma once

namespace engine {
struct AudioClip;
class GameObject;
} // namespace engine

namespace game::SceneMusic {

// The scene's "Music" object: the loop on a source of the music group, playing from the start.
engine::GameObject* Build(const engine::AudioClip& loop);

} // namespace game::SceneMusic
