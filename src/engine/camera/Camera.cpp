/*
 * Converts points between world, viewport and screen, and finds the camera in use. The conversions
 * rest on VisibleHeight, the world height seen at a distance, with aspect() giving the width from
 * it. Screen points go by way of viewport points in both directions. The setters hold field of
 * view and screen size in ranges where these divisions work. OnEnable and OnDisable maintain the
 * list that main() searches.
 */
#include "engine/camera/Camera.h"

#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// A point level with the camera has no projection; treat it as a hair in front (or behind).
float SafeDistance(float z) {
    return std::fabs(z) < 1e-6f ? std::copysign(1e-6f, z) : z;
}

// Enabled cameras in the order they were enabled; looked up every frame by drawing, arrows and
// shots, so kept at hand instead of searched for among all objects.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() { EnabledCameras().push_back(this); }

// The list holds plain pointers, so a camera has to be taken off it before it is destroyed.
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : EnabledCameras()) {
        if (&camera->world() != world) continue;
        if (camera->gameObject()->CompareTag(kMainCameraTag)) return camera;
        if (!first) first = camera;
    }
    return first;
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = Mathf::Clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    nearClip_ = std::max(nearClip, 0.01f);
    farClip_ = std::max(farClip, nearClip_ + 0.01f);
}

void Camera::SetScreenSize(Vector2 pixels) {
    screenSize_ = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
}

// At 60 degrees and a distance of 60 this is about 69.3, so a screen 720 pixels high shows some
// 10.4 pixels per unit. A negative distance gives a negative height, which is what mirrors points
// behind the camera.
float Camera::VisibleHeight(float distance) const {
    return 2.0f * distance * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
}

float Camera::PixelsPerUnit(float distance) const {
    return screenSize_.y / VisibleHeight(SafeDistance(distance));
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float height = VisibleHeight(SafeDistance(local.z));
    // z is handed back as measured, without the nudge SafeDistance gives it for the division.
    return {0.5f + local.x / (height * aspect()), 0.5f + local.y / height, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float height = VisibleHeight(viewport.z);
    Vector3 local{(viewport.x - 0.5f) * height * aspect(), (viewport.y - 0.5f) * height, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * screenSize_.x, v.y * screenSize_.y, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / screenSize_.x, screen.y / screenSize_.y, screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const Vector3 onNearPlane = ScreenToWorldPoint({screen.x, screen.y, nearClip_});
    // SetClipPlanes keeps nearClip_ at 0.01 or more, so this direction is not zero; its length is
    // not brought to 1 here.
    return {onNearPlane, onNearPlane - transform().position()};
}

} // namespace engine
