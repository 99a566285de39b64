#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <cstddef>
#include <optional>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: spread over the next physics step (dv = F / m * dt). Impulse: a change of momentum now.
enum class ForceMode2D { Force, Impulse };

// A 2D physics body. Colliders on its object and on children without a body of their own are its
// shapes. Values set before the object wakes are kept and given to the body when it is made.
// Disabling the component, or deactivating its object, acts as not simulated.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Off: the body neither moves nor touches anything, and queries do not see its colliders.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // Units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Placing the body places its object too.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    // Degrees about z.
    float rotation() const;
    void SetRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Spread over the next step like a force: the force at a world point, and a turning force
    // (counter-clockwise positive). Nothing happens before the body exists.
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint);
    void AddTorque(float torque);
    // Units per second of the body at a world point, spin included.
    Vector2 GetPointVelocity(Vector2 worldPoint) const;
    // Arrive there by the end of the next step, touching what lies on the way; the velocity is
    // the same afterwards. A body moves at most 2 units a step.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class Physics2D;

    b2Body* EnsureBody();
    void DestroyBody();
    void RefreshEnabled();
    void RefreshMass();
    void AdoptColliders();
    void QueueMove();
    void StartMove(float dt);
    void EndMove();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    // Stand-ins until the body exists.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    Vector2 pendingForce_;

    std::optional<Vector2> moveTarget_;
    std::optional<float> turnTarget_;
    Vector2 velocityBeforeMove_;
    float angularVelocityBeforeMove_ = 0.0f;
    bool moveQueued_ = false; // in the physics list of bodies moving in the next step

    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_; // each unlinks itself before it goes
    std::size_t slot_ = 0;               // index in the physics body list
};

} // namespace engine
