/*
 * Drives an on-screen joystick with fed pointer events and checks the direction it reports.
 * Pointer positions are in window pixels with y down, while directions have y up and a length of
 * at most one. A finger going down starts a hold, its moves steer relative to that point, and
 * lifting it or calling Reset() returns the stick to the centre. SetDirection() takes the same
 * path from code, without showing the stick. The fixture counts OnInput calls to tell a new touch
 * from a continued one.
 */
#include "platform/joystick/Joystick.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;
using platform::Joystick;

namespace {

InputEvent Pointer(InputEvent::Type type, Vector2 at, int id = 1) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.pointerId = id;
    return e;
}
void Down(Vector2 at, int id = 1) {
    Input::Feed({Pointer(InputEvent::Type::PointerDown, at, id)});
}
void Move(Vector2 at, int id = 1) {
    Input::Feed({Pointer(InputEvent::Type::PointerMove, at, id)});
}
void Up(Vector2 at, int id = 1) {
    Input::Feed({Pointer(InputEvent::Type::PointerUp, at, id)});
}

// A 1280x720 window: the stick listens on the lower half; its background radius is 70 pixels.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = DefaultControls::CreateCanvas("Controls");
        joystick = Joystick::Create("Joystick", &canvas->transform());
        joystick->OnInput.Add([this] { ++touches; });
    }
    // Dereferences the lookup unchecked, so the background has to stay at this path in the UI
    // tree, even while hidden.
    bool StickShown() const { return UI::Describe("Controls/Joystick/Background")->visible; }

    World world;
    Joystick* joystick = nullptr;
    int touches = 0;
    // In the lower half of the window, 120 pixels above its bottom edge.
    const Vector2 start{300, 600};
};

} // namespace

// Direction is the drag divided by 70, with y flipped. (-21, -28) gives (-0.3, 0.4). (-100, 100)
// is about 141 pixels long, beyond the radius, so it is scaled to length one and keeps its angle:
// (-0.7071, -0.7071).
TEST_F(JoystickTest, DirectionIsTheDragOverTheRadiusClampedToOne) {
    struct Case {
        Vector2 drag; // pixels from where the finger went down, y down
        Vector2 direction;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{35, 0}, {0.5f, 0}},
        {{0, -35}, {0, 0.5f}},
        {{0, 70}, {0, -1}},
        {{700, 0}, {1, 0}},
        {{-100, 100}, {-0.70711f, -0.70711f}},
        {{-21, -28}, {-0.3f, 0.4f}},
    };
    // One press serves all cases: each move is measured from this point, not from the previous
    // move.
    Down(start);
    for (const Case& c : cases) {
        Move(start + c.drag);
        EXPECT_NEAR(joystick->Horizontal(), c.direction.x, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(joystick->Vertical(), c.direction.y, 1e-4f) << c.drag.x << "," << c.drag.y;
    }
    // Full tilt keeps the handle one radius out.
    Move(start + Vector2{0, -500});
    auto* handle = UI::Find<RectTransform>("Controls/Joystick/Background/Handle");
    EXPECT_NEAR(handle->anchoredPosition.y, 70.0f, 1e-3f);
}

TEST_F(JoystickTest, TheStickAppearsWhereTheFingerGoesDownAndGoesAwayOnLift) {
    EXPECT_FALSE(StickShown());
    Down(start);
    EXPECT_TRUE(StickShown());
    auto* background = UI::Find<RectTransform>("Controls/Joystick/Background");
    EXPECT_EQ(background->anchoredPosition, (Vector2{300, 120})); // from the bottom left of the area
    // Tilts the stick first, so the zero direction after the lift shows a real return to centre.
    Move(start + Vector2{20, 0});
    Up(start + Vector2{20, 0});
    EXPECT_FALSE(StickShown());
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
}

TEST_F(JoystickTest, OnlyTouchesOnTheLowerHalfNotCoveredByButtonsStartIt) {
    Down({300, 200}); // upper half
    EXPECT_EQ(touches, 0);
    Up({300, 200});
    GameObject* hud = DefaultControls::CreateCanvas("HUD", 1);
    Button* pause = DefaultControls::CreateButton("Pause", &hud->transform(), "II");
    // The offset is from the canvas centre with y up: 640 - 340 = 300 across and 360 + 240 = 600
    // down, right over the start point.
    pause->GetComponent<RectTransform>()->anchoredPosition = {-340, -240}; // around (300, 600)
    int presses = 0;
    pause->onClick.Add([&] { ++presses; });
    Down(start);
    Up(start);
    // The button took the press, so the stick beneath must not have seen it.
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(presses, 1);
}

