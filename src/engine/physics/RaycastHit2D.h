#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider2D;

// What a ray met: the collider, the world point and the distance along the ray. Reads false when
// the ray met nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector3 point;
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
