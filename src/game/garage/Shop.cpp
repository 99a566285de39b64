/*
 * Adds a fixed number of gems to the garage's balance when the rewarded video button reports a
 * reward, listening from Start until OnDestroy.
 */
#include "game/garage/Shop.h"

#include "game/garage/GarageMenuController.h"
#include "game/services/NimboRewardedVideoButton.h"

namespace game {

void Shop::Start() {
    if (shopGemsRewardedVideoButton) shopGemsRewardedVideoButton->OnRewardGranted.Add(this, &Shop::GrantGems);
}

void Shop::OnDestroy() {
    if (shopGemsRewardedVideoButton)
        shopGemsRewardedVideoButton->OnRewardGranted.Remove(this, &Shop::GrantGems);
}

void Shop::GrantGems() {
    if (GarageMenuController* garage = GarageMenuController::Instance())
        garage->SetGems(garage->Gems() + gemsRewardQuantity);
}

} // namespace game
