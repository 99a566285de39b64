#pragma once

#include "engine/core/Template.h"
#include "game/pickups/Collectable.h"

namespace game {

// A mini-boss's drop: it waits on the ground until the car touches it, then flies in, pays its
// money and opens the weapon choice. With every weapon slot full it is cashed in at once.
class WeaponChest : public Collectable {
public:
    static constexpr const char* NewWeaponText = "NEW WEAPON!";

    // Authored.
    int moneyReward = 1000;
    engine::Template directionArrow; // optional

    void Collect() override;
    void CollectWeaponChest(bool openLottery);

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

} // namespace game
