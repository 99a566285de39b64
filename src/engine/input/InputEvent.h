#pragma once

#include "engine/math/Vector2.h"

#include <string>

namespace engine {

enum class Key { Unknown, W, A, S, D, Up, Down, Left, Right, Escape, F11, Return, Backspace, Space, Tab };

// What the window back-end hands to the input system each frame, free of any SDL type.
// Pointer positions are window pixels, origin at the top left, y down.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerUp,
        PointerMove,
        TextInput,
        ControllerAxis, // axis 0 = left stick x, 1 = left stick y (up positive), value -1..1
        ControllerRemoved,
        WindowResized, // position = new size in pixels
        FocusLost,     // the player switched to another window
        FocusGained,
        Quit,
    };
    Type type = Type::Quit;
    Key key = Key::Unknown;
    int pointerId = 0; // 0 = mouse, touches from 1
    Vector2 position;
    std::string text;
    int axis = 0;
    float value = 0.0f;
};

} // namespace engine
