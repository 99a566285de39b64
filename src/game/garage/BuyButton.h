#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

// A price button that can be pressed only while the garage's money covers the price.
class BuyButton : public engine::Component {
public:
    // Authored
    engine::Ref<engine::Button> uiButton;
    engine::Ref<engine::Text> priceDisplay;
    engine::Color enabledColor = engine::Color::white();
    engine::Color disabledColor{1.0f, 0.35f, 0.3f, 1.0f};

    int Price() const { return price; }
    void SetPrice(int value);
    engine::Button* UIButton() const { return uiButton.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckPrice(int money);

    int price = 0;
};

} // namespace game
