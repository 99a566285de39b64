#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vector3.h"
#include "game/core/GameState.h"
#include "game/enemies/EnemyType.h"

#include <map>
#include <string>

namespace engine {
class AudioSource;
}

namespace game {

// One voice for the whole horde: hits, deaths and splats, and the car ploughing into them, each
// heard from where it happens. A sound repeated within a few hundredths of a second is heard
// once, so a horde dying at once is a crunch and not a wall of noise (and costs next to nothing).
// Falls silent while the game is not in Gameplay, holding what was sounding.
class HordeSounds : public engine::Component, public engine::Singleton<HordeSounds> {
public:
    static constexpr float kRepeatInterval = 0.03f;

    engine::AudioClip hitSound;
    engine::AudioClip deathSound;
    engine::AudioClip splatSound;
    engine::AudioClip bossHitSound;
    engine::AudioClip bossDeathSound;
    engine::AudioClip crashSound;

    void Hit(EnemyType type, engine::Vector3 at);
    void Died(EnemyType type, engine::Vector3 at);
    void Crash(engine::Vector3 at);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Play(const engine::AudioClip& clip, engine::Vector3 at, float volume = 1.0f);
    void OnGameStateChanged(GameState state);

    engine::Ref<engine::AudioSource> source;
    std::map<std::string, float, std::less<>> lastPlayed;
    bool inGameplay = true;
};

} // namespace game
