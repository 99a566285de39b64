#pragma once

// Physics-internal: only physics sources include this.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <array>
#include <vector>

namespace engine {

class CollisionRules;
struct Collision2D;

// Keeps game code out of the step: Box2D reports contacts here, they wait in a list and reach the
// objects once the step is over.
class ContactRecorder final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRecorder(const CollisionRules& rules) : rules_(rules) {}

    // A shape's layer as Box2D category and mask bits, so most pairs are decided from the two
    // shapes alone. Box2D has 16 such bits: a shape on a layer above 15 carries none, and its
    // pairs are decided from the layer matrix itself.
    b2Filter FilterFor(int layer) const;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Delivers what was recorded so far; contacts recorded meanwhile wait for the next call.
    void Dispatch();
    // Forgets contacts of colliders that are gone.
    void DropDead();

private:
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    struct Record {
        Kind kind = Kind::TriggerEnter;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        // Solid touches only.
        Vector2 velocityA;
        Vector2 velocityB;
        Vector2 normal; // from a toward b
        std::array<Vector2, 2> points{};
        int pointCount = 0;
    };

    static void Deliver(const Record& record, Collider2D& self, Collider2D& other, bool selfIsA);
    static Collision2D MakeCollision(const Record& record, Collider2D& self, Collider2D& other, bool selfIsA);

    const CollisionRules& rules_;
    std::vector<Record> pending_;
    std::vector<Record> delivering_;
};

} // namespace engine
