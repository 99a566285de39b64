/*
 * Keeps one Box2D fixture in step with a collider component. OnEnable registers it and Attach
 * builds the fixture, on the nearest Rigidbody2D or on a static body of its own; Detach takes both
 * apart. Later changes reach Reshape, which edits the fixture in place, or Reattach, which
 * rebuilds it when the trigger flag or the owning body changes. outline_ remembers the shape last
 * written so that unchanged ones are skipped, and a null fixture_ means there is no shape at
 * present.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/PhysicsConvert.h"

#include <algorithm>
#include <cmath>

namespace engine {

using physics::PlanarAngle;
using physics::ToB2;

namespace {

// Box2D cannot make a box without area; keep every side at least this long.
constexpr float minimumHalfSize = 0.005f;
// Every surface grips a little and never bounces.
constexpr float friction = 0.4f;

// Tolerates rounding in the transform maths, which would otherwise count as a new shape.
bool Near(float a, float b) {
    return std::abs(a - b) <= 1e-5f;
}

Vector2 Rotated(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

} // namespace

bool Collider2D::Outline::operator==(const Outline& o) const {
    return circle == o.circle && Near(centre.x, o.centre.x) && Near(centre.y, o.centre.y) &&
           Near(angle, o.angle) && Near(radius, o.radius) && Near(halfSize.x, o.halfSize.x) &&
           Near(halfSize.y, o.halfSize.y);
}

Collider2D::~Collider2D() {
    if (registered_) physics_->Unregister(*this);
    Detach();
    // Ignored pairs are dropped here and not in OnDisable, so they survive switching the collider
    // off and on.
    if (physics_) physics_->rules_.Forget(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Its touches end as what they were and begin again as what they are now.
    if (fixture_) Reattach();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // Without a fixture nothing is lost: Attach reads the current values when it builds one.
    if (fixture_) Reshape();
}

void Collider2D::OnEnable() {
    physics_ = &world().System<Physics2D>();
    // Registering comes first because Attach writes to this collider's slot in the physics list.
    physics_->Register(*this);
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
    physics_->Unregister(*this);
}

void Collider2D::Attach() {
    Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>();
    b2Body* body = rb ? rb->EnsureBody() : MakeStaticBody();
    // Must be set before CurrentOutline, which picks the body's frame from it.
    rigidbody_ = rb;
    if (registered_) {
        Physics2D::ColliderSync& sync = physics_->colliders_[slot_];
        // Records what the fixture is built from, so the next FollowTransform finds no change.
        sync.version = transform().version();
        sync.layer = gameObject()->layer();
    }
    outline_ = CurrentOutline();

    // Both shapes can live on the stack because CreateFixture copies the one it is given.
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape& shape = outline_.circle ? static_cast<b2Shape&>(circle) : box;
    WriteShape(outline_, shape);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = isTrigger_;
    // Triggers add no mass; the body's mass is set on it anyway, shapes only spread it.
    def.density = isTrigger_ ? 0.0f : 1.0f;
    def.friction = friction;
    def.filter = physics_->FilterFor(gameObject()->layer());
    // Leads from the Box2D fixture back to this collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    if (rb) {
        rb->colliders_.push_back(this);
        // Box2D works out mass from density when a fixture is added, so the body's own setting is
        // applied again.
        rb->RefreshMass();
    }
}

void Collider2D::Detach() {
    if (!fixture_) return;
    b2Body* body = fixture_->GetBody();
    // Ends its touches; Box2D reports them as exits.
    body->DestroyFixture(fixture_);
    fixture_ = nullptr;
    // The static body was made for this collider alone and goes with its fixture.
    if (staticBody_) {
        physics_->DestroyBody(staticBody_, nullptr);
        staticBody_ = nullptr;
    }
    if (rigidbody_) {
        std::erase(rigidbody_->colliders_, this);
        rigidbody_->RefreshMass();
        rigidbody_ = nullptr;
    }
}

// The shape is of the outline's kind: a collider never changes kind.
void Collider2D::WriteShape(const Outline& o, b2Shape& shape) {
    if (o.circle) {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p = ToB2(o.centre);
        circle.m_radius = o.radius;
    } else {
        static_cast<b2PolygonShape&>(shape).SetAsBox(std::max(o.halfSize.x, minimumHalfSize),
                                                     std::max(o.halfSize.y, minimumHalfSize), ToB2(o.centre),
                                                     o.angle);
    }
}

b2Body* Collider2D::MakeStaticBody() {
    b2BodyDef def;
    def.type = b2_staticBody;
    // A Box2D body has a position and an angle but no scale; scale goes into the outline instead.
    def.position = ToB2(transform().position());
    def.angle = PlanarAngle(transform().rotation());
    staticBody_ = physics_->CreateBody(def, nullptr);
    return staticBody_;
}

Collider2D::Outline Collider2D::CurrentOutline() const {
    const Transform& own = transform();
    Vector3 scale3 = own.lossyScale();
    Placement at;
    at.scale = {scale3.x, scale3.y};
    const Transform* bodyTransform = rigidbody_ ? &rigidbody_->transform() : &own;
    // The body shares this object's position and turn, so only scale matters: offset (1, 0) at
    // scale 2 sits at (2, 0), with angle 0.
    if (bodyTransform == &own) {
        at.centre = Vector2::Scale(offset_, at.scale);
    } else {
        // A compound part: placed by the child's pose relative to the body.
        float bodyAngle = PlanarAngle(bodyTransform->rotation());
        Vector3 world = own.TransformPoint({offset_.x, offset_.y, 0.0f});
        Vector3 origin = bodyTransform->position();
        // Turns the world offset back into the body's frame. With the body at (10, 0) turned 90
        // degrees, a point at (10, 2) is (0, 2) away and becomes (2, 0).
        at.centre = Rotated({world.x - origin.x, world.y - origin.y}, -bodyAngle);
        at.angle = PlanarAngle(own.rotation()) - bodyAngle;
    }
    return MakeOutline(at);
}

void Collider2D::Reshape() {
    Outline now = CurrentOutline();
    // A child that only moves along with its body keeps the same outline and stops here.
    if (now == outline_) return;
    outline_ = now;
    // Reshaped in place, so the touches it keeps stay touches.
    WriteShape(outline_, *fixture_->GetShape());
    b2Body* body = fixture_->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle()); // refreshes the broad-phase bounds
    if (rigidbody_) rigidbody_->RefreshMass();
}

void Collider2D::FollowTransform() {
    Physics2D::ColliderSync& sync = physics_->colliders_[slot_];
    const int layer = gameObject()->layer();
    // Compared before the version test, whose early return would otherwise skip a layer change on
    // an object that has not moved.
    if (layer != sync.layer) {
        sync.layer = layer;
        physics_->Refilter(*fixture_);
    }
    const Transform& own = transform();
    if (own.version() == sync.version) return;
    sync.version = own.version();
    // Reparenting can change the owning body, and a fixture cannot move between Box2D bodies, so
    // it is rebuilt.
    if (gameObject()->GetComponentInParent<Rigidbody2D>() != rigidbody_) {
        Reattach();
        return;
    }
    if (staticBody_) staticBody_->SetTransform(ToB2(own.position()), PlanarAngle(own.rotation()));
    // Still needed after the static body has moved, since scale lives in the outline.
    Reshape();
}

} // namespace engine
