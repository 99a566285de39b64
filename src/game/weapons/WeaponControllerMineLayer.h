#pragma once

#include "engine/core/Component.h"

namespace game {

// A mine layer that lays nothing yet: both of its steps are empty, and no weapon pool offers it.
class WeaponControllerMineLayer : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};

} // namespace game
