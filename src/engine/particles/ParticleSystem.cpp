/*
 * Runs a particle effect frame by frame. Update ages and moves the live particles, looks for
 * touches and reports them, and then advances the cycle clock, which emits new particles by rate
 * and by burst. Play, Pause and Stop change the playback state that Update reads: a paused system
 * freezes, while a stopped one still moves its remaining particles. The cycle clock, the carried
 * rate fraction and the per-burst counts together record what the cycle has already emitted, so
 * they must be reset in step.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinDuration = 0.05f;
constexpr float kMaxConeAngle = 89.9f;

float Pick(ParticleRange range) {
    // Equal ends draw no random number.
    return range.min == range.max ? range.min : Random::Range(range.min, range.max);
}
} // namespace

template <class F> void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (child != this) f(*child);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // Only a stopped system starts afresh. A paused one keeps its clock, remaining delay and
        // carried fraction, and a playing one is left as it is.
        if (ps.state_ == State::Stopped) {
            ps.RestartCycle();
            ps.delayLeft_ = std::max(ps.main.startDelay, 0.0f);
            ps.rateCarry_ = 0.0f;
        }
        ps.state_ = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        // A stopped system is not paused, so a later Play still starts a new cycle.
        if (ps.state_ == State::Playing) ps.state_ = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps.state_ = State::Stopped;
        // Resets the clock at once, so time() reads 0 while leftover particles are still flying.
        ps.RestartCycle();
        ps.delayLeft_ = 0.0f;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not queued; a count of zero or less emits
    // nothing.
    for (int i = 0; i < count && particleCount() < main.maxParticles; ++i)
        particles_.push_back(NewParticle());
}

bool ParticleSystem::isEmitting() const {
    // Also true during the start delay, when nothing is being emitted yet.
    return state_ == State::Playing && !cycleFinished_;
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    // Local particles move along with the emitter; world ones stay where they were left.
    if (main.simulationSpace == ParticleSimulationSpace::World) return particle.position;
    return transform().TransformPoint(particle.position);
}

void ParticleSystem::OnEnable() {
    world().System<RenderSystem>().AddParticleSystem(*this);
    // A system disabled while playing keeps its state and carries on when enabled, without a
    // restart. Children are left out because each starts itself in its own OnEnable.
    if (main.playOnAwake && isStopped()) Play(false);
}

void ParticleSystem::OnDisable() {
    if (RenderSystem* render = world().FindSystem<RenderSystem>()) render->RemoveParticleSystem(*this);
}

void ParticleSystem::Update() {
    if (state_ == State::Paused) return;
    float dt = Time::deltaTime();
    // Old particles move before Advance emits, so a new particle spends its first frame at its
    // birth position with age 0.
    SimulateParticles(dt);
    Collide();
    // Read again because a collision handler may have stopped or paused the system.
    if (state_ != State::Playing) return;
    Advance(dt);
    if (cycleFinished_ && particles_.empty()) Stop(false);
}

float ParticleSystem::Duration() const {
    // The minimum also bounds the loop in Advance: each full cycle uses up at least 0.05 s of dt.
    return std::max(main.duration, kMinDuration);
}

void ParticleSystem::Advance(float dt) {
    if (delayLeft_ > 0.0f) {
        // Time left over from the delay goes to the cycle: with dt 0.1 and 0.03 s of delay left,
        // 0.07 s is emitted.
        float waited = std::min(dt, delayLeft_);
        delayLeft_ -= waited;
        dt -= waited;
        if (delayLeft_ > 0.0f) return;
    }
    // A step may cross one or more cycle ends. With duration 5, time_ 4.9 and dt 0.3, it emits for
    // 4.9 to 5, restarts, then emits for 0 to 0.2.
    while (!cycleFinished_) {
        float end = time_ + dt;
        if (end < Duration()) {
            EmitOverSpan(time_, end);
            time_ = end;
            return;
        }
        EmitOverSpan(time_, Duration());
        dt = end - Duration();
        if (!main.looping) {
            // The clock rests at the end and emission is over; Update stops the system once the
            // last particle is gone.
            time_ = Duration();
            cycleFinished_ = true;
            return;
        }
        RestartCycle();
    }
}

// Rate emission for the span, plus every burst repeat due by its end (a burst at 0 fires at once).
void ParticleSystem::EmitOverSpan(float from, float to) {
    if (!emission.enabled) return;
    // Whole particles are emitted and the fraction is kept. At rate 10 and 0.016 s a frame, 0.16
    // is added each time; the seventh frame reaches 1.12, emits one and keeps 0.12. Particles
    // refused by maxParticles are not owed later.
    rateCarry_ += std::max(emission.rateOverTime, 0.0f) * (to - from);
    int due = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
    // Bursts added during a cycle start at zero fired; the existing counts stay.
    burstsFired_.resize(emission.bursts.size());
    for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& burst = emission.bursts[i];
        // The count, not `from`, prevents a repeat from firing twice, and the loop catches up when
        // several fall due in one span. A burst at 1 with cycleCount 3 and interval 0.5 fires at
        // 1, 1.5 and 2.
        while (burstsFired_[i] < burst.cycleCount &&
               burst.time + static_cast<float>(burstsFired_[i]) * burst.repeatInterval <= to) {
            // The + 1 makes maxCount itself a possible result.
            Emit(burst.minCount == burst.maxCount ? burst.minCount
                                                  : Random::Range(burst.minCount, burst.maxCount + 1));
            ++burstsFired_[i];
        }
    }
}

void ParticleSystem::RestartCycle() {
    // rateCarry_ is left alone, so a looping system loses no fraction at the seam; Play clears it.
    time_ = 0.0f;
    cycleFinished_ = false;
    burstsFired_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::SimulateParticles(float dt) {
    std::erase_if(particles_, [dt](Particle& p) {
        // Ageing happens inside the removal test, so expired particles are gone before the rest
        // move and take the colour of their new age.
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        p.position += p.velocity * dt;
        p.color = FadedColor(p);
    }
}

void ParticleSystem::Collide() {
    // Cleared even when the module is off, so old touches are not reported again.
    touches_.clear();
    const Physics2D* physics = collision.enabled ? world().FindSystem<Physics2D>() : nullptr;
    if (!physics) return;
    for (Particle& p : particles_) {
        if (p.collided) continue;
        const Vector3 at = WorldPosition(p);
        Collider2D* hit =
            physics->OverlapCircle({at.x, at.y}, p.size * collision.radiusScale, collision.collidesWith);
        // A hit on the system's own object does not use up the particle's single touch.
        if (!hit || hit->gameObject() == gameObject()) continue;
        p.collided = true;
        // The loss is added as age: 0.5 of a 4 s lifetime adds 2 s, which also moves the fade
        // forward. At 1 the particle is removed below.
        p.age += Mathf::Clamp01(collision.lifetimeLoss) * p.lifetime;
        const bool world = main.simulationSpace == ParticleSimulationSpace::World;
        touches_.push_back(
            {hit->gameObject(), {at, world ? p.velocity : transform().TransformDirection(p.velocity)}});
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Runs after the loops over particles_, because a handler may call Emit or Clear and change
    // that vector.
    ReportTouches();
}

// Once per touched object, in the order they were first touched.
void ParticleSystem::ReportTouches() {
    std::vector<GameObject*> touched;
    for (const Touch& t : touches_)
        if (std::find(touched.begin(), touched.end(), t.other) == touched.end()) touched.push_back(t.other);
    GameObject& self = *gameObject();
    for (GameObject* other : touched) {
        // Tested for each object, since an earlier handler may have begun destroying either side.
        if (other->IsDestroying() || self.IsDestroying()) continue;
        for (Component* c : self.GetComponents<Component>())
            c->OnParticleCollision(*other);
        for (Component* c : other->GetComponents<Component>())
            c->OnParticleCollision(self);
    }
}

int ParticleSystem::GetCollisionEvents(const GameObject& other,
                                       std::vector<ParticleCollisionEvent>& events) const {
    int count = 0;
    for (const Touch& t : touches_) {
        if (t.other != &other) continue;
        events.push_back(t.event);
        ++count;
    }
    return count;
}

Particle ParticleSystem::NewParticle() const {
    // One disc point sets both start and direction, so particles born near the rim fly out widest.
    // With the shape off it is zero, and they leave the centre straight along local z.
    Vector2 disc = shape.enabled ? Random::insideUnitCircle() : Vector2{};
    disc = {disc.x * shape.scale.x, disc.y * shape.scale.y};
    // The clamp keeps the angle short of 90 degrees, where the tangent has no finite value. At 45
    // degrees the spread is 1, so a rim point at (1, 0) with unit scale heads along (1, 0, 1).
    float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, kMaxConeAngle) * Mathf::Deg2Rad);
    Vector3 offset{disc.x * shape.radius, disc.y * shape.radius, 0.0f};
    Vector3 velocity = Vector3{disc.x * spread, disc.y * spread, 1.0f}.normalized() * Pick(main.startSpeed);

    Particle p;
    bool world = main.simulationSpace == ParticleSimulationSpace::World;
    p.position = world ? transform().TransformPoint(offset) : offset;
    p.velocity = world ? transform().TransformDirection(velocity) : velocity;
    p.lifetime = Pick(main.startLifetime);
    p.size = Pick(main.startSize);
    p.startColor = main.startColor;
    p.color = FadedColor(p);
    return p;
}

Color ParticleSystem::FadedColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    // A particle without lifetime takes the end colour instead of dividing by zero.
    float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    Color fade = Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t);
    return {p.startColor.r * fade.r, p.startColor.g * fade.g, p.startColor.b * fade.b,
            p.startColor.a * fade.a};
}

} // namespace engine
