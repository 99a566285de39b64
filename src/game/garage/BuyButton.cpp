/*
 * Keeps a price button's pressable state and price colour in step with the garage's money.
 * CheckPrice does the comparison, and runs when a price is set, when the component is enabled and
 * when the garage announces new money.
 */
#include "game/garage/BuyButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/garage/GarageMenuController.h"

#include <string>

namespace game {

void BuyButton::SetPrice(int value) {
    price = value;
    if (priceDisplay) priceDisplay->text = std::to_string(price);
    if (GarageMenuController* garage = GarageMenuController::Instance()) CheckPrice(garage->Money());
}

// Equal money is enough.
void BuyButton::CheckPrice(int money) {
    const bool affordable = money >= price;
    if (uiButton) uiButton->interactable = affordable;
    if (priceDisplay) priceDisplay->color = affordable ? enabledColor : disabledColor;
}

void BuyButton::OnEnable() {
    GarageMenuController* garage = GarageMenuController::Instance();
    if (!garage) return;
    garage->OnMoneyChanged.Add(this, &BuyButton::CheckPrice);
    // Money may have changed while the button was disabled and not listening, so it is compared at
    // once.
    CheckPrice(garage->Money());
}

void BuyButton::OnDisable() {
    if (GarageMenuController* garage = GarageMenuController::Instance())
        garage->OnMoneyChanged.Remove(this, &BuyButton::CheckPrice);
}

} // namespace game
