/*
 * Checks that steering keys drive the on-screen stick and release it again, and that with no key
 * pressed the keyboard leaves the stick alone. Key events are fed to the engine's input, and the
 * world is ticked so that the component can act on them.
 */
#include "app/KeyboardStick.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "game/player/InputController.h"
#include "platform/joystick/Joystick.h"

#include <gtest/gtest.h>

namespace {

engine::InputEvent KeyEvent(engine::InputEvent::Type type, engine::Key key) {
    engine::InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

} // namespace

TEST(KeyboardStick, SteeringKeysHoldTheStickAndLetGoWithIt) {
    engine::World world;
    engine::GameObject* ui = world.CreateGameObject("Input");
    auto* stick = ui->AddComponent<platform::Joystick>();
    ui->AddComponent<game::InputController>()->SetJoystick(stick);
    world.CreateGameObject("Keys")->AddComponent<app::KeyboardStick>();

    // One press is fed and no repeats, so the key must count as held over all 30 frames, 0.6 s in
    // total.
    engine::Input::Feed({KeyEvent(engine::InputEvent::Type::KeyDown, engine::Key::D)});
    for (int frame = 0; frame < 30; ++frame)
        world.Tick(0.02f);
    EXPECT_TRUE(stick->IsHeld());
    // The bound of 0.9 does not demand full deflection, while y must stay at zero.
    EXPECT_GT(stick->Direction().x, 0.9f);
    EXPECT_NEAR(stick->Direction().y, 0.0f, 1e-6f);

    engine::Input::Feed({KeyEvent(engine::InputEvent::Type::KeyUp, engine::Key::D)});
    for (int frame = 0; frame < 30; ++frame)
        world.Tick(0.02f);
    // Both are checked, since a stick can be centred and still be held.
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), engine::Vector2::zero());
}

TEST(KeyboardStick, LeavesAStickHeldByAFingerAlone) {
    engine::World world;
    engine::GameObject* ui = world.CreateGameObject("Input");
    auto* stick = ui->AddComponent<platform::Joystick>();
    ui->AddComponent<game::InputController>()->SetJoystick(stick);
    world.CreateGameObject("Keys")->AddComponent<app::KeyboardStick>();
    // No key event is fed in this test, so a keyboard that wrote its own zero direction each frame
    // would wipe this one out within the 10 ticks.
    stick->SetDirection({0.0f, 1.0f}); // someone else holds it
    for (int frame = 0; frame < 10; ++frame)
        world.Tick(0.02f);
    EXPECT_EQ(stick->Direction(), engine::Vector2(0.0f, 1.0f));
}
