#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "game/core/GameState.h"

namespace engine {
class AudioSource;
class ParticleSystem;
} // namespace engine

namespace game {

class IVehicleDataHolder;
class SkidMark;

// Arcade driving of the player's car: the stick gives a wanted heading, the car turns toward it at
// a limited rate and rolls along its nose at a speed that builds up; sharp turns slow it and make
// the body drift and tilt, which drives the skid sound, smoke and trails. Moves the transform
// directly each physics step.
class NimboVehicleControllerArcade : public engine::Component {
public:
    static constexpr float minInputMagnitude = 0.5f;

    // Tuning.
    float maxSpeed = 25.0f;
    float steeringSpeed = 200.0f;
    float steeringMaxSpeedReductionModifier = 0.2f;
    float accelerationModifier = 0.6f;
    float decelerationModifier = 1.0f;
    float driftIncreaseSpeedModifier = 1.0f;
    float driftDecreaseSpeedModifier = 10.0f;
    float maxDriftAngle = 25.0f;
    float maxSideTiltAngle = 25.0f;
    float forwardTiltAngleModifier = 400.0f;
    float driftThresholdAngle = 5.0f;

    // Authored references.
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> pivot;
    engine::Ref<engine::GameObject> body;
    engine::AnimationCurve driftingCurve;
    engine::AnimationCurve accelerationCurve;
    engine::AnimationCurve steeringCurve;
    engine::Ref<engine::AudioSource> engineSound;
    engine::Ref<engine::AudioSource> skidSound;
    engine::Ref<engine::ParticleSystem> ExhaustSmoke;
    engine::Ref<SkidMark> skidMarkLeft;
    engine::Ref<SkidMark> skidMarkRight;
    // Placed under the skid marks by the player.
    engine::Ref<engine::ParticleSystem> SkidSmokeLeft;
    engine::Ref<engine::ParticleSystem> SkidSmokeRight;

    engine::Event<bool> OnSkidChanged;

    float AccelerationTime() const { return accelerationTime; }
    float Acceleration() const { return acceleration; }
    float DriftingTime() const { return driftingTime; }
    float CurrentDriftAngle() const { return currentDriftAngle; }
    float CurrentSideTiltAngle() const { return currentSideTiltAngle; }
    float AngleToTarget() const { return angleToTarget; }
    float CurrentVelocity() const { return currentVelocity; }
    SkidMark* SkidMarkLeft() const { return skidMarkLeft.Get(); }
    SkidMark* SkidMarkRight() const { return skidMarkRight.Get(); }
    bool Skid() const { return skid; }
    void SetSkid(bool value);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Drive(engine::Vector2 stick);
    void TurnAboutPivot(float degrees);
    void Throttle(float target, float dt);
    void Roll(engine::Vector2 nose, float dt);
    void Drift(float dt);
    void Tilt();
    void SetSkidSmoke(bool on);
    float SpeedFactor() const;
    void Instance_OnGameStateChanged(GameState state);

    engine::Ref<IVehicleDataHolder> vehicleDataHolder;
    float accelerationTime = 0.0f;
    float previousSpeed = 0.0f;
    float acceleration = 0.0f;
    float driftingTime = 0.0f;
    float currentDriftAngle = 0.0f;
    float currentSideTiltAngle = 0.0f;
    float angleToTarget = 0.0f;
    float currentVelocity = 0.0f;
    engine::Vector2 previoursPosition;
    float maxExhaustSmokeEmission = 0.0f;
    bool skid = false;
};

} // namespace game
