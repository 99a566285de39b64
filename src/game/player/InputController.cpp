/*
 * Answers with the stick's direction when a stick is set and with the input axes otherwise, and
 * counts stick events to report the first. The subscription exists only while the component is
 * enabled, and SetJoystick carries it over to a new stick.
 */
#include "game/player/InputController.h"

#include "engine/input/Input.h"
#include "game/services/NimboEventManager.h"
#include "platform/joystick/Joystick.h"

namespace game {

void InputController::Awake() {
    Claim(this, Duplicate::RemoveComponent);
}

void InputController::OnDestroy() {
    Release(this);
}

void InputController::OnEnable() {
    Listen(true);
}

void InputController::OnDisable() {
    Listen(false);
}

void InputController::SetJoystick(platform::Joystick* stick) {
    bool listening = isActiveAndEnabled();
    // Listen acts on the current stick, so the old one must be dropped before the swap. A disabled
    // component skips both calls and subscribes in OnEnable.
    if (listening) Listen(false);
    joystick = stick;
    if (listening) Listen(true);
}

void InputController::Listen(bool on) {
    platform::Joystick* stick = joystick.Get();
    if (!stick) return;
    if (on)
        stick->OnInput.Add(this, &InputController::OnJoystickInput);
    else
        stick->OnInput.Remove(this, &InputController::OnJoystickInput);
}

engine::Vector2 InputController::AxisInput() const {
    if (platform::Joystick* stick = joystick.Get()) return stick->Direction();
    return {engine::Input::GetAxis(HorizontalAxis), engine::Input::GetAxis(VerticalAxis)};
}

void InputController::SetAxisInput(engine::Vector2 value) {
    platform::Joystick* stick = joystick.Get();
    // Compares the squared length, so anything shorter than about 0.00001 counts as zero.
    if (stick && value.sqrMagnitude() < 9.9999994e-11f) stick->Reset();
}

void InputController::OnJoystickInput() {
    if (registeredInputCount == 0) {
        if (auto* events = Nimbo::NimboEventManager::Instance())
            events->TrackInGameEvent(JoystickFirstTimeTouchedEvent);
    }
    // Counted even when no event manager exists, in which case the first touch goes unreported.
    ++registeredInputCount;
}

} // namespace game
