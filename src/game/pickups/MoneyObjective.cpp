/*
 * Credits moneyAmount to the current run, if there is one, before the base activation.
 */
#include "game/pickups/MoneyObjective.h"

#include "game/core/GameController.h"

namespace game {

void MoneyObjective::ActivateObjective() {
    if (GameController* run = GameController::Instance()) run->AddMoney(moneyAmount);
    Objective::ActivateObjective();
}

} // namespace game
