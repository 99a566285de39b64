#pragma once

#include "game/pickups/Objective.h"

namespace game {

// The money circle: adds money to the run.
class MoneyObjective : public Objective {
public:
    int moneyAmount = 100;

protected:
    void ActivateObjective() override;
};

} // namespace game
