#include "engine/render/ScreenProjection.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace engine {

ScreenProjection::ScreenProjection(const Camera& camera)
    : position_(camera.transform().position()), right_(camera.transform().right()),
      up_(camera.transform().up()), forward_(camera.transform().forward()),
      centre_(camera.screenSize() * 0.5f), focal_(camera.PixelsPerUnit(1.0f)),
      nearClip_(camera.nearClipPlane()), farClip_(camera.farClipPlane()) {}

} // namespace engine
