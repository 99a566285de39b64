/*
 * Runs the level clock in fixed steps, opens time slots and spawns random waves whenever the live
 * horde falls far enough below the difficulty curve. Every enemy comes through SpawnEnemy, which
 * adds its difficulty to a running sum and subscribes to its death; OnEnemyDied takes the same
 * amount off again, so the sum follows the living. Start has to find a level with time slots
 * first, or the steps do nothing. The end boss's death stores the next level's unlock and raises
 * EndBossKilled.
 */
#include "game/enemies/EnemySpawner.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayOnly.h"
#include "game/core/LevelDataHolder.h"
#include "game/enemies/Enemy.h"
#include "game/pickups/ExpOrb.h"
#include "game/player/DirectionArrow.h"
#include "game/player/Player.h"
#include "game/services/NimboEventManager.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

using engine::Vector3;

void Track(const std::string& name) {
    if (auto* events = Nimbo::NimboEventManager::Instance()) events->TrackInGameEvent(name);
}

void TrackBoss(const char* name, int bossId) {
    if (auto* events = Nimbo::NimboEventManager::Instance())
        events->TrackInGameEvent(name, EnemySpawner::BossIdParameter, std::to_string(bossId));
}

void PlayWarning(engine::GameObject* warning) {
    if (!warning) return;
    if (auto* sound = warning->GetComponent<engine::AudioSource>()) sound->Play();
    if (auto* animator = warning->GetComponent<engine::Animator>())
        animator->Play(EnemySpawner::WarningState, -1, 0.0f);
}

} // namespace

void EnemySpawner::Awake() {
    if (!Claim(this, Duplicate::RemoveComponent)) return;
    if (timerDisplay) timerDisplay->text = ClockStartLabel;
}

void EnemySpawner::Start() {
    const int index = LevelDataHolder::Instance() ? LevelDataHolder::Instance()->LevelIndex() : 0;
    if (index >= 0 && index < static_cast<int>(Levels.size()))
        level = &Levels[static_cast<std::size_t>(index)];
    else
        engine::Log::Error("EnemySpawner: no level with index " + std::to_string(index));
    // The top-up indexes the current slot without a range check, so a level with no slots is
    // dropped here and treated like a missing one.
    if (level && level->LevelTimeSlots.empty()) {
        engine::Log::Error("EnemySpawner: level " + std::to_string(level->Id) + " has no time slots");
        level = nullptr;
    }
    GameplayOnly::Follow(this, &EnemySpawner::OnGameStateChanged);
}

void EnemySpawner::OnDestroy() {
    GameplayOnly::Unfollow(this, &EnemySpawner::OnGameStateChanged);
    Release(this);
}

void EnemySpawner::OnGameStateChanged(GameState state) {
    SetEnabled(state == GameState::Gameplay && !held);
}

void EnemySpawner::SetHeld(bool hold) {
    held = hold;
    // Both this and OnGameStateChanged require released and Gameplay together, so the order of
    // pause and hold does not matter: a release during a pause takes effect only when play
    // resumes.
    SetEnabled(!held && GameplayOnly::Running());
}

void EnemySpawner::FixedUpdate() {
    if (!level) return;
    timer = std::min(timer + engine::Time::deltaTime(), level->Duration());
    topUpClock += engine::Time::deltaTime();
    // Must come before TopUp: the slot index starts at -1, and this call raises it to 0 on the
    // first step, before TopUp uses it as an index.
    AdvanceTimeSlot();
    UpdateClockLabel();
    TopUp();
}

// Slot k begins when the clock reaches k wave durations; slot 0 on the very first step.
void EnemySpawner::AdvanceTimeSlot() {
    const int slots = static_cast<int>(level->LevelTimeSlots.size());
    // With a WaveDuration of 60 and slot 1 running, slot 2 opens at 60 * 2 = 120. At most one slot
    // opens per step, so no slot's forced waves are passed over.
    if (timer < level->WaveDuration * static_cast<float>(currentLevelTimeSlotIndex + 1)) return;
    if (currentLevelTimeSlotIndex + 1 >= slots) return;
    ++currentLevelTimeSlotIndex;
    for (const EnemyWave& wave :
         level->LevelTimeSlots[static_cast<std::size_t>(currentLevelTimeSlotIndex)].EnemyWaveForced)
        SpawnWave(wave);
    Track(ChapterEventPrefix + std::to_string(currentLevelTimeSlotIndex));
}

