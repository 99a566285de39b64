#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class Rotator;

// Turns the garage view round the car on the stand while the player drags across the screen: the
// camera's parent turns about the axis the camera looks along, so the car turns on the screen.
class GarageCameraController : public engine::Component {
public:
    // Authored
    engine::Ref<Rotator> rotator; // optional: keeps turning the view the way it was last dragged
    float rotationSpeed = 1.0f;   // degrees per pixel dragged and second of frame time

    // Pointer positions in window pixels.
    void BeginDrag(engine::Vector3 pointer);
    void Drag(engine::Vector3 pointer);

private:
    engine::Vector3 touchPosition;
};

// The patch of screen over the stand that hands its drags to the garage camera.
class GarageDragArea : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<GarageCameraController> cameraController;

    void OnBeginDrag(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
};

} // namespace game
