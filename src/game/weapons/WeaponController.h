#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

struct Weapon;
class WeaponSlot;

// Base of every weapon behaviour mounted on the car. The equip step tells it its record and its
// mount before it first runs.
class WeaponController : public engine::Component {
public:
    const Weapon* WeaponData = nullptr;
    engine::Ref<game::WeaponSlot> WeaponSlot;
};

} // namespace game
