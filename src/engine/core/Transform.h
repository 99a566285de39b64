#pragma once

#include "engine/core/ObjectPool.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The axes a turn is measured about: the world's or the object's own.
enum class Space { World, Self };

// Position, rotation and scale of a game object, local to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return &owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const {
        if (!parent_) return localPosition_;
        return (known_ & knownPosition) ? position_ : WorkOutPosition();
    }
    void SetPosition(Vector3 p);
    Quaternion rotation() const { return (known_ & knownRotation) ? rotation_ : WorkOutRotation(); }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return (known_ & knownScale) ? scale_ : WorkOutScale(); }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // Turns about the local axes by Euler degrees.
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void Rotate(Vector3 eulerDegrees, Space relativeTo) {
        if (relativeTo == Space::Self)
            Rotate(eulerDegrees);
        else
            SetRotation(Quaternion::Euler(eulerDegrees) * rotation());
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    Transform* parent() const { return parent_; }
    // Keeps the world placement unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const PooledVector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    Transform* Find(std::string_view childName) const;
    bool IsChildOf(const Transform* other) const;

    // Bumped on every write; physics uses it to tell the engine moved a body.
    unsigned version() const { return version_; }
    // Changes whenever the world placement may have: a move of this object or of one above it,
    // physics' write-back included. What is worked out from the placement can be kept until then.
    unsigned placement() const { return placement_; }
    // Physics writes its result back without counting as a move by game code.
    void SetFromPhysics(Vector3 worldPosition, Quaternion worldRotation);
    // A body that did not turn: an object at the top keeps its rotation as it stands.
    void SetFromPhysics(Vector3 worldPosition);
    // Asks for what position() reads, a few turns ahead of a walk over thousands of objects.
    void Prefetch() const {
        __builtin_prefetch(&parent_);
        __builtin_prefetch(&position_);
        __builtin_prefetch(&fromParent_);
    }

private:
    friend class World;
    // The world placement is worked out when first asked after a move of this object or one
    // above it, and kept until the next: thousands of figures are asked for it several times a frame.
    // Where this object sits from its parent's origin, turned and grown by the parent, is kept
    // apart: a parent that only travels leaves it as it was.
    enum : unsigned char { knownPosition = 1, knownRotation = 2, knownScale = 4, knownFromParent = 8 };
    static constexpr unsigned char knownAll = knownPosition | knownRotation | knownScale | knownFromParent;
    // Below the top only: an object at the top stands where its local position says.
    Vector3 WorkOutPosition() const;
    Quaternion WorkOutRotation() const;
    Vector3 WorkOutScale() const;
    void Touch(unsigned char changed = knownAll);
    void TouchChildren(unsigned char changed);

    GameObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    PooledVector<Transform*> children_;
    unsigned version_ = 0;
    unsigned placement_ = 0;
    mutable unsigned char known_ = 0;
    mutable Vector3 position_;
    mutable Quaternion rotation_;
    mutable Vector3 scale_;
    mutable Vector3 fromParent_;
};

} // namespace engine
