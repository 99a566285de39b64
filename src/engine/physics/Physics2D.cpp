/*
 * Runs a Box2D world in step with the game's transforms and answers overlap and ray queries
 * against it. FixedStep pushes changed transforms into the bodies, steps the solver and writes the
 * poses back; contacts reported meanwhile wait in the recorder until AfterFixedStep. Transform
 * versions tell a step which objects need attention. Bodies and colliders sit in packed lists
 * whose owners store their own index, so list and index must change together.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/ContactRecorder.h"
#include "engine/physics/internal/PhysicsConvert.h"

#include <chrono>
#include <cmath>

namespace engine {

using physics::ColliderOf;
using physics::PlanarAngle;
using physics::ToB2;
using physics::WithPlanarAngle;

namespace {

// Top-down: nothing falls.
const b2Vec2 noGravity{0.0f, 0.0f};

// Lets a callable act as Box2D's query callback: returning true goes on to the next fixture, false
// ends the query. Only a reference is held, so the callable must outlive the query.
template <class Visit> class FixtureQuery final : public b2QueryCallback {
public:
    explicit FixtureQuery(Visit& visit) : visit_(visit) {}
    bool ReportFixture(b2Fixture* fixture) override { return visit_(*fixture); }

private:
    Visit& visit_;
};

} // namespace

// Removes in constant time by moving the last entry into the gap and telling its owner the new
// index; the order of the list is not kept. With five entries, removing slot 1 puts the entry from
// slot 4 there. The slot must be a current one.
template <class T> void Physics2D::SwapRemove(std::vector<T>& list, std::size_t slot) {
    list[slot] = list.back();
    list[slot].owner->slot_ = slot;
    list.pop_back();
}

Physics2D::Physics2D(World& /*world*/)
    : recorder_(std::make_unique<ContactRecorder>(rules_)), b2world_(std::make_unique<b2World>(noGravity)) {
    // Triggers that game code places or moves must notice bodies standing still, so none sleeps.
    b2world_->SetAllowSleeping(false);
    // The world keeps these as raw pointers. recorder_ is declared before b2world_, so it is
    // destroyed after the world that calls it.
    b2world_->SetContactListener(recorder_.get());
    b2world_->SetContactFilter(recorder_.get());
}

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Current() {
    return World::Current().System<Physics2D>();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!rules_.SetLayersIgnored(layerA, layerB, ignore)) {
        Log::Error("Physics2D: layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
                   " are not both within 0.." + std::to_string(LayerMask::layerCount - 1));
        return;
    }
    // Each fixture carries a copy of its layer's mask, so a change to the matrix has no effect on
    // existing shapes until their filters are rebuilt.
    RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return rules_.LayersIgnored(layerA, layerB);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    rules_.SetPairIgnored(a, b, ignore);
    // So they drop the pair when they go.
    a.physics_ = this;
    b.physics_ = this;
    // A collider without a shape has no contacts to look at again; its pair is in the rules all
    // the same.
    if (a.fixture_) Refilter(*a.fixture_);
    if (b.fixture_) Refilter(*b.fixture_);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    return rules_.PairIgnored(a, b);
}

// Finds candidates only: fixtures whose bounding boxes meet the square around the centre, in no
// order of distance. The visit must test the real shape itself, and returns false to stop the
// search.
template <class Visit>
void Physics2D::Query(Vector2 centre, float radius, int layerMask, Visit&& visit) const {
    b2AABB box;
    box.lowerBound = ToB2(centre - Vector2::one() * radius);
    box.upperBound = ToB2(centre + Vector2::one() * radius);
    const LayerMask mask(layerMask);
    auto onMask = [&](b2Fixture& fixture) {
        Collider2D& collider = ColliderOf(fixture);
        // A fixture off the mask answers true without being visited, so the search goes on past
        // it.
        return !mask.Contains(collider.gameObject()->layer()) || visit(fixture, collider);
    };
    FixtureQuery query(onMask);
    b2world_->QueryAABB(&query, box);
}

