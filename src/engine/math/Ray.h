#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half-line from origin along a unit direction (a zero direction stays zero).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
