/*
 * Suspends and resumes routines. A timed or frame wait records its due time and frame in the
 * promise, and Step resumes the routine once both have come and any condition holds. A parent
 * waits while its child runs, and resumes in the same step in which the child ends.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().resumeAt = Time::time() + seconds;
    // Even a wait of 0 seconds lasts until the next frame.
    h.promise().resumeFrame = Time::frameCount() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().resumeAt = 0.0f;
    h.promise().resumeFrame = Time::frameCount() + 1;
}

bool Routine::Step(Handle h, float now, long frame) {
    auto& p = h.promise();
    if (p.child) {
        if (Step(p.child, now, frame)) return true;
        Destroy(std::exchange(p.child, {}));
    } else {
        if (frame < p.resumeFrame || now < p.resumeAt) return true;
        if (p.until) {
            if (!p.until()) return true;
            // Cleared before resuming, or it would also hold up the next wait.
            p.until = nullptr;
        }
    }
    h.resume();
    // A freshly awaited child starts at once, like a routine that is started.
    while (!h.done() && p.child && !p.child.done()) {
        if (!Step(p.child, now, frame)) {
            Destroy(std::exchange(p.child, {}));
            h.resume();
        } else {
            break;
        }
    }
    return !h.done();
}

void Routine::Destroy(Handle h) {
    if (!h) return;
    if (h.promise().child) Destroy(h.promise().child);
    h.destroy();
}

} // namespace engine