namespace {

// Tests fixtures against a circle; the visit says whether to look further.
template <class Found> auto CircleTest(Vector2 centre, float radius, Found& found) {
    // The probe is built at its world position, which is why its own transform is the identity
    // below and just the fixture's body transform is applied.
    b2CircleShape probe;
    probe.m_p = ToB2(centre);
    probe.m_radius = radius;
    // The probe is copied into the closure because this function has returned by the time the
    // query runs; found remains a reference to the caller's callable.
    return [probe, &found](b2Fixture& fixture, Collider2D& collider) {
        b2Transform identity;
        identity.SetIdentity();
        if (!b2TestOverlap(&probe, 0, fixture.GetShape(), 0, identity, fixture.GetBody()->GetTransform()))
            return true;
        return found(collider);
    };
}

} // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, int layerMask) const {
    std::vector<Collider2D*> out;
    auto found = [&out](Collider2D& c) {
        out.push_back(&c);
        return true;
    };
    Query(centre, radius, layerMask, CircleTest(centre, radius, found));
    return out;
}

// Stops at the first match in Box2D's search order, so when several colliders overlap the circle
// the result need not be the nearest.
Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, int layerMask) const {
    Collider2D* first = nullptr;
    auto found = [&first](Collider2D& c) {
        first = &c;
        return false;
    };
    Query(centre, radius, layerMask, CircleTest(centre, radius, found));
    return first;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) const {
    Collider2D* hit = nullptr;
    // A zero radius shrinks the search box to the point itself; TestPoint then decides against the
    // real shape.
    Query(point, 0.0f, layerMask, [&](b2Fixture& fixture, Collider2D& collider) {
        if (!fixture.TestPoint(ToB2(point))) return true;
        hit = &collider;
        return false;
    });
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 centre, Vector2 size, float angle,
                                                  int layerMask) const {
    b2PolygonShape probe;
    // SetAsBox takes half sizes, so a size of (4, 2) passes 2 and 1. A negative size counts as its
    // absolute value.
    probe.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, ToB2(centre), angle * Mathf::Deg2Rad);
    std::vector<Collider2D*> out;
    // Half the diagonal reaches the corners whatever the angle: a (6, 8) box has a diagonal of 10
    // and is searched with radius 5.
    Query(centre, size.magnitude() * 0.5f, layerMask, [&](b2Fixture& fixture, Collider2D& collider) {
        b2Transform identity;
        identity.SetIdentity();
        if (b2TestOverlap(&probe, 0, fixture.GetShape(), 0, identity, fixture.GetBody()->GetTransform()))
            out.push_back(&collider);
        return true;
    });
    return out;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) const {
    RaycastHit2D nearest;
    // The depth of the ray is divided by below, so a ray almost parallel to the ground returns the
    // empty hit here.
    if (std::fabs(ray.direction.z) < 1e-6f) return nearest;
    const LayerMask mask(layerMask);
    for (const ColliderSync& sync : colliders_) {
        Collider2D* collider = sync.owner;
        if (!mask.Contains(collider->gameObject()->layer())) continue;
        // Where the ray crosses the plane at the object's depth: from z = -10 with direction z =
        // 1, an object at z = 0 is met at 10.
        const float along = (collider->transform().position().z - ray.origin.z) / ray.direction.z;
        // Drops planes behind the origin, beyond the limit or no nearer than the best hit before
        // testing the shape. At equal distance the collider earlier in the list stays.
        if (along < 0.0f || along > distance || (nearest && along >= nearest.distance)) continue;
        const Vector3 point = ray.GetPoint(along);
        if (collider->fixture_->TestPoint(ToB2(point))) nearest = {collider, point, along};
    }
    return nearest;
}

void Physics2D::FixedStep(float dt) {
    BeforeStep(dt);
    // Just the solver is timed; the transform work before and after it stays out of
    // solverSeconds_.
    const auto solving = std::chrono::steady_clock::now();
    b2world_->Step(dt, velocityIterations, positionIterations);
    solverSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - solving).count();
    AfterStep();
}

// Bodies whose objects game code placed jump there, then bodies asked to move get their
// velocities, then shapes follow what moved, turned, grew or changed layer.
void Physics2D::BeforeStep(float dt) {
    for (BodySync& sync : bodies_)
        if (sync.transform->version() != sync.version) JumpToTransform(sync);
    // Comes after the jumps because StartMove measures from the body's position: a body placed at
    // x = 5 and asked to reach 6 must cover 1 from its new place.
    for (Rigidbody2D* body : moving_)
        body->StartMove(dt);
    // Colliders may move between bodies here (making Box2D bodies), but never join or leave the list.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        const ColliderSync& sync = colliders_[i];
        if (sync.transform->version() != sync.version || sync.object->layer() != sync.layer)
            sync.owner->FollowTransform();
    }
}