TEST_F(JoystickTest, InputEventOnEachFingerDownOnly) {
    Down(start);
    Move(start + Vector2{10, 10});
    Down(start + Vector2{400, 0}, 2); // a second finger does not take over or count
    Move(start + Vector2{500, 0}, 2);
    EXPECT_EQ(touches, 1);
    // Still 10 / 70 from the first finger, although the second one has moved 500 pixels.
    EXPECT_NEAR(joystick->Horizontal(), 10 / 70.0f, 1e-4f);
    // Both fingers are lifted, so the next press is a fresh touch and the count goes to two.
    Up(start, 1);
    Up(start, 2);
    Down(start);
    EXPECT_EQ(touches, 2);
}

TEST_F(JoystickTest, ResetLetsGoUntilTheFingerComesBack) {
    Down(start);
    Move(start + Vector2{70, 0});
    // Ends the hold while the finger is still down. Later moves of that finger are ignored until
    // it has been lifted and pressed again.
    joystick->Reset();
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
    EXPECT_FALSE(StickShown());
    Move(start + Vector2{0, 70}); // the same finger, still down, steers nothing
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
    Up(start);
    Down(start);
    Move(start + Vector2{0, 70});
    EXPECT_EQ(joystick->Direction(), (Vector2{0, -1}));
}

TEST_F(JoystickTest, ScriptedDirectionHoldsTheStickLikeAFingerButUnseen) {
    joystick->SetDirection({0, 1});
    EXPECT_EQ(touches, 1);
    EXPECT_FALSE(StickShown());
    // (3, 4) has length 5, so it becomes (0.6, 0.8). The stick is already held, so no touch is
    // counted.
    joystick->SetDirection({3, 4}); // clamped to length one, no new touch
    EXPECT_EQ(joystick->Direction(), (Vector2{0.6f, 0.8f}));
    EXPECT_EQ(touches, 1);
    // A zero direction lets go of the stick, which is why the next non-zero one counts as a second
    // touch.
    joystick->SetDirection({0, 0});
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
    joystick->SetDirection({-1, 0});
    EXPECT_EQ(touches, 2);
    joystick->Reset();
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
}

// 7 pixels are a tilt of 0.1, below the dead zone of 0.2, and read as zero. 21 pixels are 0.3 and
// are reported as 0.3: the range beyond the zone is not stretched to start from zero.
TEST_F(JoystickTest, DeadZoneReadsSmallTiltsAsCentre) {
    joystick->deadZone = 0.2f;
    Down(start);
    Move(start + Vector2{7, 0});
    EXPECT_EQ(joystick->Direction(), Vector2::zero());
    Move(start + Vector2{21, 0});
    EXPECT_NEAR(joystick->Horizontal(), 0.3f, 1e-4f);
}

// Squaring the largest float overflows to infinity, so a length computed the plain way would spoil
// the direction. The result must still be a unit vector.
TEST_F(JoystickTest, HugeTiltsStayOnTheRimAndNonFiniteOnesAreIgnored) {
    constexpr float most = std::numeric_limits<float>::max();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    joystick->SetDirection({most, 0});
    EXPECT_EQ(joystick->Direction(), (Vector2{1, 0}));
    joystick->SetDirection({-most, most});
    EXPECT_NEAR(joystick->Horizontal(), -0.7071068f, 1e-6f);
    EXPECT_NEAR(joystick->Vertical(), 0.7071068f, 1e-6f);
    // One non-finite component is enough to discard the whole vector, even if the other is a
    // normal number.
    for (Vector2 bad : {Vector2{nan, 0}, Vector2{0, inf}, Vector2{-inf, nan}}) {
        joystick->SetDirection(bad);
        EXPECT_NEAR(joystick->Vertical(), 0.7071068f, 1e-6f) << "the stick keeps its last direction";
        EXPECT_TRUE(std::isfinite(joystick->Horizontal()));
    }
}
