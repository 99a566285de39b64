#pragma once

// Physics-internal: conversions between engine math and Box2D. Only physics sources include this.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <box2d/box2d.h>

namespace engine {
class Collider2D;
}

namespace engine::physics {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline b2Vec2 ToB2(Vector3 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Every fixture carries the collider it was made for.
inline Collider2D& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

// The turn about z in radians: the only turn a 2D body has.
float PlanarAngle(const Quaternion& rotation);
// The rotation with its turn about z replaced and any tilt kept.
Quaternion WithPlanarAngle(const Quaternion& rotation, float radians);

} // namespace engine::physics
