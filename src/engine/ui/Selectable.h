#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

namespace engine {

class Graphic;

// Tints of a selectable's target graphic by state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the widgets a player operates. Touches find it through its graphics (the image of a
// button, the parts of a slider), not through its own rect. One that is not interactable still
// catches those touches (its press is swallowed) and shows the disabled tint.
class Selectable : public Widget, public PointerHandler {
public:
    Selectable() { raycastTarget = false; }

    bool interactable = true;
    ColorBlock colors;

    // Interactable, enabled and not locked by a canvas group above it.
    bool IsInteractable() const;
    Color CurrentTint() const;

    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    // What a tap does, for presses injected by path; false when this widget has no tap action.
    virtual bool Press() { return false; }

    bool AcceptsPointer() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    void Awake() override;
    void OnDisable() override { pressedBy_ = noPointer; }

private:
    static constexpr int noPointer = -1;
    Ref<Graphic> targetGraphic_;
    int pressedBy_ = noPointer;
};

} // namespace engine
