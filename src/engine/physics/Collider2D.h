#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <cstddef>

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Physics2D;
class Rigidbody2D;

// A 2D shape. It belongs to the nearest Rigidbody2D on its object or a parent (a compound shape
// placed by the child's pose relative to the body), else to a static body of its own. The object's
// lossy scale applies to its size. A disabled collider, or one on an inactive object, has no shape.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // In the object's own space, scaled with it.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // The body carrying this shape; null when static or switched off.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape on its body: centre and turn (radians) in the body's frame, after scaling.
    struct Outline {
        bool circle = true;
        Vector2 centre;
        float angle = 0.0f;
        float radius = 0.0f; // circles
        Vector2 halfSize;    // boxes
        bool operator==(const Outline& o) const;
    };
    // Where the collider's offset point sits on its body, the object's turn relative to the body
    // (radians) and the object's world scale.
    struct Placement {
        Vector2 centre;
        float angle = 0.0f;
        Vector2 scale;
    };
    virtual Outline MakeOutline(const Placement& at) const = 0;
    // Subclasses call this when a size changes.
    void ShapeChanged();

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    void Attach();
    void Detach();
    void Reattach() {
        Detach();
        Attach();
    }
    static void WriteShape(const Outline& outline, b2Shape& shape);
    b2Body* MakeStaticBody();
    Outline CurrentOutline() const;
    void Reshape();
    // Follows moves, scaling, reparenting and layer changes made since the last step.
    void FollowTransform();

    bool isTrigger_ = false;
    Vector2 offset_;

    Physics2D* physics_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr; // unlinked by the body before it goes
    b2Body* staticBody_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    Outline outline_;
    bool registered_ = false;
    std::size_t slot_ = 0; // index in the physics collider list
};

} // namespace engine
