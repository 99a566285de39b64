#include "game/core/Cheat.h"

#include "engine/store/PreferenceStore.h"
#include "game/content/WeaponCatalogue.h"
#include "game/core/GameController.h"
#include "game/core/LevelDataHolder.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"

#include <algorithm>

namespace game {

namespace {
constexpr const char* MaxLevelUnlockedKey = "MaxLevelUnlocked";
}

void Cheat::Win() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    if (!spawner) return;
    engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
    engine::PreferenceStore::Transaction endOfRun(store);
    // The level being played, read from the garage's choice: a spawner held back (the first
    // lesson waits for the stick) has not picked its level yet.
    if (const LevelDataHolder* data = LevelDataHolder::Instance())
        store.SetInt(MaxLevelUnlockedKey,
                     std::max(store.GetInt(MaxLevelUnlockedKey, 0), data->LevelIndex() + 1));
    spawner->EndBossKilled.Invoke();
    endOfRun.Commit();
}

void Cheat::Money() {
    if (auto* controller = GameController::Instance()) controller->AddMoney(moneyAmount);
}

void Cheat::Arm() {
    const GameController* controller = GameController::Instance();
    Player* player = Player::Instance();
    if (!controller || !controller->Weapons || !player) return;
    const auto& weapons = controller->Weapons->Entries();
    for (auto entry = weapons.rbegin(); entry != weapons.rend(); ++entry)
        player->EquipWeapon(*entry->record);
}

} // namespace game
