#include "app/Summary.h"

#include "engine/scene/SceneManager.h"
#include "game/core/GameController.h"
#include "game/core/LevelDataHolder.h"
#include "game/core/Revive.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSlot.h"

namespace app {

namespace {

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
    for (const auto& slot : player->WeaponSlots)
        if (slot && slot->EquippedWeapon() && slot->EquippedWeapon()->WeaponData)
            weapons.push_back(slot->EquippedWeapon()->WeaponData->DisplayName);
    s["weapons"] = weapons;
}

// How often the car came back from a wreck in this run.
void AddRevives(engine::World& world, nlohmann::json& s) {
    if (const auto* revive = world.FindObjectOfType<game::Revive>()) s["revives"] = revive->Revives();
}

} // namespace

nlohmann::json BuildSummary(engine::World& world, double wallSeconds) {
    nlohmann::json s;
    s["scene"] = world.Scenes().ActiveScene().name();
    s["frames"] = world.frameCount();
    s["fixedSteps"] = world.fixedStepCount();
    s["time"] = world.time();
    s["wallSeconds"] = wallSeconds;
    AddRun(s);
    AddPlayer(s);
    AddRevives(world, s);
    return s;
}

} // namespace app
