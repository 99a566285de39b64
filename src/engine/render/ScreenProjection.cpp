/*
 * Copies the camera's axes, screen centre, focal length and clip planes once, for mapping many
 * points.
 */
#include "engine/render/ScreenProjection.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Compared without tolerance: leaving out the dot products gives the same numbers only when the
// axes match exactly.
bool Exactly(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

ScreenProjection::ScreenProjection(const Camera& camera)
    : position_(camera.transform().position()), right_(camera.transform().right()),
      up_(camera.transform().up()), forward_(camera.transform().forward()),
      centre_(camera.screenSize() * 0.5f), focal_(camera.PixelsPerUnit(1.0f)),
      nearClip_(camera.nearClipPlane()), farClip_(camera.farClipPlane()),
      alongZ_(Exactly(right_, Vector3::right()) && Exactly(up_, Vector3::up()) &&
              Exactly(forward_, Vector3::forward())) {}

} // namespace engine
