/*
 * Keeps a component's lifecycle callbacks in step with its flags. SetEnabled changes a flag, and
 * Refresh compares the wanted state with live_, calling Awake once and OnEnable or OnDisable only
 * on a change. Routines are handed to the world.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const {
    return gameObject_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Component::Refresh() {
    if (activationPending_) return; // still inside a build scope
    if (!gameObject_->activeInHierarchy()) {
        if (live_) {
            live_ = false;
            OnDisable();
        }
        return;
    }
    if (!awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        awoken_ = true;
        Awake();
        if (!gameObject_->activeInHierarchy()) return;
    }
    bool want = enabled_ && !destroying_;
    if (want && !live_) {
        live_ = true;
        OnEnable();
        // A component switched off and on again before its Start is not queued twice.
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            world().QueueStart(this);
        }
    } else if (!want && live_) {
        live_ = false;
        OnDisable();
    }
}

void Component::StartCoroutine(Routine routine) {
    world().StartRoutine(*this, std::move(routine));
}

void Component::StopAllCoroutines() {
    world().StopRoutines(*this);
}

} // namespace engine
