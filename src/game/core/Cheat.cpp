#include "game/core/Cheat.h"

#include "engine/store/PreferenceStore.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemySpawner.h"

#include <algorithm>

namespace game {

namespace {
constexpr const char* MaxLevelUnlockedKey = "MaxLevelUnlocked";
}

void Cheat::Win() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    if (!spawner) return;
    if (const game::Level* level = spawner->Level()) {
        engine::PreferenceStore& store = *engine::PreferenceStore::Instance();
        store.SetInt(MaxLevelUnlockedKey, std::max(store.GetInt(MaxLevelUnlockedKey, 0), level->Id + 1));
    }
    spawner->EndBossKilled.Invoke();
}

void Cheat::Money() {
    if (auto* controller = GameController::Instance()) controller->AddMoney(moneyAmount);
}

} // namespace game
