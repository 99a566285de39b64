/*
 * Carries a run from placing the car to showing the end screen. Awake finds the chosen vehicle,
 * instantiates it and gathers its stats; Start then connects the player's health events and the
 * spawner's boss event to the handlers here. GameOver and GameWon both save through HandleGameEnd,
 * pause the game, schedule their screen and raise RunEnded. If Awake cannot place a car, player
 * stays null and Start does nothing.
 */
#include "game/core/GameController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/NimboGameStateManager.h"
#include "game/core/NimboLoadingScreen.h"
#include "game/core/Vehicle.h"
#include "game/core/VehicleContainer.h"
#include "game/enemies/EnemySpawner.h"
#include "game/garage/GarageMenuController.h"
#include "game/garage/SkillTreeStatDataManager.h"
#include "game/garage/VehicleUnlocker.h"
#include "game/player/CameraController.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/services/NimboEventManager.h"
#include "game/services/NimboVibrator.h"
#include "game/weapons/CooldownDisplay.h"
#include "game/weapons/WeaponSlot.h"

#include <cmath>
#include <string>

namespace game {

namespace {
using Nimbo::NimboEventManager;

constexpr const char* StartLevelEvent = "StartLevel";
constexpr const char* LevelWinEvent = "LevelWin";
constexpr const char* LevelLoseEvent = "LevelLose";
constexpr float loseScreenDelay = 2.0f;
constexpr float winScreenDelay = 0.5f;
constexpr int hitVibrationBaseMs = 40;

float LevelClock() {
    return EnemySpawner::Instance() ? EnemySpawner::Instance()->Timer() : 0.0f;
}

void Track(const char* name) {
    if (auto* events = NimboEventManager::Instance()) events->TrackInGameEvent(name);
}
} // namespace

void GameController::Awake() {
    // A duplicate leaves here, before it can place a second car.
    if (!Claim(this, Duplicate::RemoveObject)) return;
    const LevelDataHolder* levelData = LevelDataHolder::Instance();
    if (!levelData) {
        // A level loaded without the services that carry the garage's choice has no car to place.
        engine::Log::Error("GameController: no level data to start the run from");
        return;
    }
    const int vehicleId = levelData->VehicleId();
    playerVehicle = VehicleContainer ? VehicleContainer->Find(vehicleId) : nullptr;
    const engine::Template* model =
        playerVehicle && Templates ? Templates->Find(playerVehicle->Model) : nullptr;
    if (!model) {
        // The run cannot start without its car; the program checks the id before it loads a level.
        engine::Log::Error("GameController: no vehicle with id " + std::to_string(vehicleId));
        playerVehicle = nullptr;
        return;
    }
    // Without a spawn point the car is placed at a default position and rotation.
    engine::Transform* spawn = SpawnPoint ? &SpawnPoint->transform() : nullptr;
    engine::GameObject* car = model->Instantiate(spawn ? spawn->position() : engine::Vector3{},
                                                 spawn ? spawn->rotation() : engine::Quaternion{});
    player = car->GetComponent<game::Player>();
    if (auto* events = NimboEventManager::Instance()) events->TrackSceneVisit();
    // Created after the car, so anything that runs during Instantiate finds no stat controller
    // yet. It also stays null when Awake returns early, and AddStatData, GetStatValue and
    // StatController() all need it to exist.
    statController = std::make_unique<game::StatController>();
    if (defaultVehicleStats) statController->AddStatData(*defaultVehicleStats);
    if (playerVehicle->VehicleStatsItem) statController->AddStatData(*playerVehicle->VehicleStatsItem);
    if (auto* skills = SkillTreeStatDataManager::Instance())
        statController->AddStatData(skills->SkillTreeStatData());
}

void GameController::Start() {
    // A set player also means that playerVehicle is set, which the starter weapon lookup below
    // relies on.
    if (!player) return;
    Track(StartLevelEvent);
    SetPause(false);
    player->HealthChanged.Add(this, &GameController::UpdateHealthBar);
    player->DamageReceived.Add(this, &GameController::GiveHitFeedback);
    // The player may have set its full health before we listened.
    UpdateHealthBar(player->CurrentHealth(), player->MaxHealth());
    if (const Weapon* starter = Weapons ? Weapons->Find(playerVehicle->StarterWeaponId) : nullptr)
        player->EquipWeapon(*starter);
    if (auto* camera = CameraController::Instance()) camera->SetTarget(&player->transform());
    if (auto* spawner = EnemySpawner::Instance()) spawner->EndBossKilled.Add(this, &GameController::GameWon);
}

void GameController::OnDestroy() {
    if (auto* spawner = EnemySpawner::Instance())
        spawner->EndBossKilled.Remove(this, &GameController::GameWon);
    Release(this);
}

void GameController::AddStatData(const IStatData& data) {
    statController->AddStatData(data);
}

float GameController::GetStatValue(StatType type) const {
    return statController->GetStatValue(type);
}

void GameController::AddMoney(int amount) {
    // Saturating, so a sum past the int limit stays at the limit instead of wrapping round to a
    // negative amount.
    currentMoney = engine::Mathf::SaturatingAdd(currentMoney, amount);
    if (MoneyDisplay) MoneyDisplay->text = engine::NumberFormat::FiveDigits(currentMoney);
}

void GameController::UpdateHealthBar(float health, float maxHealth) {
    if (HealthBar) {
        HealthBar->SetMaxValue(maxHealth);
        // Rounds down above 1 and up from 1 downwards, so a car that is barely alive does not read
        // as 0: 57.8 shows 57, 0.3 shows 1, and 0 shows 0.
        HealthBar->SetValue(health > 1.0f ? std::floor(health) : std::ceil(health));
        if (HealthDisplay)
            HealthDisplay->text = engine::NumberFormat::Whole(HealthBar->value()) + "/" +
                                  engine::NumberFormat::Whole(HealthBar->maxValue());
    }
    if (HealthVignette) {
        // The vignette starts at half health and reaches its cap of 0.5 at a quarter. With a
        // maximum of 100, health 50 gives 0, 40 gives 0.2, 25 gives 0.5, and 10 gives 0.8, clamped
        // to 0.5. The check on maxHealth keeps the division away from zero.
        float alpha = 0.0f;
        if (health <= maxHealth * 0.5f && maxHealth > 0.0f)
            alpha = engine::Mathf::Clamp(1.0f - 2.0f * health / maxHealth, 0.0f, 0.5f);
        HealthVignette->color.a = alpha;
    }
}

void GameController::GiveHitFeedback(float damage) {
    // The fraction of the damage is dropped before the base is added: 12.7 damage vibrates for 12
    // + 40 = 52 ms.
    NimboVibrator::Vibrate(static_cast<std::int64_t>(std::trunc(damage)) + hitVibrationBaseMs);
}

void GameController::UpdateHitVignetteAlphaCallback(float alpha) {
    if (HitVignette) HitVignette->color.a = alpha;
}

void GameController::SetPause(bool pause) {
    if (auto* states = NimboGameStateManager::Instance())
        states->SetState(pause ? GameState::Paused : GameState::Gameplay);
}

void GameController::StopInput() {
    // Clears the axis before the controls disappear, so steering held at that moment is not left
    // standing.
    if (auto* input = InputController::Instance()) input->SetAxisInput({0.0f, 0.0f});
    if (InputUI) InputUI->SetActive(false);
}

void GameController::GameOver() {
    // Set before RunEnded is raised, so its listeners can read the outcome through Result().
    result = RunResult::Lost;
    if (auto* events = NimboEventManager::Instance())
        events->TrackInGameEvent(LevelLoseEvent, "Time", engine::NumberFormat::General(LevelClock()));
    HandleGameEnd();
    if (player && player->transform().childCount() > 0) {
        // The first child has to be the car's visible model: it marks where the explosion goes and
        // is then hidden, while the player object itself stays active.
        engine::Transform* model = player->transform().GetChild(0);
        PlayerDeathExplosion.Instantiate(model->position(), engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        model->gameObject()->SetActive(false);
    }
    if (auto* input = InputController::Instance()) input->SetAxisInput({0.0f, 0.0f});
    SetPause(true);
    if (InputUI) InputUI->SetActive(false);
    StartCoroutine(ShowScreenAfter(loseScreenDelay, LoseScreen));
    RunEnded.Invoke();
}

void GameController::GameWon() {
    // A wrecked car wins nothing; a revive brings it back first.
    if (!player || !player->IsAliveInRun()) return;
    result = RunResult::Won;
    Track(LevelWinEvent);
    // Opened before HandleGameEnd, whose own transaction then runs inside this one, so the time,
    // the money and the unlocked car belong to the same save.
    engine::PreferenceStore::Transaction endOfRun(*engine::PreferenceStore::Instance());
    HandleGameEnd();
    // The prize's vehicle id follows from the level: index 0 unlocks vehicle 2, index 3 unlocks
    // vehicle 5.
    const int prize = LevelDataHolder::Instance()->LevelIndex() + 2;
    // Must be asked before UnlockVehicle, since afterwards the car no longer counts as locked and
    // the sound would not play. Winning the same level again is silent.
    if (VehicleUnlocker::IsVehicleLocked(prize))
        world().System<engine::AudioSystem>().PlayOneShot(unlockSound);
    VehicleUnlocker::UnlockVehicle(prize);
    endOfRun.Commit();
    StopInput();
    SetPause(true);
    StartCoroutine(ShowScreenAfter(winScreenDelay, WinScreen));
    RunEnded.Invoke();
}

// Saves the best time and adds the run's money to the garage total. It needs a LevelDataHolder,
// and must run before the end screen starts, because EndScreen reads the time back and pays its
// bonus on top of money already banked.
void GameController::HandleGameEnd() {
    engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    engine::PreferenceStore::Transaction endOfRun(store);
    const LevelDataHolder* data = LevelDataHolder::Instance();
    const std::string highscoreKey = LevelDataHolder::HighscoreKey(data->LevelIndex(), data->StageIndex());
    if (store.GetFloat(highscoreKey, 0.0f) < LevelClock()) store.SetFloat(highscoreKey, LevelClock());
    store.AddInt(GarageMenuController::MoneyKey, currentMoney);
    endOfRun.Commit();
}

// The screen is taken by value, so the coroutine keeps its own reference while suspended. It is
// tested only after the wait, as the object may have gone by then.
engine::Routine GameController::ShowScreenAfter(float seconds, engine::Ref<engine::GameObject> screen) {
    co_await engine::WaitForSeconds{seconds};
    if (screen) screen->SetActive(true);
}

void GameController::ReloadLevel() {
    if (auto* loading = NimboLoadingScreen::Instance())
        loading->LoadScene(world().Scenes().ActiveScene().name());
}

void GameController::SpawnRejoinBattleEffect() {
    if (player) RejoinBattleEffectPrefab.Instantiate(&player->transform());
}

// Also returns null when the tile has no CooldownDisplay component, though the tile has been made
// by then. The display keeps a pointer to the slot, so the slot must stay alive as long as the
// display uses it.
CooldownDisplay* GameController::AddWeaponCooldownDisplay(WeaponSlot& slot) {
    if (!cooldownDisplayPrefab) return nullptr;
    engine::GameObject* tile =
        cooldownDisplayPrefab.Instantiate(WeaponCooldowns ? &WeaponCooldowns->transform() : nullptr);
    auto* display = tile->GetComponent<CooldownDisplay>();
    if (display) display->WeaponSlot = &slot;
    return display;
}

} // namespace game
