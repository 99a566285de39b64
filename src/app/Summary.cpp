/*
 * Collects a run's state into one JSON object by asking the game's singletons what they hold at
 * the moment of the call. BuildSummary writes the engine counters first and then passes the same
 * object through the Add helpers, each of which puts in its own keys. A helper whose system
 * doesn't exist in the scene leaves its keys out, so a reader has to treat a missing key as
 * normal.
 */
#include "app/Summary.h"

#include "engine/scene/SceneManager.h"
#include "game/core/GameController.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/Revive.h"
#include "game/core/Vehicle.h"
#include "game/enemies/EnemySpawner.h"
#include "game/garage/GarageMenuController.h"
#include "game/player/Player.h"
#include "game/stats/StatItem.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSlot.h"
#include "game/world/LevelGenerator.h"

#include <algorithm>

namespace app {

namespace {

// The balance report compares these words with "won" and "lost", so they are part of the summary's
// format. The return after the switch covers a value outside the enumerators.
const char* ResultName(game::RunResult result) {
    switch (result) {
    case game::RunResult::Won:
        return "won";
    case game::RunResult::Lost:
        return "lost";
    case game::RunResult::Running:
        return "running";
    }
    return "running";
}

// Each singleton is looked up and tested by itself, so a scene with level data but no spawner
// still reports levelIndex.
void AddRun(nlohmann::json& s) {
    if (const auto* data = game::LevelDataHolder::Instance()) {
        s["levelIndex"] = data->LevelIndex();
        s["stageIndex"] = data->StageIndex();
        s["levelDifficultyMultiplier"] = data->LevelDifficultyMultiplier();
    }
    if (const auto* controller = game::GameController::Instance()) {
        s["result"] = ResultName(controller->Result());
        s["money"] = controller->CurrentMoney();
    }
    if (const auto* spawner = game::EnemySpawner::Instance()) {
        s["timer"] = spawner->Timer();
        s["kills"] = spawner->Kills();
        s["enemiesAlive"] = spawner->SpawnedEnemies().size();
        s["bossesSpawned"] = spawner->BossCounter();
    }
}

void AddPlayer(nlohmann::json& s) {
    const game::Player* player = game::Player::Instance();
    if (!player) return;
    s["playerLevel"] = player->CurrentLevel();
    s["experience"] = player->CurrentExperience();
    s["health"] = player->CurrentHealth();
    s["maxHealth"] = player->MaxHealth();
    s["distance"] = player->TotalDistance();
    nlohmann::json weapons = nlohmann::json::array();
    nlohmann::json damage = nlohmann::json::object();
    // Empty slots and weapons without data are skipped, so `weapons` can be shorter than the slot
    // list.
    for (const auto& slot : player->WeaponSlots) {
        const game::WeaponController* weapon = slot ? slot->EquippedWeapon() : nullptr;
        if (!weapon || !weapon->WeaponData) continue;
        weapons.push_back(weapon->WeaponData->DisplayName);
        // Two weapons with one display name share a key: 10 and 5 damage give 15 here, while
        // `weapons` lists the name twice. The default 0.0 starts the sum at zero, as a double.
        damage[weapon->WeaponData->DisplayName] =
            damage.value(weapon->WeaponData->DisplayName, 0.0) + weapon->TotalDamage();
    }
    s["weapons"] = weapons;
    s["weaponDamage"] = damage;
}

// How often the car came back from a wreck in this run.
void AddRevives(engine::World& world, nlohmann::json& s) {
    if (const auto* revive = world.FindObjectOfType<game::Revive>()) s["revives"] = revive->Revives();
}

void AddWorld(nlohmann::json& s) {
    const game::LevelGenerator* generator = game::LevelGenerator::Instance();
    if (!generator) return;
    s["tiles"] = generator->SpawnedTiles().size();
    s["objectivesSpawned"] = generator->ObjectivesSpawned();
    s["objectivesActivated"] = generator->ObjectivesActivated();
}

// The upgrades claimed in this run, in order: the run's stat sources after the car's own.
void AddChoices(nlohmann::json& s) {
    game::GameController* controller = game::GameController::Instance();
    const game::Player* player = game::Player::Instance();
    // PlayerVehicle is dereferenced below, so a missing car ends the section before any of its
    // keys is written.
    if (!controller || !player || !controller->PlayerVehicle()) return;
    s["levelUps"] = player->CurrentLevel();
    // The sources that belong to the car itself. They are matched by address, so an upgrade is
    // kept even if its values equal theirs.
    const game::IStatData* composed[] = {controller->defaultVehicleStats,
                                         controller->PlayerVehicle()->VehicleStatsItem};
    nlohmann::json claimed = nlohmann::json::array();
    for (const game::IStatData* source : controller->StatController().StatDatas()) {
        if (std::find(std::begin(composed), std::end(composed), source) != std::end(composed)) continue;
        // A source that is no StatItem has no Identifier to report and is left out.
        if (const auto* item = dynamic_cast<const game::StatItem*>(source))
            claimed.push_back(item->Identifier());
    }
    s["claimedItems"] = claimed;
}

// The currencies the garage shows.
void AddGarage(nlohmann::json& s) {
    const game::GarageMenuController* garage = game::GarageMenuController::Instance();
    if (!garage) return;
    s["garageMoney"] = garage->Money();
    s["garageGems"] = garage->Gems();
}

} // namespace

nlohmann::json BuildSummary(engine::World& world, double wallSeconds) {
    // Starts as a null value; the first assignment by key turns it into an object, before the
    // helpers get it.
    nlohmann::json s;
    s["scene"] = world.Scenes().ActiveScene().name();
    s["frames"] = world.frameCount();
    s["fixedSteps"] = world.fixedStepCount();
    s["time"] = world.time();
    s["wallSeconds"] = wallSeconds;
    AddRun(s);
    AddPlayer(s);
    AddWorld(s);
    AddChoices(s);
    AddGarage(s);
    AddRevives(world, s);
    return s;
}

} // namespace app
