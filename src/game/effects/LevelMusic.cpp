/*
 * Pauses and resumes the music with the game state and swaps the clip when the end boss appears.
 * Both subscriptions are made in Start and undone in OnDestroy.
 */
#include "game/effects/LevelMusic.h"

#include "engine/audio/AudioSource.h"
#include "game/core/GameplayOnly.h"
#include "game/enemies/EnemySpawner.h"

namespace game {

void LevelMusic::Awake() {
    source = GetComponent<engine::AudioSource>();
}

void LevelMusic::Start() {
    GameplayOnly::Follow(this, &LevelMusic::OnGameStateChanged, GameplayOnly::CatchUp::WhenNotGameplay);
    if (EnemySpawner* spawner = EnemySpawner::Instance())
        spawner->EndBossSpawned.Add(this, &LevelMusic::OnEndBossSpawned);
}

void LevelMusic::OnDestroy() {
    GameplayOnly::Unfollow(this, &LevelMusic::OnGameStateChanged);
    if (EnemySpawner* spawner = EnemySpawner::Instance())
        spawner->EndBossSpawned.Remove(this, &LevelMusic::OnEndBossSpawned);
}

void LevelMusic::OnGameStateChanged(GameState state) {
    engine::AudioSource* music = source.Get();
    if (!music) return;
    // Only Paused holds the music; in any other state it plays on.
    if (state == GameState::Paused)
        music->Pause();
    else
        music->UnPause();
}

void LevelMusic::OnEndBossSpawned(Enemy&) {
    engine::AudioSource* music = source.Get();
    // Without a boss clip the level loop simply continues.
    if (!music || bossLoop.empty()) return;
    // Noted before Play starts the new clip, so that a boss arriving during a pause leaves the
    // music silent until the game resumes.
    const bool paused = music->isPaused();
    music->SetClip(bossLoop);
    music->Play();
    if (paused) music->Pause();
}

} // namespace game
