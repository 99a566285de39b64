/*
 * Holds the settings of a physics body and passes them to a Box2D body once EnsureBody has made
 * one. Until then the setters fill fields that EnsureBody copies over; afterwards velocity,
 * position and angle are read from the body itself. Colliders below are taken over when the body
 * is made and offered elsewhere when it is destroyed. A requested move is kept as a target, which
 * StartMove turns into a velocity for one step and EndMove takes back. Angles are degrees at the
 * interface and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/internal/PhysicsConvert.h"

#include <algorithm>

namespace engine {

using physics::FromB2;
using physics::PlanarAngle;
using physics::ToB2;
using physics::WithPlanarAngle;

namespace {

// A body never weighs nothing: forces divide by the mass.
constexpr float minimumMass = 1e-4f;

b2BodyType ToB2Type(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

} // namespace

// Does nothing if OnDestroy already ran, because DestroyBody returns when body_ is null.
Rigidbody2D::~Rigidbody2D() {
    DestroyBody();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (!body_) return;
    body_->SetType(ToB2Type(type));
    // Box2D works the mass out again from the shapes when the type changes, so mass_ has to be put
    // back.
    RefreshMass();
}

void Rigidbody2D::SetMass(float mass) {
    // Zero and negative masses become the minimum: 0 is stored as 0.0001.
    mass_ = std::max(mass, minimumMass);
    RefreshMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // Changing fixed rotation also makes Box2D recompute the mass from the shapes.
    RefreshMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    RefreshEnabled();
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (body_)
        body_->SetLinearVelocity(ToB2(velocity));
    else
        velocity_ = velocity;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    else
        angularVelocity_ = degreesPerSecond;
}

Vector2 Rigidbody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    Vector3 p = transform().position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 position) {
    Transform& t = transform();
    // Object and body are both written here, so they agree at once and not just after the next
    // step. The object's depth is kept.
    t.SetFromPhysics({position.x, position.y, t.position().z}, t.rotation());
    if (body_) body_->SetTransform(ToB2(position), body_->GetAngle());
}

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : PlanarAngle(transform().rotation())) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    float radians = degrees * Mathf::Deg2Rad;
    t.SetFromPhysics(t.position(), WithPlanarAngle(t.rotation(), radians));
    if (!body_) return;
    // Keeps the recorded angle equal to the body's, so AfterStep does not see this as a turn made
    // by the solver.
    physics_->bodies_[slot_].angle = radians;
    body_->SetTransform(body_->GetPosition(), radians);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // An impulse changes the velocity at once by force / mass: 6 on a mass of 2 adds 3. Without a
    // body the same sum goes into velocity_, and just for the dynamic type, since Box2D ignores
    // impulses on the others.
    if (mode == ForceMode2D::Impulse) {
        if (body_)
            body_->ApplyLinearImpulseToCenter(ToB2(force), true);
        else if (type_ == RigidbodyType2D::Dynamic)
            velocity_ += force / mass_;
        return;
    }
    // Box2D keeps forces until the end of the next step, as the game expects.
    if (body_)
        body_->ApplyForceToCenter(ToB2(force), true);
    else if (type_ == RigidbodyType2D::Dynamic)
        pendingForce_ += force;
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint) {
    if (body_) body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque) {
    if (body_) body_->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    // Before the body exists the spin is left out and each point gets the plain velocity.
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : velocity();
}

void Rigidbody2D::MovePosition(Vector2 position) {
    // A later call before the step replaces the target; the two requests are not added up.
    moveTarget_ = position;
    QueueMove();
}

void Rigidbody2D::MoveRotation(float degrees) {
    turnTarget_ = degrees;
    QueueMove();
}

// A body not made yet is queued when it is.
void Rigidbody2D::QueueMove() {
    if (body_ && (moveTarget_ || turnTarget_)) physics_->QueueMove(*this);
}

void Rigidbody2D::Awake() {
    EnsureBody();
}

void Rigidbody2D::OnEnable() {
    RefreshEnabled();
}

void Rigidbody2D::OnDisable() {
    RefreshEnabled();
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

// Returns the existing body if there is one, so it can be called repeatedly. body_ must be set
// before the calls that follow it, because RefreshMass and QueueMove do nothing while it is null.
b2Body* Rigidbody2D::EnsureBody() {
    if (body_) return body_;
    physics_ = &world().System<Physics2D>();
    const Transform& t = transform();
    b2BodyDef def;
    def.type = ToB2Type(type_);
    def.position = ToB2(t.position());
    def.angle = PlanarAngle(t.rotation());
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.enabled = isActiveAndEnabled() && simulated_;
    body_ = physics_->CreateBody(def, this);
    RefreshMass();
    if (pendingForce_.sqrMagnitude() > 0.0f) body_->ApplyForceToCenter(ToB2(pendingForce_), true);
    // Cleared so that a body made again later does not receive the same force twice.
    pendingForce_ = {};
    QueueMove();
    AdoptColliders();
    return body_;
}

// Colliders below that were static or on a body further up now belong to this one.
void Rigidbody2D::AdoptColliders() {
    // The open list replaces recursion. The walk goes on below objects that have a body of their
    // own, but their colliders fail the nearest-body test and stay where they are.
    std::vector<Transform*> open{&transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (Collider2D* c : t->gameObject()->GetComponents<Collider2D>())
            if (c->fixture_ && c->rigidbody_ != this &&
                c->gameObject()->GetComponentInParent<Rigidbody2D>() == this)
                c->Reattach();
        open.insert(open.end(), t->children().begin(), t->children().end());
    }
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // A copy, so that colliders unlinking themselves from colliders_ do not disturb the loops, and
    // the second loop still knows them.
    std::vector<Collider2D*> orphans = colliders_;
    for (Collider2D* c : orphans)
        c->Detach();
    // Box2D destroys a body's fixtures along with it, so the colliders have to let go of theirs
    // first.
    physics_->DestroyBody(body_, this);
    body_ = nullptr;
    // Shapes that stay go to the next body up, or stand on their own.
    for (Collider2D* c : orphans)
        if (c->isActiveAndEnabled()) c->Attach();
}

void Rigidbody2D::RefreshEnabled() {
    // Disabling a body makes Box2D end its contacts, which is how the recorder comes to log
    // trigger exits for it.
    if (body_) body_->SetEnabled(isActiveAndEnabled() && simulated_);
}

void Rigidbody2D::RefreshMass() {
    // Kinematic and static bodies have no mass in Box2D; SetBodyType calls this again if the body
    // turns dynamic.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // The shapes give the centre and the spread; the mass is the body's own.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // Inertia grows in proportion to mass, so it is scaled by the same ratio: shapes giving mass 4
    // and inertia 2 become inertia 0.5 for a mass of 1.
    data.I *= mass_ / data.mass;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::StartMove(float dt) {
    // Both velocities are saved even when one target is set, because EndMove restores both.
    velocityBeforeMove_ = FromB2(body_->GetLinearVelocity());
    angularVelocityBeforeMove_ = body_->GetAngularVelocity();
    // The velocity that covers the distance in exactly one step: from x = 2 to x = 3 with dt =
    // 0.02 it is 50.
    if (moveTarget_) body_->SetLinearVelocity(ToB2((*moveTarget_ - FromB2(body_->GetPosition())) / dt));
    if (turnTarget_) {
        // Box2D's angle keeps counting past a full turn, so the difference is taken between angles
        // and not by plain subtraction.
        float turn = Mathf::DeltaAngle(body_->GetAngle() * Mathf::Rad2Deg, *turnTarget_);
        body_->SetAngularVelocity(turn * Mathf::Deg2Rad / dt);
    }
    // A request lasts for one step; without the reset a later move would repeat the old target.
    moveTarget_.reset();
    turnTarget_.reset();
}

// The velocity is what it was before the move.
void Rigidbody2D::EndMove() {
    moveQueued_ = false;
    // Whatever the step did to the velocity, collisions and forces included, is dropped along with
    // the move's own.
    body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
    body_->SetAngularVelocity(angularVelocityBeforeMove_);
}

} // namespace engine
