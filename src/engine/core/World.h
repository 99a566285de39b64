#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneManager;

// An engine service that joins the frame: physics steps after FixedUpdate, drawing in the render
// phase. Systems are made on first use and live as long as the world.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterFixedStep() {}
    virtual void Render() {}
    // After Render, outside the frame's work: showing the frame on the screen.
    virtual void Present() {}
    virtual void EndOfFrame() {}
    // Called before a game object is deleted, so a system can drop what it holds for it.
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

// Wall-clock seconds one frame spent on each kind of work (the swap to the screen not included).
struct FrameWork {
    double update = 0.0;  // Starts, FixedUpdate, Update, routines, LateUpdate, destruction
    double physics = 0.0; // the systems' fixed steps: physics and its contact reports
    double render = 0.0;  // drawing the world and the UI
    double Total() const { return update + physics + render; }
};

// Owns every object and runs the frame. One world is current at a time; the game reaches it
// through World::Current(), Time and the free helpers below.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current() { return *current_; }
    static World* CurrentOrNull() { return current_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (or the first frame end after the delay).
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);

    // One frame: Starts, fixed steps, Starts, Update, routines, LateUpdate, render, destruction.
    void Tick(float frameDelta);
    // The app went to the background (the window lost focus) or came back: OnApplicationPause of
    // every component of an active object, enabled or not.
    void SendApplicationPause(bool paused);

    float time() const { return inFixedStep_ ? fixedTime_ : time_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    static constexpr float fixedDeltaTime = 0.02f;
    // The most game time one frame runs, and with it the most fixed steps it catches up: a frame
    // that took longer (a slow machine, a stall) runs only this much and the rest is dropped, so
    // the game slows down instead of running ever more steps that make the next frame slower still.
    static constexpr float defaultMaximumDeltaTime = 1.0f / 3.0f;
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    // Never below one fixed step, or a slow machine would stop the game.
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = std::max(seconds, fixedDeltaTime); }
    long frameCount() const { return frameCount_; }
    long fixedStepCount() const { return fixedStepCount_; }
    // What the last finished Tick spent its time on.
    const FrameWork& lastFrameWork() const { return lastFrameWork_; }
    float realtimeSinceStartup() const;

    template <class T> T& System() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systemIndex_[typeid(T)] = systems_.size();
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T> T* FindSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }
    SceneManager& Scenes() { return *scenes_; }

    // Objects made inside a build scope wake (Awake, OnEnable) when the outermost scope closes, so
    // builders set authored values first.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    // Changes whenever an object or component is made, starts going or goes, or an object moves to
    // another parent: what a search of the objects found stays true while it holds.
    unsigned HierarchyVersion() const { return hierarchyVersion_; }
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    // Components of a kind on active objects (on every object not going, with includeInactive),
    // in the order of the objects' making, then of their place on the object. The first search of
    // a kind walks every object; from then on the world keeps that kind's components as they are
    // added and go.
    template <class T> T* FindObjectOfType() const {
        for (const KindMember& m : KindOf(typeid(T), &AsKind<T>).members)
            if (Findable(*m.component)) return static_cast<T*>(m.as);
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const KindMember& m : KindOf(typeid(T), &AsKind<T>).members)
            if (includeInactive ? Present(*m.component) : Findable(*m.component))
                out.push_back(static_cast<T*>(m.as));
        return out;
    }

    // Routines of a component (see Component::StartCoroutine).
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    std::size_t RoutineCount() const { return routines_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    // A component of a searched kind: the object's making order, and the component seen as the kind.
    struct KindMember {
        unsigned long long made;
        Component* component;
        void* as;
    };
    using KindCast = void* (*)(Component&);
    struct Kind {
        KindCast cast;
        std::vector<KindMember> members; // by made, then by place on the object
    };
    template <class T> static void* AsKind(Component& c) { return dynamic_cast<T*>(&c); }
    Kind& KindOf(const std::type_info& type, KindCast cast) const;
    static void Join(Kind& kind, Component& c);
    static bool Present(const Component& c);
    static bool Findable(const Component& c);

    struct RunningRoutine {
        const Component* owner;
        std::shared_ptr<Lifetime> life;
        Routine::Handle handle;
    };
    struct DelayedDestroy {
        std::shared_ptr<Lifetime> life;
        GameObject* object;
        float at;
    };

    // Each joins every step; one that turns out not to use a step leaves it at the next compaction.
    void RegisterComponent(Component* c) {
        ++hierarchyVersion_;
        c->joined_ = ++componentsJoined_;
        c->inSteps_ = Component::idleFixedUpdate | Component::idleUpdate | Component::idleLateUpdate;
        for (auto& step : steps_)
            step.push_back(c);
        for (auto& [type, kind] : kinds_)
            Join(kind, *c);
    }
    void QueueActivation(Component* c);
    void QueueStart(Component* c) { pendingStarts_.push_back(c); }
    void RunPendingStarts();
    // The components taking part in the step a component's idle flag stands for.
    template <class T> static T& StepIndexed(std::array<T, 3>& bySteps, unsigned idle) {
        return bySteps[static_cast<std::size_t>(std::countr_zero(idle))];
    }
    std::vector<Component*>& StepList(unsigned idle) { return StepIndexed(steps_, idle); }
    template <class F> void ForEachRunning(unsigned idle, F&& f);
    void ResumeRoutines();
    void FixedStep();
    void DestroyPending();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void MarkDestroying(GameObject* object);
    void Compact();
    void SweepLists();
    void SweepStepList(unsigned idle);
    void SweepObjects();

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Who takes part in FixedUpdate, Update and LateUpdate, in the order they were added.
    std::array<std::vector<Component*>, 3> steps_;
    std::vector<Component*> pendingActivation_;
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<RunningRoutine> routines_;
    // What went or fell idle since the last sweep: the sweep takes just these out of the lists
    // instead of asking every object and component whether it is still there.
    std::vector<GameObject*> goneObjects_;
    std::vector<Component*> goneComponents_;
    std::array<std::vector<Component*>, 3> fellIdle_; // by step
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, std::size_t> systemIndex_;
    mutable std::unordered_map<std::type_index, Kind> kinds_;
    unsigned long long objectsMade_ = 0;
    unsigned long long componentsJoined_ = 0;
    std::unique_ptr<SceneManager> scenes_;
    int buildDepth_ = 0;
    bool inFixedStep_ = false;
    bool inTick_ = false;
    unsigned hierarchyVersion_ = 0;
    bool needsCompact_ = false;
    bool listsStale_ = false; // a component or object went, or a component fell idle
    bool tearingDown_ = false;
    float time_ = 0.0f;
    float fixedTime_ = 0.0f;
    float deltaTime_ = 0.0f;
    float maximumDeltaTime_ = defaultMaximumDeltaTime;
    double accumulator_ = 0.0;
    long frameCount_ = 0;
    long fixedStepCount_ = 0;
    std::chrono::steady_clock::time_point startedAt_;
    FrameWork frameWork_;
    FrameWork lastFrameWork_;
    World* previous_ = nullptr;
    static inline World* current_ = nullptr;
};

// Builds objects with deferred wake-up for the lifetime of the scope.
class BuildScope {
public:
    explicit BuildScope(World& world = World::Current()) : world_(world) { world_.BeginBuild(); }
    ~BuildScope() { world_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    World& world_;
};

inline void Destroy(GameObject* object, float delay = 0.0f) {
    if (object) World::Current().Destroy(object, delay);
}
inline void Destroy(Component* component) {
    if (component) World::Current().Destroy(component);
}

} // namespace engine
