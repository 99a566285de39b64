/*
 * Heals the player by healAmount, if one exists, before running the base activation.
 */
#include "game/pickups/HealObjective.h"

#include "game/player/Player.h"

namespace game {

void HealObjective::ActivateObjective() {
    if (Player* player = Player::Instance()) player->HealTotal(healAmount);
    Objective::ActivateObjective();
}

} // namespace game
