/*
 * Answers an open choice screen by pressing a button on it. ClaimOpenChoice gets the two lotteries
 * from the game controller and tries the level-up one first; Claim lets PickCard choose among the
 * cards that can be pressed, and falls back to the continue button when it finds none.
 */
#include "app/ChoicePicker.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameController.h"
#include "game/lottery/LevelUpLottery.h"
#include "game/lottery/LotteryItemDisplay.h"
#include "game/lottery/WeaponLottery.h"

namespace app {

namespace {

// A card under a panel (a lesson lifts only the first card above its blocker) is out of a
// finger's reach.
bool Reachable(const game::LotteryItemDisplay& card) {
    const engine::GameObject& target = card.button ? *card.button->gameObject() : *card.gameObject();
    return !card.world().System<engine::UISystem>().CoverOf(target);
}

} // namespace

int PickCard(const game::Lottery& lottery) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(lottery.lotteryItemDisplays.size()); ++i) {
        const game::LotteryItemDisplay* card = lottery.lotteryItemDisplays[static_cast<std::size_t>(i)].Get();
        if (!card || !card->IsEnabled() || !Reachable(*card)) continue;
        const game::LotteryItemDisplay* chosen =
            best < 0 ? nullptr : lottery.lotteryItemDisplays[static_cast<std::size_t>(best)].Get();
        // Strictly greater keeps the earlier card on a tie: rarities 1, 3, 3 give index 1.
        if (!chosen || card->Rarity() > chosen->Rarity()) best = i;
    }
    return best;
}

namespace {

bool Claim(game::Lottery* lottery) {
    if (!lottery || !lottery->IsOpen()) return false;
    const int pick = PickCard(*lottery);
    if (pick >= 0) {
        const auto& card = lottery->lotteryItemDisplays[static_cast<std::size_t>(pick)];
        if (card->button) card->button->Press();
    } else if (lottery->continueButton && lottery->continueButton->activeSelf()) {
        if (auto* button = lottery->continueButton->GetComponent<engine::Button>()) button->Press();
    }
    // True means the screen was open, even if no button could be pressed. ClaimOpenChoice then
    // leaves the weapon lottery alone, and the autopilot waits its full delay before the next try.
    return true;
}

} // namespace

bool ClaimOpenChoice() {
    const game::GameController* controller = game::GameController::Instance();
    if (!controller) return false;
    return Claim(controller->LevelUpLottery()) || Claim(controller->WeaponLottery());
}

} // namespace app
