/*
 * Ties a named object to its world, its transform and the components it holds, and answers
 * searches for components by type. Single lookups go through Look, which scans components_ once
 * per kind and stores the outcome in found_; list searches scan afresh each time. Searches down or
 * up the tree repeat the same lookup on each object reached through the transforms. Both paths
 * pass over components marked as going, so found_ has to be cleared whenever components_ or one of
 * those marks changes.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class World;
class Scene;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Set by Destroy: the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, which leaves owned null.
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // What a kind's search found is kept until a component is added or starts going: the widgets
    // and shapes are asked for theirs many times a frame.
    template <class T> T* GetComponent() const { return static_cast<T*>(Look<T>().component); }
    // Each component of the kind in order, as GetComponents lists them, without making the list
    // when there is at most one.
    template <class T, class Visit> void ForEachComponent(Visit&& visit) const {
        // Held by value, so a visit that leads to ForgetFound can't pull the result away.
        const Found found = Look<T>();
        if (!found.several) {
            if (found.component) visit(static_cast<T*>(found.component));
            return;
        }
        for (T* t : GetComponents<T>())
            visit(t);
    }
    // The cast accepts a base class or interface as T, so one component can turn up under several
    // kinds.
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // Depth first, this object before its children. Unless includeInactive is set, an inactive
    // object ends the search of its whole branch.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Starts at this object itself and ignores the active flags.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject()->template GetComponent<T>()) return found;
        return nullptr;
    }
    const PooledVector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;

    // Appends to the caller's one list, parents ahead of their children, so no level builds and
    // copies a list of its subtree.
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    // The components changed, or which of them are going.
    void ForgetFound() { found_.clear(); }
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // Built while the members declared below it are still uninitialised, and destroyed after
    // components_.
    Transform transform_{*this};
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    unsigned long long made_ = 0; // the world's count of objects made, this one included
    PooledVector<std::unique_ptr<Component>> components_;
    // component holds a T* turned into void*, which may differ from the Component address, so it
    // may only be cast back to the same T.
    struct Found {
        const std::type_info* kind;
        void* component; // the first, as the kind, or null
        bool several;
    };
    template <class T> Found Look() const {
        // A hit is returned without looking at destroying_ again; only ForgetFound makes the scan
        // run anew.
        for (const Found& f : found_)
            if (f.kind == &typeid(T)) return f;
        Found found{&typeid(T), nullptr, false};
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
                if (found.component) {
                    // With components A, B, A and T = A, the first A stays in component, the
                    // second sets several, and the scan stops.
                    found.several = true;
                    break;
                }
                found.component = t;
            }
        // A null result is stored too, so asking again for an absent kind costs no casts.
        found_.push_back(found);
        return found;
    }
    // Mutable because const lookups fill it: even a const GetComponent writes to the object.
    mutable PooledVector<Found> found_;
};

} // namespace engine
