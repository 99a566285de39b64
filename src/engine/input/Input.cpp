/*
 * Forwards every static input call to the InputSystem of the current world, so game code needs no
 * world reference and this layer holds no input state of its own.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Looked up on each call rather than cached, so after a change of current world the next query
// reads the new world's state.
InputSystem& System() {
    return World::Current().System<InputSystem>();
}
} // namespace

void Input::Feed(const std::vector<InputEvent>& events) {
    System().Feed(events);
}
bool Input::GetKey(Key key) {
    return System().GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    return System().GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    return System().GetKeyUp(key);
}
float Input::GetAxis(std::string_view name) {
    return System().GetAxis(name);
}
float Input::GetAxisRaw(std::string_view name) {
    return System().GetAxisRaw(name);
}
bool Input::IsPointerDown(int pointerId) {
    return System().IsPointerDown(pointerId);
}
Vector2 Input::PointerPosition(int pointerId) {
    return System().PointerPosition(pointerId);
}
Event<>& Input::Back() {
    return System().back;
}

} // namespace engine
