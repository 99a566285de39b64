#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vector2.h"

namespace platform {
class Joystick;
}

namespace game {

// The one place driving asks for the wanted direction: the on-screen stick when there is one,
// else the keyboard or game-pad axes. Reports the first touch of the stick in each run.
class InputController : public engine::Component, public engine::Singleton<InputController> {
public:
    static constexpr const char* JoystickFirstTimeTouchedEvent = "JoystickFirstTimeTouched";
    static constexpr const char* HorizontalAxis = "Horizontal";
    static constexpr const char* VerticalAxis = "Vertical";

    engine::Vector2 AxisInput() const;
    // Only zero means something: it lets go of the stick.
    void SetAxisInput(engine::Vector2 value);

    platform::Joystick* Joystick() const { return joystick.Get(); }
    void SetJoystick(platform::Joystick* stick);
    int RegisteredInputCount() const { return registeredInputCount; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnJoystickInput();
    void Listen(bool on);

    engine::Ref<platform::Joystick> joystick;
    int registeredInputCount = 0;
};

} // namespace game
