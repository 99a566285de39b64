/*
 * Keeps one press per pointer from Down to Up and sends its events to the handler found at Down.
 * The handler is held in a Ref and checked again between callbacks, because one of them may
 * destroy it.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"

namespace engine {

PointerHandler* PointerRouter::HandlerAt(Vector2 position) const {
    GameObject* hit = ui_.Raycast(position);
    PointerHandler* handler = hit ? ui_.HandlerFor(*hit) : nullptr;
    return handler && handler->AcceptsPointer() ? handler : nullptr;
}

PointerEvent PointerRouter::EventOf(int pointerId, const Press& press, Vector2 position) {
    return {pointerId, position, press.pressPosition, position - press.lastPosition};
}

void PointerRouter::Down(int pointerId, Vector2 position) {
    // A second down without an up first ends the old press where it was last seen.
    if (auto it = presses_.find(pointerId); it != presses_.end()) Up(pointerId, it->second.lastPosition);
    PointerHandler* handler = HandlerAt(position);
    if (InputField* focused = ui_.Focused(); focused && handler != focused) focused->EndEdit();
    // Stored even with a null handler, so IsPressed is true for a swallowed press.
    Press& press = presses_[pointerId] = Press{handler, position, position};
    if (handler) handler->OnPointerDown(EventOf(pointerId, press, position));
}

void PointerRouter::Move(int pointerId, Vector2 position) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    Press& press = it->second;
    if (PointerHandler* handler = press.handler.Get(); handler && !(position == press.lastPosition)) {
        PointerEvent e = EventOf(pointerId, press, position);
        if (!press.dragging) handler->OnBeginDrag(e);
        press.dragging = true;
        if (press.handler) handler->OnDrag(e);
    }
    press.lastPosition = position;
}

void PointerRouter::Up(int pointerId, Vector2 position) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    // Copied and erased before the callbacks, so a handler that calls back into the router finds
    // this press already over.
    Press press = it->second;
    presses_.erase(it);
    PointerHandler* handler = press.handler.Get();
    if (!handler) return;
    PointerEvent e = EventOf(pointerId, press, position);
    handler->OnPointerUp(e);
    if (press.dragging && press.handler) handler->OnEndDrag(e);
    // A drag does not rule out a click, as long as it ends over the same handler.
    if (press.handler && HandlerAt(position) == handler) handler->OnPointerClick(e);
}

} // namespace engine
