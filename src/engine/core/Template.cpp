/*
 * Builds an object tree from a template: creates a root under the parent, lets the builder fill
 * it, then places it if a position was given. The BuildScope lasts until return, so filling and
 * placing both happen inside it. A template without a builder gives a bare root.
 */
#include "engine/core/Template.h"

#include "engine/core/World.h"

namespace engine {

GameObject* Template::Instantiate() const {
    // Unlike the parent-only overload, this puts the root at the origin even if the builder moved
    // it.
    return Instantiate(Vector3::zero(), Quaternion::identity(), nullptr);
}

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation) const {
    return Instantiate(position, rotation, nullptr);
}

GameObject* Template::Instantiate(Transform* parent) const {
    World& world = World::Current();
    BuildScope scope(world);
    GameObject* root = world.CreateGameObject(name_, parent);
    if (builder_) builder_(*root);
    return root;
}

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
    World& world = World::Current();
    BuildScope scope(world);
    GameObject* root = world.CreateGameObject(name_, parent);
    if (builder_) builder_(*root);
    // Set after the builder, so these replace any position and rotation it gave the root.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    return root;
}

GameObject* Template::InstantiateAt(Vector3 position, Transform* parent) const {
    World& world = World::Current();
    BuildScope scope(world);
    GameObject* root = world.CreateGameObject(name_, parent);
    if (builder_) builder_(*root);
    root->transform().SetPosition(position);
    return root;
}

} // namespace engine
