/*
 * Runs a world frame by frame: Tick starts new components, takes the fixed steps that are due,
 * updates, resumes routines, draws, and then carries out destruction. Destruction goes in stages:
 * Destroy marks and queues, DestroyPending runs the callbacks and marks things dead, and Compact
 * takes them out of the lists and frees them. Raw pointers in those lists therefore stay usable
 * until Compact, which the loops rely on when callbacks create or destroy things. Objects are held
 * in making order and step lists in joining order, so a sweep can find what leaves by binary
 * search.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace engine {

namespace {

// Adds the seconds from one mark to the next to a frame's tally.
class WorkClock {
public:
    WorkClock() : mark_(std::chrono::steady_clock::now()) {}
    void Charge(double& to) {
        const auto now = std::chrono::steady_clock::now();
        to += std::chrono::duration<double>(now - mark_).count();
        // The same reading ends one charge and begins the next, so no time falls between them.
        mark_ = now;
    }

private:
    std::chrono::steady_clock::time_point mark_;
};
} // namespace

World::World() : startedAt_(std::chrono::steady_clock::now()), previous_(current_) {
    // Set before the SceneManager is built, so code that asks for the current world meanwhile gets
    // this one.
    current_ = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    tearingDown_ = true;
    // Everything goes, as on quitting: OnDisable and OnDestroy still run.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        // Callbacks may create objects, so roots are gathered anew on each pass. The limit of
        // eight keeps a callback that creates something each time from holding this up forever.
        std::vector<GameObject*> roots;
        for (auto& o : objects_)
            if (o->IsAlive() && !o->transform().parent()) roots.push_back(o.get());
        // Marks all the trees before any callback of this pass runs, so one tree's OnDestroy
        // already finds the others marked.
        for (GameObject* r : roots)
            MarkDestroying(r);
        for (GameObject* r : roots)
            if (r->IsAlive()) DestroyNow(r);
        DestroyPending();
        Compact();
    }
    for (auto& r : routines_)
        Routine::Destroy(r.handle);
    routines_.clear();
    systems_.clear();
    scenes_.reset();
    if (current_ == this) current_ = previous_;
}

float World::realtimeSinceStartup() const {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - startedAt_).count();
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    ++hierarchyVersion_;
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    // The numbers rise and objects are appended, so objects_ stays sorted by made_, which
    // SweepObjects needs.
    go->made_ = ++objectsMade_;
    objects_.push_back(std::move(owned));
    go->scene_ = &scenes_->ActiveScene();
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

void World::QueueActivation(Component* c) {
    if (buildDepth_ > 0) {
        pendingActivation_.push_back(c);
        return;
    }
    c->activationPending_ = false;
    c->Refresh();
}

void World::EndBuild() {
    // Builds nest, and the outermost one does the waking. The list is swapped out first because
    // waking a component may queue others, and IsAlive catches one destroyed by a component woken
    // before it.
    if (--buildDepth_ > 0) return;
    std::vector<Component*> pending;
    pending.swap(pendingActivation_);
    for (Component* c : pending)
        c->activationPending_ = false;
    for (Component* c : pending)
        if (c->IsAlive()) c->Refresh();
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroying_) return;
    if (delay > 0.0f) {
        // The life token is kept beside the pointer because the object may be freed before its
        // time comes. A delay of 2 asked for at time 10 is due in the first frame whose time
        // reaches 12.
        delayedDestroy_.push_back({object->LifeToken(), object, time_ + delay});
        return;
    }
    MarkDestroying(object);
    pendingDestroy_.push_back(object);
}

void World::SendApplicationPause(bool paused) {
    // Gathered first: a listener may create objects.
    std::vector<Component*> listeners;
    for (const auto& o : objects_)
        if (o->IsAlive() && o->activeInHierarchy() && !o->IsDestroying())
            for (const auto& c : o->components())
                if (!c->destroying_) listeners.push_back(c.get());
    // One listener may destroy another, so the flag is read again just before each call.
    for (Component* c : listeners)
        if (!c->destroying_) c->OnApplicationPause(paused);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    ++hierarchyVersion_;
    component->destroying_ = true;
    component->gameObject_->ForgetFound();
    pendingComponentDestroy_.push_back(component);
}

void World::MarkDestroying(GameObject* object) {
    ++hierarchyVersion_;
    object->destroying_ = true;
    for (auto& c : object->components_)
        c->destroying_ = true;
    object->ForgetFound();
    for (Transform* child : object->transform().children())
        MarkDestroying(child->gameObject());
}

void World::RunPendingStarts() {
    // A Start may queue further components, so batches are taken until none is left.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        for (Component* c : batch) {
            // Cleared before the checks, so a component skipped because it is not live can be
            // queued again later.
            c->startQueued_ = false;
            if (c->started_ || !c->live_ || c->destroying_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// A crowd's components lie all over the heap: each is asked for a few ahead of its turn, so its
// flags and method table are at hand when it comes.
constexpr std::size_t kLookAhead = 8;

template <class F> void World::ForEachRunning(unsigned idle, F&& f) {
    std::vector<Component*>& step = StepList(idle);
    // The count is fixed up front, so a component that joins during the pass waits for the next
    // one. Entries are reached by index because a join may reallocate the list.
    const std::size_t n = step.size();
    auto run = [&](Component* c) {
        if (!c->ShouldRun()) return;
        f(*c);
        if (c->idleSteps_ & idle) {
            // It is only noted here, since removing it now would shift the entries still to be
            // visited. Several fixed steps in one frame may note the same component again;
            // SweepStepList drops the repeats.
            StepIndexed(fellIdle_, idle).push_back(c);
            needsCompact_ = listsStale_ = true;
        }
    };
    // The last few have nobody left to ask ahead for.
    std::size_t i = 0;
    for (; i + kLookAhead < n; ++i) {
        const char* ahead = reinterpret_cast<const char*>(step[i + kLookAhead]);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
        run(step[i]);
    }
    for (; i < n; ++i)
        run(step[i]);
}

void World::FixedStep() {
    WorkClock clock;
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime;
    ForEachRunning(Component::idleFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    clock.Charge(frameWork_.update);
    // Systems step after the FixedUpdate calls, so they work with what those have just set.
    // AfterFixedStep waits until all systems have stepped.
    for (auto& s : systems_)
        s->FixedStep(fixedDeltaTime);
    for (auto& s : systems_)
        s->AfterFixedStep();
    ++fixedStepCount_;
    inFixedStep_ = false;
    clock.Charge(frameWork_.physics);
}

void World::Tick(float frameDelta) {
    frameWork_ = {};
    inTick_ = true;
    // A negative delta becomes 0, and a long stall is cut to maximumDeltaTime_, which also bounds
    // the number of fixed steps in one frame.
    deltaTime_ = std::clamp(frameDelta, 0.0f, maximumDeltaTime_);
    time_ += deltaTime_;
    ++frameCount_;
    WorkClock clock;
    RunPendingStarts();
    clock.Charge(frameWork_.update);
    accumulator_ += deltaTime_;
    // With a step of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 into the next
    // frame. The small tolerance lets 0.0199995 count as a full step instead of slipping a frame
    // through rounding.
    while (accumulator_ + 1e-6 >= fixedDeltaTime) {
        accumulator_ -= fixedDeltaTime;
        FixedStep();
    }
    // Restarted without charging, because FixedStep has already charged its own time and it would
    // count twice.
    clock = {};
    // Components queued during the fixed steps get their Start here, ahead of their first Update.
    RunPendingStarts();
    ForEachRunning(Component::idleUpdate, [](Component& c) { c.Update(); });
    ResumeRoutines();
    ForEachRunning(Component::idleLateUpdate, [](Component& c) { c.LateUpdate(); });
    clock.Charge(frameWork_.update);
    for (auto& s : systems_)
        s->Render();
    clock.Charge(frameWork_.render);
    for (auto& s : systems_)
        s->Present();
    // Restarted again, so the time spent in Present goes to no tally.
    clock = {};
    DestroyPending();
    for (auto& s : systems_)
        s->EndOfFrame();
    inTick_ = false;
    scenes_->EndOfFrame();
    if (needsCompact_) Compact();
    clock.Charge(frameWork_.update);
    lastFrameWork_ = frameWork_;
}

void World::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!owner.gameObject()->activeInHierarchy() || owner.destroying_) {
        Log::Warning("Routine could not be started on " + owner.gameObject()->name() +
                     ": the object is inactive");
        Routine::Destroy(h);
        return;
    }
    // Listed before its first step, so a StopRoutines call made from within that step finds it.
    routines_.push_back({&owner, owner.LifeToken(), h});
    if (!Routine::Step(h, time(), frameCount_)) {
        // Finished at once; the entry may have moved while it ran.
        for (auto& r : routines_)
            if (r.handle == h) r.owner = nullptr;
        needsCompact_ = true;
    }
}

void World::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) {
            // Only the owner is cleared, since the call may come from inside this very routine;
            // Compact destroys the handle later.
            r.owner = nullptr;
            needsCompact_ = true;
        }
}

void World::ResumeRoutines() {
    // Routines started during this pass have already had their first step and wait for the next
    // frame. Each entry is copied because such a start may reallocate routines_.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RunningRoutine r = routines_[i];
        if (!r.owner) continue;
        if (!r.life->alive || !Routine::Step(r.handle, time_, frameCount_)) {
            // Ended or orphaned: freed at the next compaction.
            routines_[i].owner = nullptr;
            needsCompact_ = true;
        }
    }
}

void World::DestroyPending() {
    for (auto& d : delayedDestroy_) {
        if (d.life->alive && d.at <= time_) {
            Destroy(d.object);
            d.object = nullptr;
        }
    }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.object || !d.life->alive; });

    // Callbacks may queue more, so this repeats until both lists stay empty. A component whose
    // object is going too is left to DestroyNow.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps)
            if (c->IsAlive() && !c->gameObject_->destroying_) DestroyComponentNow(c);
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroy_);
        for (GameObject* o : objs)
            if (o->IsAlive()) DestroyNow(o);
    }
}

void World::DestroyComponentNow(Component* c) {
    ++hierarchyVersion_;
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    StopRoutines(*c);
    std::erase(pendingStarts_, c);
    c->MarkDead();
    goneComponents_.push_back(c);
    auto& list = c->gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    // Ownership moves to the graveyard instead of ending here, because step lists and kinds still
    // hold raw pointers until the sweep.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
    c->gameObject_->ForgetFound();
    needsCompact_ = listsStale_ = true;
}

void World::DestroyNow(GameObject* object) {
    ++hierarchyVersion_;
    std::vector<GameObject*> subtree{object};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().children())
            subtree.push_back(child->gameObject());

    // The passes are separate so that OnDisable has run across the whole tree before the first
    // OnDestroy, and nothing in it is marked dead until these callbacks are done.
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->awoken_) c->OnDestroy();
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            StopRoutines(*c);
            std::erase(pendingStarts_, c.get());
            std::erase(pendingActivation_, c.get());
            c->MarkDead();
            goneComponents_.push_back(c.get());
        }
        for (auto& s : systems_)
            s->OnObjectDestroyed(*o);
        o->MarkDead();
        goneObjects_.push_back(o);
    }
    if (Transform* p = object->transform().parent()) std::erase(p->children_, &object->transform());
    needsCompact_ = listsStale_ = true;
}

// Dead objects leave the lists once a frame; their memory goes with the graveyard.
void World::Compact() {
    needsCompact_ = false;
    // A finished routine asks for compaction without making the lists stale, and the sweep is then
    // skipped.
    if (listsStale_) SweepLists();
    for (auto& r : routines_)
        if (!r.owner && r.handle) {
            Routine::Destroy(r.handle);
            r.handle = {};
        }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

// Only after something went or fell idle, and only what did: the lists keep their order, so
// what leaves is taken out in one pass that compares addresses, never visiting the thousands of
// objects and components that stay.
void World::SweepLists() {
    listsStale_ = false;
    for (unsigned idle : {Component::idleFixedUpdate, Component::idleUpdate, Component::idleLateUpdate})
        SweepStepList(idle);
    SweepObjects();
    for (auto& [type, kind] : kinds_)
        std::erase_if(kind.members, [](const KindMember& m) { return !m.component->IsAlive(); });
    goneComponents_.clear();
    // Emptied last, because the steps above still read fields of the dead objects and components.
    graveyard_.clear();
    componentGraveyard_.clear();
}

namespace {

// Takes `leaving` out of `list`, the rest keeping their order. Both are sorted by `key`, no key
// twice, so each leaver is found by halving and what stays between two leavers moves down as one
// block. Stops at the first leaver not found, leaving it and those after it in the list.
template <class T, class P, class Key, class Out>
bool TakeOutInOrder(std::vector<T>& list, const std::vector<P>& leaving, P (*of)(const T&), Key key,
                    Out&& out) {
    auto from = list.begin(); // the first not yet looked at
    auto kept = list.end();   // where what stays goes next, once something left
    bool all = true;
    for (P p : leaving) {
        const auto at =
            std::lower_bound(from, list.end(), key(p), [&](const T& t, auto k) { return key(of(t)) < k; });
        if (at == list.end() || of(*at) != p) {
            all = false;
            break;
        }
        // Taking keys 2 and 5 out of 1 to 6: the first find sets kept to the slot of 2, the second
        // moves 3 and 4 down into it and the slot after. The final move brings 6 down behind them,
        // and erasing the tail leaves 1, 3, 4, 6.
        kept = kept == list.end() ? at : std::move(from, at, kept);
        out(*at);
        from = at + 1;
    }
    if (kept == list.end()) return all;
    list.erase(std::move(from, list.end(), kept), list.end());
    return all;
}

Component* ComponentOf(Component* const& c) {
    return c;
}
GameObject* ObjectOf(const std::unique_ptr<GameObject>& o) {
    return o.get();
}

} // namespace

// A list holds its components in the order they were added.
void World::SweepStepList(unsigned idle) {
    std::vector<Component*>& fellIdle = StepIndexed(fellIdle_, idle);
    std::vector<Component*> leaving;
    for (const std::vector<Component*>* from : {&goneComponents_, &fellIdle})
        for (Component* c : *from)
            if (c->inSteps_ & idle) leaving.push_back(c);
    fellIdle.clear();
    if (leaving.empty()) return;
    std::sort(leaving.begin(), leaving.end(),
              [](const Component* a, const Component* b) { return a->joined_ < b->joined_; });
    // A component may be noted twice, or fall idle and then die. Sorting puts the copies side by
    // side, and TakeOutInOrder needs each key once.
    leaving.erase(std::unique(leaving.begin(), leaving.end()), leaving.end());
    // The bit records membership, so a component that dies later is not looked for in a list it
    // has left.
    for (Component* c : leaving)
        c->inSteps_ &= ~idle;
    TakeOutInOrder(
        StepList(idle), leaving, &ComponentOf, [](const Component* c) { return c->joined_; },
        [](Component*) {});
}

// The objects are held in their making order; the gone ones go to the graveyard in that order.
void World::SweepObjects() {
    std::vector<GameObject*> gone;
    gone.swap(goneObjects_);
    if (gone.empty()) return;
    std::sort(gone.begin(), gone.end(),
              [](const GameObject* a, const GameObject* b) { return a->made_ < b->made_; });
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    const bool all = TakeOutInOrder(
        objects_, gone, &ObjectOf, [](const GameObject* o) { return o->made_; },
        [this](std::unique_ptr<GameObject>& o) { graveyard_.push_back(std::move(o)); });
    if (all) return;
    // Not found in order: look at every object, as a sweep always may.
    for (auto& o : objects_)
        if (!o->IsAlive()) graveyard_.push_back(std::move(o));
    std::erase_if(objects_, [](const auto& o) { return !o; });
}

World::Kind& World::KindOf(const std::type_info& type, KindCast cast) const {
    // The first request for a type builds its list from the live components; later requests find
    // it there.
    auto [at, isNew] = kinds_.try_emplace(type, Kind{cast, {}});
    if (isNew)
        for (const auto& o : objects_)
            for (const auto& c : o->components_)
                if (c->IsAlive()) Join(at->second, *c);
    return at->second;
}

// Components join in their object's place: one added later to an older object goes before those
// of the objects made after it.
void World::Join(Kind& kind, Component& c) {
    void* as = kind.cast(c);
    if (!as) return;
    const unsigned long long made = c.gameObject_->made_;
    auto& members = kind.members;
    // An equal number goes after those already there, so with members made at 3, 3 and 7, another
    // from object 3 lands just before the 7.
    const auto at = std::upper_bound(members.begin(), members.end(), made,
                                     [](unsigned long long m, const KindMember& k) { return m < k.made; });
    members.insert(at, {made, &c, as});
}

bool World::Present(const Component& c) {
    const GameObject& o = *c.gameObject_;
    return c.IsAlive() && !c.destroying_ && o.IsAlive() && !o.IsDestroying();
}

bool World::Findable(const Component& c) {
    return Present(c) && c.gameObject_->activeInHierarchy();
}

GameObject* World::Find(const std::string& name) const {
    // Objects are held in making order, so the oldest active match wins.
    for (const auto& o : objects_)
        if (o->IsAlive() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (o->IsAlive() && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

} // namespace engine