void EnemySpawner::UpdateClockLabel() {
    if (!timerDisplay) return;
    if (timer >= level->Duration()) {
        timerDisplay->text = SurviveLabel;
        return;
    }
    timerDisplay->text = engine::NumberFormat::ClockText(timer);
}

float EnemySpawner::TargetDifficulty() const {
    if (!level) return 0.0f;
    // The level clock stops at the level's duration, so from then on the target stays at the
    // curve's final value.
    return level->Difficulty.Evaluate(level->Progress(timer)) * level->DifficultyModifier;
}

// Keeps the horde at the curve's strength, in random chunks at random intervals: each top-up adds
// strictly more than the current buffer, at least one wave. The pauses between top-ups run on a
// clock that does not stop at the level's end, so the end boss's slot keeps its horde.
void EnemySpawner::TopUp() {
    if (topUpClock < randomEnemyTimeBuffer) return;
    const float target = TargetDifficulty();
    const float strength = currentActualDifficulty + randomEnemyBuffer;
    // The buffer is both the gap that must open below the target and the amount to refill. With
    // target 100, 70 alive and buffer 10, 80 is under 100, so waves are added until the sum passes
    // 80. Above the target nothing is redrawn, and the test repeats each step until kills or the
    // curve open the gap.
    if (strength > target) return;
    const auto& waves = level->LevelTimeSlots[static_cast<std::size_t>(currentLevelTimeSlotIndex)].EnemyWaves;
    if (waves.empty()) engine::Log::Error("EnemySpawner: the current time slot has no waves to top up from");
    while (!waves.empty() && currentActualDifficulty <= strength) {
        const float before = currentActualDifficulty;
        SpawnWave(waves[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(waves.size())))]);
        // A wave with a count of 0, or of enemies worth no difficulty, would otherwise keep this
        // loop running for ever.
        if (currentActualDifficulty <= before) {
            engine::Log::Error("EnemySpawner: a top-up wave added no difficulty");
            break;
        }
    }
    // At target 100 the default multipliers draw a buffer between 5 and 20.
    randomEnemyBuffer =
        engine::Random::Range(target * minDifficultyBufferMultiplier, target * maxDifficultyBufferMultiplier);
    // A moment on topUpClock, not a length: at 40 seconds the defaults give 41 to 43. It is drawn
    // even when the slot had no waves, which keeps that error to one per pause.
    randomEnemyTimeBuffer = topUpClock + engine::Random::Range(minWaveTimeBuffer, maxWaveTimeBuffer);
}

void EnemySpawner::SpawnWave(const EnemyWave& wave) {
    // Fractions round up, so 2.3 makes 3 enemies; zero and below make none.
    const int count = wave.Count > 0.0f ? engine::Mathf::CeilToInt(wave.Count) : 0;
    for (int i = 0; i < count; ++i)
        SpawnEnemy(wave.EnemyType);
}

Vector3 EnemySpawner::PlayerPosition() const {
    const Player* player = Player::Instance();
    return player ? player->transform().position() : Vector3::zero();
}

void EnemySpawner::SpawnEnemy(const engine::Template& enemyTemplate) {
    Enemy* enemy = nullptr;
    {
        // Placed before it wakes, so its body starts where it stands.
        engine::BuildScope scope(world());
        engine::GameObject* made = enemyTemplate.Instantiate();
        enemy = made->GetComponent<Enemy>();
        if (!enemy) {
            engine::Log::Error("EnemySpawner: template " + enemyTemplate.name() + " makes no enemy");
            engine::Destroy(made);
            return;
        }
        const Vector3 p = PlayerPosition() + Enemy::RandomSpawnDirection() * enemy->SpawnDistance();
        made->transform().SetPosition(p +
                                      p.normalized() * engine::Random::Range(0.0f, spawnPointRandomization));
    }
    enemy->Died.Add(this, &EnemySpawner::OnEnemyDied);
    spawnedEnemies.emplace_back(enemy);
    currentActualDifficulty += enemy->Difficulty();
    // Comes last, so listeners to the boss events find the enemy already listed and counted.
    Announce(*enemy);
}

