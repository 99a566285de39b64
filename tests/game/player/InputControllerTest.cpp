/*
 * Checks how the input controller chooses between the engine's axes and a joystick, and how it
 * counts and reports touches. Each test gets a fixture with tracking, level data and one
 * controller; AddJoystick connects a stick whose direction the test then sets, and Reports counts
 * the analytics events that follow. Values written to the controller don't become input: a zero
 * lets go of the joystick, and the other writes tried here change nothing.
 */
#include "game/player/InputController.h"

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "game/core/LevelDataHolder.h"
#include "game/services/AnalyticsFixture.h"
#include "game/services/NimboEventManager.h"
#include "platform/joystick/Joystick.h"

#include <algorithm>

using engine::Vector2;
using game::InputController;

namespace {

class InputControllerTest : public AnalyticsFixture {
protected:
    InputControllerTest() {
        Create<Nimbo::NimboEventManager>("Tracking");
        Create<game::LevelDataHolder>("LevelData");
        input = Create<InputController>("Input");
    }

    platform::Joystick* AddJoystick() {
        auto* stick = Create<platform::Joystick>("Joystick");
        input->SetJoystick(stick);
        return stick;
    }

    // Compares the end of the event name. The colon keeps out longer names with the same ending:
    // for Touched, x:Touched counts and x:FirstTouched doesn't.
    long Reports(const std::string& name) const {
        return std::count_if(game.designEvents.begin(), game.designEvents.end(),
                             [&](const auto& design) { return design.event.ends_with(":" + name); });
    }

    InputController* input = nullptr;
};

engine::InputEvent StickAxis(int axis, float value) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::ControllerAxis;
    e.axis = axis;
    e.value = value;
    return e;
}

} // namespace

TEST_F(InputControllerTest, WithoutJoystickReadsTheEngineAxesAndIgnoresWrites) {
    engine::Input::Feed({StickAxis(0, 0.6f), StickAxis(1, -0.4f)});
    // Read back through GetAxis instead of expecting 0.6 and -0.4, so the test doesn't depend on
    // how the engine shapes raw values.
    const Vector2 axes{engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    ASSERT_GT(axes.x, 0.0f);
    ASSERT_LT(axes.y, 0.0f);
    EXPECT_EQ(input->AxisInput(), axes);
    input->SetAxisInput({0.0f, 0.0f});
    EXPECT_EQ(input->AxisInput(), axes);
    // Input is reached through static calls and not through the fixture's world, so the axes go
    // back to zero before another test reads them.
    engine::Input::Feed({StickAxis(0, 0.0f), StickAxis(1, 0.0f)});
}

TEST_F(InputControllerTest, OnlyWritingZeroLetsGoOfTheJoystick) {
    platform::Joystick* stick = AddJoystick();
    stick->SetDirection({0.3f, 0.4f});
    EXPECT_EQ(input->AxisInput(), Vector2(0.3f, 0.4f));
    input->SetAxisInput({0.3f, 0.0f});
    EXPECT_EQ(input->AxisInput(), Vector2(0.3f, 0.4f));
    EXPECT_TRUE(stick->IsHeld());
    input->SetAxisInput({0.0f, 0.0f});
    EXPECT_EQ(input->AxisInput(), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(InputControllerTest, FirstTouchIsReportedOncePerLevelScene) {
    platform::Joystick* stick = AddJoystick();
    for (int touch = 0; touch < 3; ++touch) {
        stick->SetDirection({0.0f, 1.0f});
        stick->SetDirection({0.0f, 0.0f});
    }
    EXPECT_EQ(input->RegisteredInputCount(), 3);
    EXPECT_EQ(Reports(InputController::JoystickFirstTimeTouchedEvent), 1);

    // A reloaded level brings a fresh controller, which reports its own first touch.
    engine::Destroy(input->gameObject());
    // The old controller has to be gone before the new one is made, since a second one beside it
    // would remove itself.
    world.Tick(0.02f);
    input = Create<InputController>("Input");
    input->SetJoystick(stick);
    stick->SetDirection({1.0f, 0.0f});
    EXPECT_EQ(Reports(InputController::JoystickFirstTimeTouchedEvent), 2);
}

TEST_F(InputControllerTest, SecondControllerRemovesItselfAndAListenerStopsWhenDisabled) {
    platform::Joystick* stick = AddJoystick();
    engine::Ref<InputController> second = Create<InputController>("Input2");
    world.Tick(0.02f);
    EXPECT_EQ(InputController::Instance(), input);
    EXPECT_FALSE(second);
    input->SetEnabled(false);
    stick->SetDirection({1.0f, 0.0f});
    EXPECT_EQ(input->RegisteredInputCount(), 0);
}
