/*
 * Pays out a chest by one of two routes, both ending in CollectWeaponChest. If the player has no
 * empty slot when the chest awakes, it pays at once and skips the lottery. Otherwise it spawns an
 * arrow aimed at itself, waits for the player's touch to set moveable, and pays with the lottery
 * when Collect runs.
 */
#include "game/pickups/WeaponChest.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/lottery/WeaponLottery.h"
#include "game/player/DirectionArrow.h"
#include "game/player/Player.h"
#include "game/weapons/DamageNumberProvider.h"
#include "game/weapons/WeaponSlot.h"
#include "platform/damagenumbers/DamageNumbers.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

bool HasEmptyWeaponSlot(const Player& player) {
    // Unassigned slot references do not count as empty, and a player with no slots at all counts
    // as full.
    return std::any_of(player.WeaponSlots.begin(), player.WeaponSlots.end(),
                       [](const engine::Ref<WeaponSlot>& slot) { return slot && !slot->EquippedWeapon(); });
}

} // namespace

void WeaponChest::Awake() {
    Collectable::Awake();
    const Player* player = Player::Instance();
    if (player && !HasEmptyWeaponSlot(*player)) {
        CollectWeaponChest(false);
        // Leaves before the arrow is made, since the chest it would point at is already being
        // destroyed.
        return;
    }
    if (!directionArrow) return;
    if (auto* arrow = directionArrow.Instantiate()->GetComponent<DirectionArrow>())
        arrow->SetTarget(&transform());
}

void WeaponChest::OnTriggerEnter2D(engine::Collider2D& other) {
    // moveable doubles as a latch: later contacts neither restart the flight nor replay the sound.
    if (!other.gameObject()->CompareTag(GameTags::Player) || moveable) return;
    moveable = true;
    if (audioSource) audioSource->Play();
}

void WeaponChest::Collect() {
    if (collected) return;
    // Set before the event, so a listener that calls Collect again cannot cause a second payout.
    collected = true;
    Collected.Invoke();
    CollectWeaponChest(true);
}

void WeaponChest::CollectWeaponChest(bool openLottery) {
    GameController* controller = GameController::Instance();
    if (controller) controller->AddMoney(moneyReward);
    if (openLottery && controller && controller->WeaponLottery()) controller->WeaponLottery()->Open();
    const Player* player = Player::Instance();
    engine::Transform* centre = player ? player->Center() : nullptr;
    if (auto* provider = DamageNumberProvider::Instance(); provider && centre)
        provider->Numbers().Spawn(provider->WeaponChestDamageNumberPrefab(), centre->position(),
                                  std::string(NewWeaponText), *centre);
    engine::Destroy(gameObject());
}

} // namespace game