void EnemySpawner::Announce(Enemy& enemy) {
    switch (enemy.Type) {
    case EnemyType::endBoss:
        Track(EndBossSpawnedEvent);
        PlayWarning(endBossSpawnWarning.Get());
        EndBossSpawned.Invoke(enemy);
        break;
    case EnemyType::miniBoss:
        // Numbered before the events go out, since both the tracking and the listeners read it;
        // the kill is later reported under the same number.
        enemy.BossId = ++bossCounter;
        TrackBoss(MiniBossSpawnedEvent, enemy.BossId);
        PlayWarning(bossSpawnWarning.Get());
        MiniBossSpawned.Invoke(enemy);
        break;
    case EnemyType::normal:
        return;
    }
    if (!directionArrow) return;
    if (auto* arrow = directionArrow.Instantiate()->GetComponent<DirectionArrow>())
        arrow->SetTarget(&enemy.transform());
}

void EnemySpawner::OnEnemyDied(IDamageable& dead) {
    auto& enemy = static_cast<Enemy&>(dead);
    // Must equal what SpawnEnemy added, so an enemy's difficulty may not change while it lives, or
    // the sum drifts from the real horde.
    currentActualDifficulty -= enemy.Difficulty();
    const auto found = std::find(spawnedEnemies.begin(), spawnedEnemies.end(), &enemy);
    if (found != spawnedEnemies.end()) spawnedEnemies.erase(found);
    ++kills;
    if (KillCounter) KillCounter->text = engine::NumberFormat::FiveDigits(kills);
    ReportBossDeath(enemy);
    EnemyKilled.Invoke(enemy);
    if (enemy.Experience() > 0.0f) LeaveExpOrb(enemy);
}

void EnemySpawner::LeaveExpOrb(const Enemy& enemy) {
    if (!expOrb) return;
    ExpOrb* orb = nullptr;
    {
        // Placed before it wakes, so it lies where the zombie fell.
        engine::BuildScope scope(world());
        engine::GameObject* made = expOrb.Instantiate();
        made->transform().SetPosition(enemy.transform().position() + Vector3{0.0f, 0.0f, -0.5f});
        orb = made->GetComponent<ExpOrb>();
    }
    if (orb) orb->IncreaseExpAmount(enemy.Experience());
}

void EnemySpawner::ReportBossDeath(const Enemy& enemy) {
    if (enemy.Type == EnemyType::miniBoss) {
        TrackBoss(MiniBossKilledEvent, enemy.BossId);
        return;
    }
    if (enemy.Type != EnemyType::endBoss) return;
    Track(EndBossKilledEvent);
    // The unlock and the writes of the won run that follow land together.
    engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    engine::PreferenceStore::Transaction endOfRun(store);
    // The maximum keeps a replay from lowering progress: with 5 stored, beating level 2 compares 5
    // with 3 and leaves 5.
    store.SetInt(MaxLevelUnlockedKey, std::max(store.GetInt(MaxLevelUnlockedKey, 0), level->Id + 1));
    EndBossKilled.Invoke();
    // Committed after the event, so what listeners store during the call belongs to the same
    // transaction.
    endOfRun.Commit();
}

// Every kill takes its enemy off the list. Walking a copy makes each enemy one try, so one that
// would not die cannot keep the loop going for ever.
void EnemySpawner::KillAllEnemies() {
    // The copy is also needed because each death erases from spawnedEnemies through OnEnemyDied,
    // which would invalidate a loop over the list itself.
    const std::vector<engine::Ref<Enemy>> doomed = spawnedEnemies;
    for (const engine::Ref<Enemy>& enemy : doomed)
        if (enemy) enemy->TakeDamage(enemy->CurrentHealth(), true);
}

} // namespace game
