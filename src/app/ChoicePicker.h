#pragma once

namespace game {
class Lottery;
}

namespace app {

// How the autopilot chooses on a choice screen: the open card of the highest rarity that a finger
// can reach, the first such card on a tie. -1 when every card is locked or covered.
int PickCard(const game::Lottery& lottery);

// Claims the chosen card, or leaves a screen with nothing to offer; false when no screen is open.
bool ClaimOpenChoice();

} // namespace app
