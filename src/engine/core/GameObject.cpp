/*
 * Adds components to an object and keeps its active state in step with its parents. Attach takes
 * ownership, links the component to its object, then hands it to the world. SetActive or a new
 * parent recomputes the combined state, and only a real change travels on to components and
 * children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = &transform_;
    if (destroying_) c->destroying_ = true;
    components_.push_back(std::move(component));
    ForgetFound();
    world_.RegisterComponent(c);
    world_.QueueActivation(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    ++world_.hierarchyVersion_;
    Transform* p = transform_.parent();
    if (p) scene_ = p->gameObject()->scene_;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // An unchanged result ends the walk, since the children depend on this flag and not on
    // activeSelf_.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!now) {
        // Deactivation stops routines; disabling a single component does not.
        for (auto& c : components_)
            world_.StopRoutines(*c);
    }
    // Indexing stays valid if a Refresh adds a component and the vector reallocates.
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->Refresh();
    auto children = transform_.children();
    for (Transform* child : children)
        child->gameObject()->RefreshActiveInHierarchy();
}

} // namespace engine
