/*
 * Sends the horde's sounds through one AudioSource: Hit, Died and Crash choose a clip, and Play
 * decides whether it is heard. Play drops a request when there is no source, the clip is empty,
 * the game is outside Gameplay or a clip of that name played too recently. The game state callback
 * sets the flag Play reads and pauses or resumes the source.
 */
#include "game/enemies/HordeSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/core/GameplayOnly.h"

namespace game {

namespace {
// The splat under the death cry.
constexpr float kSplatVolume = 0.8f;
} // namespace

void HordeSounds::Awake() {
    if (!Claim(this, Duplicate::RemoveObject)) return;
    source = GetComponent<engine::AudioSource>();
}

void HordeSounds::Start() {
    GameplayOnly::Follow(this, &HordeSounds::OnGameStateChanged, GameplayOnly::CatchUp::WhenNotGameplay);
}

void HordeSounds::OnDestroy() {
    GameplayOnly::Unfollow(this, &HordeSounds::OnGameStateChanged);
    Release(this);
}

void HordeSounds::OnGameStateChanged(GameState state) {
    // Set before the source check, so the flag follows the state even with no source.
    inGameplay = state == GameState::Gameplay;
    engine::AudioSource* sound = source.Get();
    if (!sound) return;
    if (inGameplay)
        sound->UnPause();
    else
        sound->Pause();
}

void HordeSounds::Play(const engine::AudioClip& clip, engine::Vector3 at, float volume) {
    engine::AudioSource* sound = source.Get();
    if (!sound || clip.empty() || !inGameplay) return;
    const float now = engine::Time::time();
    auto last = lastPlayed.find(clip.name);
    if (last != lastPlayed.end() && now - last->second < kRepeatInterval) return;
    // Only a sound that plays restarts the interval: requests at 0, 0.02 and 0.04 s are heard at 0
    // and 0.04.
    lastPlayed[clip.name] = now;
    sound->PlayOneShotAt(clip, at, volume);
}

void HordeSounds::Hit(EnemyType type, engine::Vector3 at) {
    Play(IsBoss(type) ? bossHitSound : hitSound, at);
}

void HordeSounds::Died(EnemyType type, engine::Vector3 at) {
    Play(IsBoss(type) ? bossDeathSound : deathSound, at);
    Play(splatSound, at, kSplatVolume);
}

void HordeSounds::Crash(engine::Vector3 at) {
    Play(crashSound, at);
}

} // namespace game
