#include "app/KeyboardStick.h"

#include "engine/input/Input.h"
#include "game/player/InputController.h"
#include "platform/joystick/Joystick.h"

namespace app {

void KeyboardStick::Update() {
    game::InputController* input = game::InputController::Instance();
    platform::Joystick* stick = input ? input->Joystick() : nullptr;
    if (!stick) return;
    engine::Vector2 axes{engine::Input::GetAxis(game::InputController::HorizontalAxis),
                         engine::Input::GetAxis(game::InputController::VerticalAxis)};
    bool pressed = axes.sqrMagnitude() > 1e-6f;
    // A finger on the stick keeps it; the keys only take over an idle one.
    if (!pressed && !holding) return;
    if (!holding && stick->IsHeld()) return;
    stick->SetDirection(pressed ? engine::Vector2::ClampMagnitude(axes, 1.0f) : engine::Vector2::zero());
    holding = pressed;
}

} // namespace app
