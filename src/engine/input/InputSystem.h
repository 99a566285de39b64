#pragma once

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"

#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace engine {

// The world's input state, fed once a frame with what the window produced. Keys read as held
// from their down to their up; "down" and "up" read true from the Feed that brought them to the
// end of the next frame. The axes "Horizontal" and "Vertical" run from -1 to 1: the keyboard
// (A/D and Left/Right, S/W and Down/Up) moves the value toward its target at `sensitivity` per
// second and back to 0 at `gravity` per second, snapping through 0 on a reversal; the left stick
// of a game controller gives its value directly past a dead zone. Whichever is further from 0 wins.
class InputSystem : public WorldSystem {
public:
    static constexpr float sensitivity = 3.0f;
    static constexpr float gravity = 3.0f;
    static constexpr float stickDeadZone = 0.19f;

    explicit InputSystem(World& world) : world_(world) {}

    void Feed(const std::vector<InputEvent>& events);

    bool GetKey(Key key) const { return held_.count(key) > 0; }
    bool GetKeyDown(Key key) const { return pressedThisFrame_.count(key) > 0; }
    bool GetKeyUp(Key key) const { return releasedThisFrame_.count(key) > 0; }
    // Smoothed keyboard or stick; 0 for an axis that does not exist.
    float GetAxis(std::string_view name);
    // -1, 0 or 1 from the keys, or the stick past its dead zone.
    float GetAxisRaw(std::string_view name) const;
    bool IsPointerDown(int pointerId) const { return pointersDown_.count(pointerId) > 0; }
    Vector2 PointerPosition(int pointerId = 0) const;

    // The Escape key: the game's "back" action.
    Event<> back;
    // Every event fed, after the state above took it in (the UI listens here).
    Event<const InputEvent&> received;

    void EndOfFrame() override;

private:
    struct Axis {
        Key negative, positive, altNegative, altPositive;
        int stickAxis;
        float smoothed = 0.0f;
        float smoothedAt = 0.0f;
    };

    Axis* FindAxis(std::string_view name);
    const Axis* FindAxis(std::string_view name) const;
    float KeyTarget(const Axis& axis) const;
    float Stick(const Axis& axis) const;
    // Brings the keyboard value of the axis up to the current time.
    void Smooth(Axis& axis);
    void Take(const InputEvent& e);

    World& world_;
    std::set<Key> held_, pressedThisFrame_, releasedThisFrame_;
    std::map<int, float> stick_;
    std::set<int> pointersDown_;
    std::map<int, Vector2> pointerPositions_;
    Axis axes_[2] = {{Key::A, Key::D, Key::Left, Key::Right, 0}, {Key::S, Key::W, Key::Down, Key::Up, 1}};
};

} // namespace engine
