/*
 * Places a rect from anchors given as fractions of the parent, with sizeDelta added to the
 * anchored size.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

UIRect RectTransform::Layout(const UIRect& parent) const {
    UIRect anchors{parent.PointAt(anchorMin), parent.PointAt(anchorMax)};
    Vector2 size = anchors.size() + sizeDelta;
    Vector2 pivotPoint = anchors.PointAt(pivot) + anchoredPosition;
    Vector2 min = pivotPoint - Vector2::Scale(size, pivot);
    return {min, min + size};
}

// Stretch(34, 0, 0, 0) in a 160 wide parent gives width 126 and an offset of 17, so Layout puts
// the left edge at 80 + 17 - 63 = 34.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors(Vector2::zero(), Vector2::one());
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

} // namespace engine
