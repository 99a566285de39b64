/*
 * Translates a slider's value into two events and a pair of icons, split at the minimum.
 */
#include "game/services/NimboSlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace game {

void NimboSlider::Awake() {
    slider = GetComponent<engine::Slider>();
    if (!slider) return;
    slider->onValueChanged.Add(this, &NimboSlider::Slider_OnValueChanged);
    // Called once by hand so that the icons match the starting value before anything moves.
    Slider_OnValueChanged(slider->value());
}

void NimboSlider::Slider_OnValueChanged(float value) {
    const bool atMinimum = value == slider->minValue();
    // OnMaxValue is raised for every value other than the minimum, not just at the top.
    if (atMinimum)
        OnMinValue.Invoke(value);
    else
        OnMaxValue.Invoke(value);
    if (!minIcon) return;
    minIcon->SetActive(atMinimum);
    if (maxIcon) maxIcon->SetActive(!atMinimum);
}

} // namespace game
