/*
 * Turns pointer drags into rotation of the camera's parent. GarageDragArea forwards pointer
 * events, and BeginDrag must come before Drag because it sets the position the first step is
 * measured from.
 */
#include "game/garage/GarageCameraController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/effects/Rotator.h"

#include <cmath>

namespace game {

void GarageCameraController::BeginDrag(engine::Vector3 pointer) {
    touchPosition = pointer;
}

void GarageCameraController::Drag(engine::Vector3 pointer) {
    const float dx = pointer.x - touchPosition.x;
    // At speed 1, a 30 pixel step in a 0.02 s frame turns the parent 0.6 degrees.
    if (engine::Transform* parent = transform().parent())
        parent->Rotate({0.0f, 0.0f, engine::Time::deltaTime() * rotationSpeed * dx});
    if (Rotator* turning = rotator.Get()) {
        const float sign = dx >= 0.0f ? 1.0f : -1.0f;
        engine::Vector3& d = turning->Direction;
        d = {std::fabs(d.x) * sign, std::fabs(d.y) * sign, std::fabs(d.z) * sign};
    }
    // Each step is measured from the previous one; without this, distance already turned would
    // count again.
    touchPosition = pointer;
}

void GarageDragArea::OnBeginDrag(const engine::PointerEvent& e) {
    if (cameraController) cameraController->BeginDrag({e.position.x, e.position.y, 0.0f});
}

void GarageDragArea::OnDrag(const engine::PointerEvent& e) {
    if (cameraController) cameraController->Drag({e.position.x, e.position.y, 0.0f});
}

} // namespace game
