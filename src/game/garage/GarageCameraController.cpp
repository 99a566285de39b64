#include "game/garage/GarageCameraController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void GarageCameraController::BeginDrag(engine::Vector3 pointer) {
    touchPosition = pointer;
}

void GarageCameraController::Drag(engine::Vector3 pointer) {
    const float dx = pointer.x - touchPosition.x;
    if (engine::Transform* parent = transform().parent())
        parent->Rotate({0.0f, 0.0f, engine::Time::deltaTime() * rotationSpeed * dx});
    touchPosition = pointer;
}

void GarageDragArea::OnBeginDrag(const engine::PointerEvent& e) {
    if (cameraController) cameraController->BeginDrag({e.position.x, e.position.y, 0.0f});
}

void GarageDragArea::OnDrag(const engine::PointerEvent& e) {
    if (cameraController) cameraController->Drag({e.position.x, e.position.y, 0.0f});
}

} // namespace game
