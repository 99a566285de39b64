#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Asked for by every tinted graphic each frame: the groups come from each object's kept search.
    bool locked = false;
    for (const Transform* t = &transform(); t && !locked; t = t->parent())
        t->gameObject()->ForEachComponent<CanvasGroup>(
            [&locked](const CanvasGroup* g) { locked = locked || !g->interactable; });
    return !locked;
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return colors.disabledColor;
    return pressedBy_ != noPointer ? colors.pressedColor : colors.normalColor;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The back link is cleared only while it still points here, so a graphic since claimed by
    // another selectable keeps that one.
    if (Graphic* old = targetGraphic_.Get(); old && old->tintSource_ == this) old->tintSource_ = nullptr;
    targetGraphic_ = graphic;
    if (graphic) graphic->tintSource_ = this;
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    pressedBy_ = e.pointerId;
}

void Selectable::OnPointerUp(const PointerEvent& e) {
    // Lifting any finger other than the recorded one leaves the press standing.
    if (pressedBy_ == e.pointerId) pressedBy_ = noPointer;
}

// Without a target graphic of its own choosing, a selectable tints the graphic beside it.
void Selectable::Awake() {
    if (!targetGraphic_) SetTargetGraphic(GetComponent<Graphic>());
}

} // namespace engine
