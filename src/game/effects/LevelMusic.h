#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GameState.h"

namespace engine {
class AudioSource;
}

namespace game {

class Enemy;

// The level's music on the looping source of its object (the level loop, playing from the start)
// switched to the tense loop once the end boss is out. It holds while the game is paused (the pause menu, the
// revive countdown, the end of the run) and plays on under a level-up choice.
class LevelMusic : public engine::Component {
public:
    engine::AudioClip bossLoop;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState state);
    void OnEndBossSpawned(Enemy& boss);

    engine::Ref<engine::AudioSource> source;
};

} // namespace game
