/*
 * Acts as Box2D's contact filter and listener: it decides which shapes may meet and turns reported
 * touches into component callbacks. Reports arrive while Box2D is working, so they are copied into
 * pending_, and Dispatch later delivers them to both sides in the order they came. Records refer
 * to colliders through handles that can turn null, and a touch with a lost collider is dropped
 * without a callback.
 */
#include "engine/physics/internal/ContactRecorder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/internal/PhysicsConvert.h"

namespace engine {

using physics::ColliderOf;
using physics::FromB2;

namespace {

bool Hears(const GameObject& object) {
    return object.IsAlive() && !object.IsDestroying() && object.activeInHierarchy();
}

// Calls every component of the object, stopping once the object stops listening (a callback
// destroyed or deactivated it). Components added meanwhile wait for the next contact.
template <class Call> void ToEveryComponent(GameObject& object, Call&& call) {
    const auto& components = object.components();
    // Indexes are used and not iterators, because a callback that adds a component may reallocate
    // the list.
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n && Hears(object); ++i)
        if (Component* c = components[i].get(); c->IsAlive()) call(*c);
}

} // namespace

// Box2D filters have 16 bits, enough for layers 0 to 15: layer 3 gets category 8. Other layers get
// category 0, which tells ShouldCollide to ask the rules instead.
b2Filter ContactRecorder::FilterFor(int layer) const {
    constexpr int bits = 16;
    b2Filter filter;
    if (layer >= 0 && layer < bits) {
        filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
        filter.maskBits = static_cast<std::uint16_t>(rules_.LayersMet(layer) & 0xFFFFu);
    } else {
        filter.categoryBits = 0;
        filter.maskBits = 0;
    }
    return filter;
}

// The matrix is symmetric, so one side's mask answers for both.
bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const b2Filter& a = fixtureA->GetFilterData();
    const b2Filter& b = fixtureB->GetFilterData();
    const Collider2D& colliderA = ColliderOf(*fixtureA);
    const Collider2D& colliderB = ColliderOf(*fixtureB);
    if (a.categoryBits == 0 || b.categoryBits == 0) return rules_.ShouldCollide(colliderA, colliderB);
    // The quick path for two low layers. If layer 3 ignores layer 1, its mask lacks bit 1, and
    // masking with category 2 gives 0. Ignored pairs are not in the masks and are looked up
    // separately.
    return (a.maskBits & b.categoryBits) != 0 && !rules_.PairIgnored(colliderA, colliderB);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Record r;
    r.kind = fa->IsSensor() || fb->IsSensor() ? Kind::TriggerEnter : Kind::CollisionEnter;
    r.a = &ColliderOf(*fa);
    r.b = &ColliderOf(*fb);
    // Copied now because the contact may be gone by Dispatch, and the solver will have changed the
    // velocities with which the bodies met.
    if (r.kind == Kind::CollisionEnter) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // A manifold has up to two points, and those past pointCount hold nothing usable.
        r.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < r.pointCount; ++i)
            r.points[static_cast<std::size_t>(i)] = FromB2(manifold.points[i]);
        r.normal = FromB2(manifold.normal);
        r.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
        r.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    }
    pending_.push_back(r);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // Solid touches have no exit callback.
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Record r;
    r.kind = Kind::TriggerExit;
    r.a = &ColliderOf(*fa);
    r.b = &ColliderOf(*fb);
    pending_.push_back(r);
}

void ContactRecorder::Dispatch() {
    // Callbacks may switch colliders off, which records exits into pending_ for the next round.
    delivering_.swap(pending_);
    for (const Record& r : delivering_) {
        Collider2D* a = r.a.Get();
        Collider2D* b = r.b.Get();
        // A callback for an earlier record may have destroyed either collider since the loop
        // began.
        if (!a || !b) continue;
        Deliver(r, *a, *b, true);
        Deliver(r, *b, *a, false);
    }
    delivering_.clear();
}

void ContactRecorder::DropDead() {
    // Leaves delivering_ alone, since an object may be destroyed while Dispatch is walking it;
    // that loop checks the handles itself.
    std::erase_if(pending_, [](const Record& r) { return !r.a || !r.b; });
}

void ContactRecorder::Deliver(const Record& record, Collider2D& self, Collider2D& other, bool selfIsA) {
    GameObject& object = *self.gameObject();
    switch (record.kind) {
    case Kind::TriggerEnter:
        ToEveryComponent(object, [&](Component& c) { c.OnTriggerEnter2D(other); });
        break;
    case Kind::TriggerExit:
        ToEveryComponent(object, [&](Component& c) { c.OnTriggerExit2D(other); });
        break;
    case Kind::CollisionEnter: {
        const Collision2D collision = MakeCollision(record, self, other, selfIsA);
        ToEveryComponent(object, [&](Component& c) { c.OnCollisionEnter2D(collision); });
        break;
    }
    }
}

Collision2D ContactRecorder::MakeCollision(const Record& record, Collider2D& self, Collider2D& other,
                                           bool selfIsA) {
    Collision2D c;
    c.collider = &other;
    c.otherCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.otherRigidbody = self.attachedRigidbody();
    c.gameObject = other.gameObject();
    // The other's velocity minus one's own: with A at 1 and B at -2 along x, A is told -3 and B is
    // told 3.
    c.relativeVelocity = selfIsA ? record.velocityB - record.velocityA : record.velocityA - record.velocityB;
    // Box2D's normal points from A to B. Turning it for A means each side gets a normal pointing
    // from the other collider towards itself.
    c.normal = selfIsA ? -record.normal : record.normal;
    c.contacts = record.points;
    c.contactCount = record.pointCount;
    return c;
}

} // namespace engine
