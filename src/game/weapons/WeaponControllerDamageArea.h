#pragma once

#include "game/weapons/WeaponController.h"

namespace game {

// A weapon with no behaviour of its own: its area children switch on at their first run and stay
// on.
class WeaponControllerDamageArea : public WeaponController {};

} // namespace game
