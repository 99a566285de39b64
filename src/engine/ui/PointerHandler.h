#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// One pointer (the mouse or a finger) as a widget sees it; positions in window pixels, y down.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta; // since the previous event of this pointer
};

// Receives pointer events. The UI finds the handler of a touched object by walking up from the
// object hit to its canvas; the first enabled handler there gets the whole press.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // False swallows the press with no events at all (a button that is not interactable).
    virtual bool AcceptsPointer() const { return true; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the same handler it went down on.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

} // namespace engine
