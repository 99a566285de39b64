#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class World;

// Behaviour attached to a game object. The world calls the lifecycle methods in the documented
// order; a disabled component gets no FixedUpdate, Update or LateUpdate but keeps its event
// subscriptions and running routines.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const { return *transform_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    template <class T, class G = GameObject> T* GetComponent() const {
        return static_cast<G*>(gameObject_)->template GetComponent<T>();
    }

    // Runs the routine at once up to its first wait; it then resumes after Update each frame it is
    // due, until it ends or the object is deactivated or destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override one of these three is soon left out of that step.
    virtual void FixedUpdate() { idleSteps_ |= idleFixedUpdate; }
    virtual void Update() { idleSteps_ |= idleUpdate; }
    virtual void LateUpdate() { idleSteps_ |= idleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class World;

    static constexpr unsigned idleFixedUpdate = 1u;
    static constexpr unsigned idleUpdate = 2u;
    static constexpr unsigned idleLateUpdate = 4u;

    // Brings OnEnable/OnDisable (and the first Awake) in line with enabled and active flags.
    void Refresh();
    bool ShouldRun() const { return live_ && started_ && !destroying_; }

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr; // the object's, kept here so asking for it is a read
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // OnEnable called, OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool activationPending_ = true;
    unsigned idleSteps_ = 0;        // the per-step methods found not overridden
    unsigned inSteps_ = 0;          // the step lists that still hold it
    unsigned long long joined_ = 0; // the world's count of components added, this one included
};

} // namespace engine
