/*
 * Keeps local position, rotation and scale, and works out world values from the parent chain when
 * they are asked for. A local write ends in Touch, which clears the matching bits in known_ and
 * passes the loss down to the children; the next read finds a bit missing and fills that cache
 * again. World-space setters convert into the parent's space and then use the local ones.
 * SetParent and physics write the local fields directly and drop the caches themselves.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void Transform::Touch(unsigned char changed) {
    ++version_;
    ++placement_;
    known_ &= static_cast<unsigned char>(~changed);
    TouchChildren(changed);
}

// Everything below moves; it turns or grows only when this object did, and then sits elsewhere
// from this object's origin.
void Transform::TouchChildren(unsigned char changed) {
    const unsigned char turnedOrGrown = changed & (knownRotation | knownScale);
    // A parent that only moves costs a child its position bit alone. One that turns also costs it
    // rotation and fromParent_, since that offset was built with the parent's rotation and scale.
    const unsigned char below = turnedOrGrown | knownPosition | (turnedOrGrown ? knownFromParent : 0);
    for (Transform* c : children_)
        c->Touch(below);
}

// What this object keeps of its own world placement depends only on the parts above it and
// its own part that changed; everything below moves.
void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch(knownPosition | knownFromParent);
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Touch(knownRotation);
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch(knownScale);
}

// The parent's step of TransformPoint, with its turned and grown part kept.
Vector3 Transform::WorkOutPosition() const {
    if (!(known_ & knownFromParent)) {
        // With a parent at (10, 0, 0), unrotated and scaled by 2, a local (1, 0, 0) gives an
        // offset of (2, 0, 0) and, if that parent is at the top, a world position of (12, 0, 0).
        fromParent_ = parent_->localRotation_ * Vector3::Scale(parent_->localScale_, localPosition_);
        known_ |= knownFromParent;
    }
    const Vector3 p = fromParent_ + parent_->localPosition_;
    position_ = parent_->parent_ ? parent_->parent_->TransformPoint(p) : p;
    known_ |= knownPosition;
    return position_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::WorkOutRotation() const {
    rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    known_ |= knownRotation;
    return rotation_;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::WorkOutScale() const {
    scale_ = parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
    known_ |= knownScale;
    return scale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The outermost ancestor is undone first, then each level takes off position, rotation and
    // scale, the reverse of TransformPoint. An axis scaled to 0 cannot be undone and yields 0.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

namespace {

std::string Quoted(const Transform& t) {
    return "\"" + t.gameObject()->name() + "\"";
}

// A parent that would close a loop in the hierarchy is refused; say so, naming both objects.
void RefuseLoop(const Transform& child, const Transform& parent) {
    if (&parent == &child) {
        Log::Warning(
            "Transform: " + Quoted(child) +
            " cannot be its own parent; it stays where it is. Pass another parent, or null for the root.");
        return;
    }
    Log::Warning("Transform: " + Quoted(child) + " cannot go under " + Quoted(parent) +
                 ", which hangs below it; " + Quoted(child) + " stays where it is. Move " + Quoted(parent) +
                 " out from under " + Quoted(child) + " first, or pick a parent outside its tree.");
}

} // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        RefuseLoop(*this, *parent);
        return;
    }
    // The world values must be read before the link changes; afterwards a missing one would be
    // worked out from the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // Unlike in InverseTransformPoint, a parent scale of 0 leaves the world value as the local
        // one. Otherwise a world scale of 6 under a parent scaled by 2 becomes 3.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRot : worldRot;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    }
    // The fields were written directly, so this drops the caches for the whole subtree. It is
    // needed even when the local values stay, because the world placement then jumps.
    Touch();
    owner_.OnParentChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

Transform* Transform::Find(std::string_view childName) const {
    // Slash-separated paths walk down the hierarchy.
    auto slash = childName.find('/');
    std::string_view head = childName.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed branch does not end the search: for "a/b", if the first child named a has no b,
        // the next child named a is tried.
        if (Transform* deeper = c->Find(childName.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetFromPhysics(Vector3 worldPosition, Quaternion worldRotation) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation;
    // This object's version_ stays as it is, but the children go through Touch and do count as
    // moved.
    known_ = 0;
    ++placement_;
    TouchChildren(knownAll);
}

void Transform::SetFromPhysics(Vector3 worldPosition) {
    if (parent_) {
        SetFromPhysics(worldPosition, rotation());
        return;
    }
    // Without a parent, position() reads localPosition_ directly, so no bit needs clearing, and
    // the cached rotation and scale still hold.
    localPosition_ = worldPosition;
    ++placement_;
    TouchChildren(knownPosition);
}

} // namespace engine