// Game code placed the object: the body jumps there.
void Physics2D::JumpToTransform(BodySync& sync) {
    const Transform& t = *sync.transform;
    // Version and angle are both recorded: the version so the next step does not repeat the jump,
    // the angle so AfterStep does not take the placing for a turn.
    sync.version = t.version();
    sync.angle = PlanarAngle(t.rotation());
    sync.body->SetTransform(ToB2(t.position()), sync.angle);
}

void Physics2D::AfterStep() {
    // Runs before the poses are read and before the list is cleared, since EndMove resets the flag
    // that says a body is in the list.
    for (Rigidbody2D* body : moving_)
        body->EndMove();
    moving_.clear();
    for (BodySync& sync : bodies_) {
        const b2Body& body = *sync.body;
        // The solver moves neither static nor disabled bodies, so their transforms keep what game
        // code gave them.
        if (body.GetType() == b2_staticBody || !body.IsEnabled()) continue;
        Transform& t = *sync.transform;
        const b2Vec2& p = body.GetPosition();
        // Box2D knows nothing of depth, so the object's own z is carried over.
        const Vector3 moved{p.x, p.y, t.position().z};
        // Most bodies in a crowd never turn: their rotation is left as it stands.
        const float angle = body.GetAngle();
        // The comparison is exact on purpose of accuracy: sync.angle holds the last angle shared
        // by both sides, so even a tiny turn is written.
        if (angle == sync.angle) {
            t.SetFromPhysics(moved);
            continue;
        }
        sync.angle = angle;
        t.SetFromPhysics(moved, WithPlanarAngle(t.rotation(), angle));
    }
}

int Physics2D::TouchingContactCount() const {
    int touching = 0;
    // The list also holds pairs whose bounding boxes overlap while their shapes do not, hence the
    // test.
    for (const b2Contact* c = b2world_->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++touching;
    return touching;
}

// Callbacks run here and not during the step because Box2D locks its world while stepping and
// bodies cannot be made or destroyed then.
void Physics2D::AfterFixedStep() {
    recorder_->Dispatch();
}

void Physics2D::OnObjectDestroyed(GameObject& /*object*/) {
    recorder_->DropDead();
}

// A body without an owner is made but not listed, so steps neither place it nor write its pose
// anywhere. For an owned one, def.angle must match the transform's rotation, as it becomes the
// angle AfterStep compares with.
b2Body* Physics2D::CreateBody(const b2BodyDef& def, Rigidbody2D* owner) {
    b2Body* body = b2world_->CreateBody(&def);
    if (owner) {
        owner->slot_ = bodies_.size();
        Transform& t = owner->transform();
        bodies_.push_back({owner, body, &t, t.version(), def.angle});
    }
    return body;
}

void Physics2D::DestroyBody(b2Body* body, Rigidbody2D* owner) {
    if (owner) {
        SwapRemove(bodies_, owner->slot_);
        // moving_ holds raw pointers, so an owner left in it would be used by the next step
        // without a body.
        if (owner->moveQueued_) std::erase(moving_, owner);
        owner->moveQueued_ = false;
    }
    b2world_->DestroyBody(body);
}

// The flag keeps a body in the list once, however many moves are asked for before the step;
// EndMove clears it.
void Physics2D::QueueMove(Rigidbody2D& body) {
    if (body.moveQueued_) return;
    body.moveQueued_ = true;
    moving_.push_back(&body);
}

void Physics2D::Register(Collider2D& collider) {
    collider.slot_ = colliders_.size();
    collider.registered_ = true;
    colliders_.push_back({&collider, &collider.transform(), collider.gameObject(), 0, 0});
}

void Physics2D::Unregister(Collider2D& collider) {
    // After removal slot_ is stale and may belong to another collider, so a second call must not
    // reach SwapRemove.
    if (!collider.registered_) return;
    collider.registered_ = false;
    SwapRemove(colliders_, collider.slot_);
}

// Walks Box2D's own body list and not bodies_, which leaves out bodies without an owner.
void Physics2D::RefilterAll() {
    for (b2Body* body = b2world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            Refilter(*fixture);
}

b2Filter Physics2D::FilterFor(int layer) const {
    return recorder_->FilterFor(layer);
}

void Physics2D::Refilter(b2Fixture& fixture) {
    fixture.SetFilterData(FilterFor(ColliderOf(fixture).gameObject()->layer()));
    // Refiltering alone finds new pairs only after the next step; re-placing the body makes the
    // next step look for them first.
    b2Body* body = fixture.GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

} // namespace engine
