#pragma once

#include "engine/core/Component.h"

namespace app {

// Lets the keyboard or a game-pad drive on a desktop: while a steering key or the stick is held it
// holds the on-screen joystick in that direction, the way a thumb would, and lets go with it.
class KeyboardStick : public engine::Component {
public:
    void Update() override;

private:
    bool holding = false;
};

} // namespace app
