#include "engine/render/ScreenProjection.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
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

bool ScreenProjection::MayShow(Vector3 world, float radius) const {
    Vector3 p = ToScreen(world);
    // Its nearest part is the one that looks biggest.
    float r = radius * PixelsPerUnit(p.z - radius);
    return p.x + r >= 0.0f && p.y + r >= 0.0f && p.x - r <= 2.0f * centre_.x && p.y - r <= 2.0f * centre_.y;
}

} // namespace engine
