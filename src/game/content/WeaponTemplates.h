#pragma once

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

struct Weapon;
struct WeaponLook;

// The weapon behaviour a record mounts on the car: the controller of its class with its settings,
// the turret's shapes lying on the ground plane, the muzzle with its flash and the projectile
// (and impact, split and blast) templates it fires, its damage area or its flames. The look and the
// record must outlive the template.
engine::Template WeaponModelTemplate(const WeaponLook& look, const Weapon& record);

// The HUD tile of one weapon slot, placed in a row by its order among the tiles.
engine::Template CooldownDisplayTemplate();

// One row of the weapon table, placed in a column by its order among the rows.
engine::Template WeaponStatRowTemplate();

// The weapon table's column headings over the rows' columns, a row's size, under parent.
engine::GameObject* BuildWeaponStatHeadings(engine::Transform& parent);

} // namespace game
