#pragma once

#include "engine/math/Vector2.h"

#include <array>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What one side learns when two solid colliders start touching. The pointers are good for the
// duration of the call; keep Refs to anything needed later.
struct Collision2D {
    Collider2D* collider = nullptr;        // the other object's collider
    Collider2D* otherCollider = nullptr;   // this side's collider
    Rigidbody2D* rigidbody = nullptr;      // the other collider's body, null when it is static
    Rigidbody2D* otherRigidbody = nullptr; // this side's body
    GameObject* gameObject = nullptr;      // the other object
    Vector2 relativeVelocity;              // the other body's velocity minus this one's as the touch began
    Vector2 normal;                        // unit, pointing from the other collider toward this one
    std::array<Vector2, 2> contacts{};     // world points; the first contactCount are used
    int contactCount = 0;
};

} // namespace engine
