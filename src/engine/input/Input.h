#pragma once

#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"

#include <string_view>
#include <vector>

namespace engine {

// The current world's input, as game code asks for it (see InputSystem for the rules).
class Input {
public:
    // The program loop hands over each frame's window events here, before World::Tick.
    static void Feed(const std::vector<InputEvent>& events);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool IsPointerDown(int pointerId = 0);
    static Vector2 PointerPosition(int pointerId = 0);
    // Raised when Escape goes down.
    static Event<>& Back();
};

} // namespace engine
