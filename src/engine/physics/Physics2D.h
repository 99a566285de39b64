#pragma once

#include "engine/core/World.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

#include <limits>
#include <memory>
#include <vector>

class b2World;
struct b2BodyDef;
struct b2Filter;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class ContactRecorder;
class GameObject;
class Rigidbody2D;
class Transform;

// The world's 2D physics, seen from above (no gravity). Each fixed step it moves bodies whose
// transforms game code wrote, steps, writes the bodies' poses back to their transforms, then hands
// the contacts that began or ended to the components of both objects:
//   OnTriggerEnter2D / OnTriggerExit2D when either collider is a trigger (two triggers included),
//   OnCollisionEnter2D when both are solid.
// Every component of the object carrying the collider hears it, enabled or not, as long as the
// object is active and not on its way out; the other collider may already be on its way out.
// A collider switched off (or its object deactivated) ends its touches: both sides hear the exit
// after the next step. A destroyed collider's touches end silently.
// Contacts need at least one dynamic body. Queries see bodies as they stood after the last step.
class Physics2D : public WorldSystem {
public:
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    explicit Physics2D(World& world);
    ~Physics2D() override;

    // The physics of the current world.
    static Physics2D& Current();

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;

    // Colliders (triggers included) overlapping the circle, on layers in the mask.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius,
                                              int layerMask = LayerMask::everything) const;
    // The first such collider, or null.
    Collider2D* OverlapCircle(Vector2 centre, float radius, int layerMask = LayerMask::everything) const;
    Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::everything) const;
    // Colliders (triggers included) overlapping a box of this size turned by angle degrees about
    // its centre, on layers in the mask.
    std::vector<Collider2D*> OverlapBoxAll(Vector2 centre, Vector2 size, float angle,
                                           int layerMask = LayerMask::everything) const;
    // The nearest collider (triggers included) a ray through the world meets within distance:
    // each shape lies flat at its own object's depth. A ray along the ground meets nothing.
    RaycastHit2D GetRayIntersection(const Ray& ray, float distance = std::numeric_limits<float>::infinity(),
                                    int layerMask = LayerMask::everything) const;

    // Wall-clock seconds spent inside the physics solver's own steps since the world began: the
    // floor of what a crowd of bodies costs, for measuring the rest against.
    double SolverSeconds() const { return solverSeconds_; }
    // Pairs of shapes touching now.
    int TouchingContactCount() const;

    void FixedStep(float dt) override;
    void AfterFixedStep() override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // What each step looks at for every body and every collider, side by side in one list each:
    // thousands are checked every step and almost none has anything to do.
    struct BodySync {
        Rigidbody2D* owner;
        b2Body* body;
        Transform* transform;
        unsigned version; // the transform's, when body and object last stood at the same place
        float angle;      // radians the transform's rotation stands at
    };
    struct ColliderSync {
        Collider2D* owner;
        const Transform* transform;
        const GameObject* object;
        unsigned version; // the transform's, when the shape was last placed
        int layer;        // the layer its contacts were last filtered for
    };

    b2Body* CreateBody(const b2BodyDef& def, Rigidbody2D* owner);
    void DestroyBody(b2Body* body, Rigidbody2D* owner);
    // A body asked to arrive somewhere by the end of the next step.
    void QueueMove(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    // What a shape on the layer carries for the contact filter.
    b2Filter FilterFor(int layer) const;
    void RefilterAll();
    // The shape's filter follows its object's layer and the rules; its contacts are looked at
    // again at the start of the next step.
    void Refilter(b2Fixture& fixture);
    void BeforeStep(float dt);
    static void JumpToTransform(BodySync& sync);
    void AfterStep();
    template <class T> static void SwapRemove(std::vector<T>& list, std::size_t slot);
    template <class Visit> void Query(Vector2 centre, float radius, int layerMask, Visit&& visit) const;

    CollisionRules rules_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<b2World> b2world_;
    std::vector<BodySync> bodies_;
    std::vector<ColliderSync> colliders_;
    std::vector<Rigidbody2D*> moving_; // in the order they were asked
    double solverSeconds_ = 0.0;
};

} // namespace engine
