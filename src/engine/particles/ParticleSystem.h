#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Color.h"

#include <vector>

namespace engine {

// A float picked between two ends (both included) for each new particle; equal ends give a constant.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float constant) : min(constant), max(constant) {}
    constexpr ParticleRange(float min_, float max_) : min(min_), max(max_) {}
};

struct Particle {
    Vector3 position; // in the system's simulation space; ParticleSystem::WorldPosition converts
    Vector3 velocity; // in the simulation space, units per second
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color startColor;
    Color color;           // startColor faded by the colour over lifetime
    bool collided = false; // each particle touches one object at most once
};

// One particle's touch of an object, in world space.
struct ParticleCollisionEvent {
    Vector3 intersection;
    Vector3 velocity;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle effect. Particles are born at the emitter, fly straight (no gravity) and fade; the
// renderer draws particles(). Playback: Play starts (or resumes after Pause) the clock; emission
// runs while playing; Stop ends emission and lets live particles finish unless told to clear.
// A non-looping system stops by itself once its duration has passed and its particles are gone.
//
// With the collision module on, each particle touches at most one collider of the mask once, after
// it moves: both objects' components hear OnParticleCollision (the particle system's with the
// touched object, the touched object's with the particle system's), and GetCollisionEvents lists
// that frame's touches of an object, one per particle.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f; // seconds of one cycle; at least 0.05
        bool looping = true;
        bool playOnAwake = true;
        float startDelay = 0.0f;
        ParticleRange startLifetime{5.0f};
        ParticleRange startSpeed{5.0f};
        ParticleRange startSize{1.0f};
        Color startColor = Color::white();
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        int maxParticles = 1000;
    };
    struct Burst {
        float time = 0.0f; // seconds into each cycle
        int minCount = 1;  // both ends included
        int maxCount = 1;
        int cycleCount = 1; // repeats within a cycle, repeatInterval apart
        float repeatInterval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles per second
        std::vector<Burst> bursts;
    };
    // A cone around the emitter's forward axis (turn the emitter so forward lies on the ground):
    // particles start on a disc of `radius` across the axis and fly out at up to `angle` degrees
    // from it; `scale` squeezes the disc and the spread along the emitter's right (x) and up (y).
    struct ShapeModule {
        bool enabled = true;
        float angle = 25.0f;
        float radius = 1.0f;
        Vector3 scale = Vector3::one();
    };
    // Multiplies each particle's start colour, from `start` at birth to `end` at death.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();
        Color end = Color::white().WithAlpha(0.0f);
    };

    struct CollisionModule {
        bool enabled = false;
        int collidesWith = LayerMask::everything;
        float radiusScale = 0.5f;  // a particle touches within this share of its size
        float lifetimeLoss = 0.0f; // share of its lifetime a particle loses on its touch; 1 ends it
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    CollisionModule collision;

    // withChildren: also the particle systems on active child objects.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits at once, whatever the playback state.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    // Seconds into the current cycle, after the start delay; 0 when stopped.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 WorldPosition(const Particle& particle) const;
    // This frame's touches of the object, appended; returns how many there are.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& events) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <class F> void ForSelfAndChildren(bool withChildren, F&& f);
    float Duration() const;
    void Advance(float dt);
    void EmitOverSpan(float from, float to);
    void RestartCycle();
    void SimulateParticles(float dt);
    void Collide();
    void ReportTouches();
    Particle NewParticle() const;
    Color FadedColor(const Particle& particle) const;

    State state_ = State::Stopped;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float rateCarry_ = 0.0f;       // fraction of a particle owed by the rate
    std::vector<int> burstsFired_; // per burst, cycles fired in the current cycle
    bool cycleFinished_ = false;   // a non-looping system has run its duration
    std::vector<Particle> particles_;
    struct Touch {
        GameObject* other; // the frame's touches go before any object is destroyed
        ParticleCollisionEvent event;
    };
    std::vector<Touch> touches_;
};

} // namespace engine
