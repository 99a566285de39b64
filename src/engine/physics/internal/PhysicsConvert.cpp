#include "engine/physics/internal/PhysicsConvert.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine::physics {

namespace {

// Nearly every body turns only about z; those skip the Euler round trip.
bool TurnsOnlyAboutZ(const Quaternion& q) {
    return std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f;
}

} // namespace

float PlanarAngle(const Quaternion& rotation) {
    if (TurnsOnlyAboutZ(rotation)) return 2.0f * std::atan2(rotation.z, rotation.w);
    return rotation.eulerAngles().z * Mathf::Deg2Rad;
}

Quaternion WithPlanarAngle(const Quaternion& rotation, float radians) {
    if (TurnsOnlyAboutZ(rotation)) return {0.0f, 0.0f, std::sin(radians * 0.5f), std::cos(radians * 0.5f)};
    Vector3 e = rotation.eulerAngles();
    return Quaternion::Euler(e.x, e.y, radians * Mathf::Rad2Deg);
}

} // namespace engine::physics
