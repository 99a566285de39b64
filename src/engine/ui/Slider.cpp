/*
 * Keeps a slider's value within its range and mirrors it in the anchors of the fill and handle
 * rects. Changes of value end in SetValueWithoutNotify, which constrains and shows them; SetValue
 * adds the event, and touches arrive there as a fraction of the slider's width on screen.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Slider::SetMinValue(float v) {
    minValue_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // Compared after constraining, so pushing past an end where the value already sits raises no
    // event.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrained(v);
    ShowValue();
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, t));
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect_ = fill;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handleRect_ = handle;
    ShowValue();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

float Slider::Constrained(float v) const {
    // Ordering the ends lets a range run backwards: from 10 to 0 still clamps to 0..10.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    std::optional<UINode> node = world().System<UISystem>().Resolve(*gameObject());
    if (!node) return;
    Rect r = node->ScreenRect();
    if (r.w <= 0.0f) return;
    SetNormalizedValue((screenPoint.x - r.x) / r.w);
}

void Slider::ShowValue() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    // Equal x anchors pin the handle to one point instead of stretching it.
    if (RectTransform* handle = handleRect_.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

} // namespace engine
