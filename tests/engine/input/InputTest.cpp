/*
 * Feeds hand-made input events to the static Input and checks what game code reads back as keys,
 * axes and the back signal. Events go in through Feed and a world tick then makes a frame of them:
 * key edges last for that frame and keyboard axes move by its length. Raw axes, the removal of a
 * controller and the back signal answer to Feed at once, without a tick.
 */
#include "engine/input/Input.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

InputEvent KeyEvent(InputEvent::Type type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}
InputEvent Down(Key key) {
    return KeyEvent(InputEvent::Type::KeyDown, key);
}
InputEvent Up(Key key) {
    return KeyEvent(InputEvent::Type::KeyUp, key);
}
InputEvent Stick(int axis, float value) {
    InputEvent e;
    e.type = InputEvent::Type::ControllerAxis;
    e.axis = axis;
    e.value = value;
    return e;
}

// Reads the keys as game code does, from Update.
class KeyReader : public Component {
public:
    // Hold what the latest Update saw, so a test reads them after the tick and before the next
    // one.
    bool held = false, down = false, up = false;
    void Update() override {
        held = Input::GetKey(Key::Space);
        down = Input::GetKeyDown(Key::Space);
        up = Input::GetKeyUp(Key::Space);
    }
};

constexpr float frame = 0.05f;

} // namespace

TEST(Input, KeyDownAndUpLastOneFrame) {
    World world;
    auto* reader = world.CreateGameObject("Reader")->AddComponent<KeyReader>();
    // The rows are consecutive frames of one key and depend on the state left by the row before,
    // so their order matters.
    struct Step {
        std::vector<InputEvent> fed;
        bool held, down, up;
    } steps[] = {
        {{Down(Key::Space)}, true, true, false},
        {{}, true, false, false},
        {{Down(Key::Space)}, true, false, false}, // a key repeat is no new press
        {{Up(Key::Space)}, false, false, true},
        {{}, false, false, false},
        {{Down(Key::Space), Up(Key::Space)}, false, true, true}, // a tap inside one frame still shows
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        Input::Feed(steps[i].fed);
        world.Tick(frame);
        EXPECT_EQ(reader->held, steps[i].held) << "frame " << i;
        EXPECT_EQ(reader->down, steps[i].down) << "frame " << i;
        EXPECT_EQ(reader->up, steps[i].up) << "frame " << i;
    }
}

TEST(Input, KeyboardAxesRampUpAndFallBack) {
    World world;
    world.Tick(frame);
    Input::Feed({Down(Key::D)});
    // Runs further frames, not frames counted from the start: after(1) followed by after(3) reads
    // the fourth frame.
    auto after = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            world.Tick(frame);
        return Input::GetAxis("Horizontal");
    };
    // The axis moves by 3 per second, so a frame of 0.05 s adds 0.15: one frame gives 0.15, four
    // give 0.6, and then it is held at 1.
    EXPECT_NEAR(after(1), 0.15f, 1e-4f);
    EXPECT_NEAR(after(3), 0.6f, 1e-4f);
    EXPECT_NEAR(after(10), 1.0f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Input::Feed({Up(Key::D)});
    // The fall back has the same rate: 1 - 2 * 0.15 = 0.7.
    EXPECT_NEAR(after(2), 0.7f, 1e-4f);
    Input::Feed({Down(Key::Left)}); // a reversal snaps through zero
    // Without the snap to zero the axis would only have come down from 0.7 to 0.55.
    EXPECT_NEAR(after(1), -0.15f, 1e-4f);
    Input::Feed({Down(Key::Right)}); // both ways at once cancel
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(after(1), 0.0f, 1e-4f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // A name with no axis behind it reads as 0.
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
}

TEST(Input, StickAxesPassTheDeadZoneAndStayInRange) {
    World world;
    struct Case {
        // Past a dead zone of 0.19 the rest of the way is stretched to the full range: (0.595 -
        // 0.19) / 0.81 = 0.5. A reading beyond 1 is clamped.
        float stick, expected;
    } cases[] = {{0.1f, 0.0f}, {-0.19f, 0.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.5f, 1.0f}, {0.595f, 0.5f}};
    for (const Case& c : cases) {
        Input::Feed({Stick(1, c.stick)});
        world.Tick(frame);
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.expected, 1e-3f) << c.stick;
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    }
    // The keys win when they are further from zero; a removed controller lets go.
    Input::Feed({Stick(1, 0.6f), Down(Key::S)});
    for (int i = 0; i < 10; ++i)
        world.Tick(frame);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
    Input::Feed({Up(Key::S)});
    for (int i = 0; i < 10; ++i)
        world.Tick(frame);
    // The stick sent no new event and still counts as held at 0.6: (0.6 - 0.19) / 0.81 is about
    // 0.506. The ten frames above let the key's share fall from -1 to 0 first.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5061f, 1e-3f);
    InputEvent removed;
    removed.type = InputEvent::Type::ControllerRemoved;
    Input::Feed({removed});
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST(Input, EscapeRaisesBackOncePerPress) {
    World world;
    int backs = 0;
    Input::Back().Add([&] { ++backs; });
    // The second Down is a repeat and raises nothing; the Up arms the key again, so the third Down
    // makes 2. W raises nothing.
    Input::Feed({Down(Key::Escape), Down(Key::Escape), Up(Key::Escape), Down(Key::Escape), Down(Key::W)});
    EXPECT_EQ(backs, 2);
}
