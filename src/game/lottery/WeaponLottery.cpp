/*
 * Deals weapons onto the cards and mounts the one claimed, with three lists working in turn.
 * baseWeaponPool is only ever shrunk here, ResetList copies it without the mounted weapons into
 * currentWeaponPool, and each card dealt moves one weapon from there to rolledWeapons. A claim
 * reads rolledWeapons by card index, so ResetList has to run before the first card is dealt, and
 * cards must be dealt in order from 0.
 */
#include "game/lottery/WeaponLottery.h"

#include "engine/core/Random.h"
#include "game/lottery/LotteryItemDisplay.h"
#include "game/player/Player.h"
#include "game/services/NimboEventManager.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponSlot.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Whether the car has a slot of the type, and with free = true, an empty one.
bool HasSlot(WeaponSlotType type, bool free) {
    // Without a player no type has a slot, so the erase_if calls built on this empty the pool.
    const Player* player = Player::Instance();
    if (!player) return false;
    return std::any_of(player->WeaponSlots.begin(), player->WeaponSlots.end(),
                       [&](const engine::Ref<WeaponSlot>& slot) {
                           return slot && slot->SlotType() == type && (!free || !slot->EquippedWeapon());
                       });
}

bool IsMounted(const Weapon& weapon) {
    const Player* player = Player::Instance();
    if (!player) return false;
    return std::any_of(
        player->WeaponSlots.begin(), player->WeaponSlots.end(), [&](const engine::Ref<WeaponSlot>& slot) {
            const WeaponController* mounted = slot ? slot->EquippedWeapon() : nullptr;
            // Equality goes by display name, so two weapons sharing one count as the same.
            return mounted && mounted->WeaponData && mounted->WeaponData->DisplayName == weapon.DisplayName;
        });
}

void Track(const char* event, const char* parameter, int value) {
    if (auto* events = Nimbo::NimboEventManager::Instance())
        events->TrackInGameEvent(event, parameter, std::to_string(value));
}

} // namespace

// A weapon the car has no mount for is never offered.
void WeaponLottery::Start() {
    Lottery::Start();
    std::erase_if(baseWeaponPool, [](const Weapon* w) { return !HasSlot(w->SlotType, false); });
}

// Slots never empty again within a level, so a weapon without a free mount leaves for good.
void WeaponLottery::Open() {
    // Pruned before the base class opens, so a ResetList from then on copies only weapons with a
    // free mount.
    std::erase_if(baseWeaponPool, [](const Weapon* w) { return !HasSlot(w->SlotType, true); });
    Lottery::Open();
    Track(OpenedEvent, CountParameter, ++openLotteryCount);
}

void WeaponLottery::ResetList() {
    currentWeaponPool = baseWeaponPool;
    std::erase_if(currentWeaponPool, [](const Weapon* w) { return IsMounted(*w); });
    rolledWeapons.clear();
}

void WeaponLottery::InitItemDisplays(int index) {
    LotteryItemDisplay* card = lotteryItemDisplays.at(static_cast<std::size_t>(index)).Get();
    if (!card) return;
    // An empty pool locks the card, so with two weapons left for three cards the third shows as
    // locked.
    card->SetIsEnabled(!currentWeaponPool.empty());
    if (!card->IsEnabled()) return;
    const auto drawn =
        currentWeaponPool.begin() + engine::Random::Range(0, static_cast<int>(currentWeaponPool.size()));
    // Refers to the weapon itself, not to the pool's pointer, so it stays valid after the erase
    // below.
    const Weapon& weapon = **drawn;
    rolledWeapons.push_back(&weapon);
    currentWeaponPool.erase(drawn);
    card->ShowWeapon(weapon);
    card->SetButtonClick([this, index] { Claim(index); });
    card->Open();
}

void WeaponLottery::Claim(int selectedIndex) {
    // Locked cards add nothing to rolledWeapons, so an index past the dealt ones is ignored.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(rolledWeapons.size())) return;
    const Weapon& weapon = *rolledWeapons[static_cast<std::size_t>(selectedIndex)];
    CheckFreeWeaponSlots(weapon);
    Track(ClaimedEvent, WeaponIdParameter, weapon.Id);
    if (Player* player = Player::Instance()) player->EquipWeapon(weapon);
    for (int i = 0; i < static_cast<int>(lotteryItemDisplays.size()); ++i) {
        LotteryItemDisplay* card = lotteryItemDisplays[static_cast<std::size_t>(i)].Get();
        if (!card) continue;
        if (i == selectedIndex)
            card->Claim(false);
        else
            card->Close();
    }
    Close();
}

void WeaponLottery::CheckFreeWeaponSlots(const Weapon& w) {
    if (HasSlot(w.SlotType, true)) return;
    std::erase_if(baseWeaponPool, [&w](const Weapon* other) { return other->SlotType == w.SlotType; });
}

} // namespace game
