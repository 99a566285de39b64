/*
 * Turns window events into the key, pointer and stick state that queries read. Feed applies the
 * events in order and passes each one on to listeners; EndOfFrame drops the pressed and released
 * sets, while held keys, pointers and stick values persist. Keyboard axes advance lazily: they
 * catch up with world time when GetAxis reads them or just before a key change, not on a per-frame
 * update.
 */
#include "engine/input/InputSystem.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

namespace {
constexpr std::string_view axisNames[2] = {"Horizontal", "Vertical"};
}

void InputSystem::Feed(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        Take(e);
        // Key repeats, which Take ignores, still reach the listeners.
        received.Invoke(e);
    }
}

void InputSystem::Take(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::KeyDown:
        if (held_.count(e.key)) return; // a key repeat
        // Both axes catch up under the old set of held keys first; otherwise the time since the
        // last update would count as if the new key had been down throughout.
        for (Axis& a : axes_)
            Smooth(a);
        held_.insert(e.key);
        pressedThisFrame_.insert(e.key);
        if (e.key == Key::Escape) back.Invoke();
        return;
    case InputEvent::Type::KeyUp:
        for (Axis& a : axes_)
            Smooth(a);
        // A release without a recorded press erases nothing and so reports no key-up.
        if (held_.erase(e.key)) releasedThisFrame_.insert(e.key);
        return;
    case InputEvent::Type::ControllerAxis:
        stick_[e.axis] = Mathf::Clamp(e.value, -1.0f, 1.0f);
        return;
    case InputEvent::Type::ControllerRemoved:
        stick_.clear();
        return;
    case InputEvent::Type::PointerDown:
        pointersDown_.insert(e.pointerId);
        pointerPositions_[e.pointerId] = e.position;
        return;
    case InputEvent::Type::PointerMove:
        pointerPositions_[e.pointerId] = e.position;
        return;
    case InputEvent::Type::PointerUp:
        pointersDown_.erase(e.pointerId);
        // The position is kept after the release, so PointerPosition can still tell where the
        // pointer was lifted.
        pointerPositions_[e.pointerId] = e.position;
        return;
    default:
        return;
    }
}

void InputSystem::EndOfFrame() {
    pressedThisFrame_.clear();
    releasedThisFrame_.clear();
}

InputSystem::Axis* InputSystem::FindAxis(std::string_view name) {
    for (int i = 0; i < 2; ++i)
        if (axisNames[i] == name) return &axes_[i];
    return nullptr;
}

const InputSystem::Axis* InputSystem::FindAxis(std::string_view name) const {
    return const_cast<InputSystem*>(this)->FindAxis(name);
}

float InputSystem::KeyTarget(const Axis& a) const {
    float target = 0.0f;
    // Two keys for the same direction count once, and opposite directions cancel to 0.
    if (GetKey(a.positive) || GetKey(a.altPositive)) target += 1.0f;
    if (GetKey(a.negative) || GetKey(a.altNegative)) target -= 1.0f;
    return target;
}

float InputSystem::Stick(const Axis& a) const {
    auto it = stick_.find(a.stickAxis);
    float v = it == stick_.end() ? 0.0f : it->second;
    // The range beyond the dead zone is stretched back to 0..1, so the value grows from 0 without
    // a jump: 0.595 gives 0.405 / 0.81 = 0.5.
    float past = std::fabs(v) - stickDeadZone;
    return past <= 0.0f ? 0.0f : std::copysign(past / (1.0f - stickDeadZone), v);
}

void InputSystem::Smooth(Axis& a) {
    float now = world_.time();
    float dt = std::max(0.0f, now - a.smoothedAt);
    a.smoothedAt = now;
    float target = KeyTarget(a);
    if (target == 0.0f) {
        a.smoothed = Mathf::MoveTowards(a.smoothed, 0.0f, gravity * dt);
        return;
    }
    // On a reversal the old value is dropped before moving: from -0.6 toward 1 with dt 0.1 the
    // result is 0.3, not -0.3.
    if (a.smoothed * target < 0.0f) a.smoothed = 0.0f;
    a.smoothed = Mathf::MoveTowards(a.smoothed, target, sensitivity * dt);
}

float InputSystem::GetAxis(std::string_view name) {
    Axis* a = FindAxis(name);
    if (!a) return 0.0f;
    Smooth(*a);
    float stick = Stick(*a);
    // On a tie in size the keyboard value is returned.
    return std::fabs(stick) > std::fabs(a->smoothed) ? stick : a->smoothed;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    const Axis* a = FindAxis(name);
    if (!a) return 0.0f;
    float keys = KeyTarget(*a), stick = Stick(*a);
    return std::fabs(stick) > std::fabs(keys) ? stick : keys;
}

Vector2 InputSystem::PointerPosition(int pointerId) const {
    auto it = pointerPositions_.find(pointerId);
    return it == pointerPositions_.end() ? Vector2{} : it->second;
}

} // namespace engine
