#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "game/core/GameState.h"
#include "game/enemies/Level.h"

#include <vector>

namespace engine {
class Text;
}

namespace game {

class Enemy;
class IDamageable;

// The level's director: runs the level clock and its chapters, keeps the live strength of the
// horde on the level's difficulty curve, announces the bosses, counts the kills and, when the end
// boss dies, unlocks the next level and raises the win. Runs only in Gameplay.
class EnemySpawner : public engine::Component, public engine::Singleton<EnemySpawner> {
public:
    static constexpr const char* ChapterEventPrefix = "StartLevelChapter_";
    static constexpr const char* EndBossSpawnedEvent = "EndBossSpawned";
    static constexpr const char* MiniBossSpawnedEvent = "MiniBossSpawned";
    static constexpr const char* EndBossKilledEvent = "EndBossKilled";
    static constexpr const char* MiniBossKilledEvent = "MiniBossKilled";
    static constexpr const char* BossIdParameter = "BossId";
    static constexpr const char* MaxLevelUnlockedKey = "MaxLevelUnlocked";
    static constexpr const char* WarningState = "Warning";
    static constexpr const char* SurviveLabel = "Survive!";
    static constexpr const char* ClockStartLabel = "00:00";

    const game::Level* Level() const { return level; }
    float Timer() const { return timer; }
    // Time played so far; runs on through the end-boss fight after the level clock stops.
    float PlayTime() const { return topUpClock; }
    int Kills() const { return kills; }
    int CurrentLevelTimeSlotIndex() const { return currentLevelTimeSlotIndex; }
    float CurrentActualDifficulty() const { return currentActualDifficulty; }
    int BossCounter() const { return bossCounter; }
    // Live enemies made by this spawner, oldest first.
    const std::vector<engine::Ref<Enemy>>& SpawnedEnemies() const { return spawnedEnemies; }
    // The strength the curve asks for now.
    float TargetDifficulty() const;

    engine::Event<Enemy&> MiniBossSpawned;
    engine::Event<Enemy&> EndBossSpawned;
    engine::Event<Enemy&> EnemyKilled;
    engine::Event<> EndBossKilled;

    // Authored.
    std::vector<game::Level> Levels;
    engine::Ref<engine::Text> KillCounter;
    engine::Ref<engine::Text> timerDisplay;
    engine::Template directionArrow;
    // The experience orb left where a zombie worth experience died.
    engine::Template expOrb;
    // Objects with an Animator holding a "Warning" state and an AudioSource.
    engine::Ref<engine::GameObject> bossSpawnWarning;
    engine::Ref<engine::GameObject> endBossSpawnWarning;
    float spawnPointRandomization = 1.0f;
    float minWaveTimeBuffer = 1.0f;
    float maxWaveTimeBuffer = 3.0f;
    float minDifficultyBufferMultiplier = 0.05f;
    float maxDifficultyBufferMultiplier = 0.2f;

    // Kills every live enemy of this spawner, bosses included.
    void KillAllEnemies();
    // A held level makes no enemies and runs no clock until released; a pause in between does not
    // release it.
    void SetHeld(bool held);
    bool IsHeld() const { return held; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState state);
    void AdvanceTimeSlot();
    void UpdateClockLabel();
    void TopUp();
    void SpawnWave(const EnemyWave& wave);
    void SpawnEnemy(const engine::Template& enemyTemplate);
    void Announce(Enemy& enemy);
    void OnEnemyDied(IDamageable& dead);
    void ReportBossDeath(const Enemy& enemy);
    void LeaveExpOrb(const Enemy& enemy);
    engine::Vector3 PlayerPosition() const;

    const game::Level* level = nullptr;
    std::vector<engine::Ref<Enemy>> spawnedEnemies;
    float timer = 0.0f;
    float topUpClock = 0.0f; // the level time, not stopped at the level's end
    float currentActualDifficulty = 0.0f;
    int bossCounter = 0;
    float randomEnemyBuffer = 0.0f;
    float randomEnemyTimeBuffer = 0.0f;
    int kills = 0;
    int currentLevelTimeSlotIndex = -1;
    bool held = false;
};

} // namespace game
