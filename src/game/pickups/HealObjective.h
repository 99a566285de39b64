#pragma once

#include "game/pickups/Objective.h"

namespace game {

// The repair circle: restores the car's health, never beyond full.
class HealObjective : public Objective {
public:
    float healAmount = 20.0f;

protected:
    void ActivateObjective() override;
};

} // namespace game
