/*
 * Builds the weapon table, one row for each weapon the player reports. Weapons already mounted at
 * Start and those equipped later both go through AddWeaponStat, which creates the row and binds it
 * to its weapon.
 */
#include "game/weapons/WeaponStats.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"
#include "game/weapons/WeaponSlot.h"
#include "game/weapons/WeaponStat.h"

namespace game {

void WeaponStats::Start() {
    Player* player = Player::Instance();
    if (!player) return;
    player->OnWeaponEquipped.Add(this, &WeaponStats::AddWeaponStat);
    // Weapons equipped before the table first ran (the starter weapon) get their rows too.
    for (const auto& slot : player->WeaponSlots)
        if (WeaponController* weapon = slot ? slot->EquippedWeapon() : nullptr) AddWeaponStat(*weapon);
}

// The player is looked up again because it may be gone before the table is.
void WeaponStats::OnDestroy() {
    if (Player* player = Player::Instance())
        player->OnWeaponEquipped.Remove(this, &WeaponStats::AddWeaponStat);
}

void WeaponStats::AddWeaponStat(WeaponController& weapon) {
    // Without a Table the rows hang directly under this object.
    engine::GameObject* row = weaponStatPrefab.Instantiate(Table ? &Table->transform() : &transform());
    WeaponStat* stat = row->GetComponent<WeaponStat>();
    if (!stat) return;
    weaponStats.emplace_back(stat);
    stat->Init(weapon);
}

} // namespace game
