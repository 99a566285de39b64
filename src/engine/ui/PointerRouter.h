#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"

#include <map>

namespace engine {

class UISystem;

// Turns raw pointer downs, moves and ups into widget events, one press per pointer: the handler
// under the pointer when it goes down gets down, drags and up, and a click when the pointer comes
// up over it again. A press that lands on a widget without a willing handler (a panel, a button
// that is not interactable) is swallowed: nothing below it hears of it.
class PointerRouter {
public:
    explicit PointerRouter(UISystem& ui) : ui_(ui) {}

    void Down(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Up(int pointerId, Vector2 position);
    bool IsPressed(int pointerId) const { return presses_.count(pointerId) > 0; }

private:
    struct Press {
        Ref<PointerHandler> handler; // null when swallowed
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging = false;
    };

    PointerHandler* HandlerAt(Vector2 position) const;
    static PointerEvent EventOf(int pointerId, const Press& press, Vector2 position);

    UISystem& ui_;
    std::map<int, Press> presses_;
};

} // namespace engine
