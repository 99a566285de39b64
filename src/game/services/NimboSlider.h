#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace game {

// Beside a slider: its low-end icon shows at the minimum (a crossed-out speaker), its high-end
// icon anywhere above it.
class NimboSlider : public engine::Component {
public:
    engine::Event<float> OnMinValue;
    engine::Event<float> OnMaxValue;

    // Authored, both optional
    engine::Ref<engine::GameObject> minIcon;
    engine::Ref<engine::GameObject> maxIcon;

    engine::Slider* Slider() const { return slider.Get(); }

    void Awake() override;

private:
    void Slider_OnValueChanged(float value);

    engine::Ref<engine::Slider> slider;
};

} // namespace game
