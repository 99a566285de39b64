/*
 * Turns the stick into motion once per physics step: Drive finds the angle to the wanted heading,
 * turns the car, eases the throttle, rolls forward, then derives drift and tilt. The order matters
 * because later stages read fields that earlier ones have just set. FixedUpdate then measures the
 * distance rolled and sets the sounds and skid smoke. Leaving Gameplay disables the component and
 * pauses its effects.
 */
#include "game/player/NimboVehicleControllerArcade.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/GameplayOnly.h"
#include "game/player/IVehicleDataHolder.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/player/SteeringAngle.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Positive for a value at or below 0, negative above.
float AgainstSign(float value) {
    return value <= 0.0f ? 1.0f : -1.0f;
}

} // namespace

void NimboVehicleControllerArcade::Awake() {
    vehicleDataHolder = GetComponent<IVehicleDataHolder>();
    // Roll overwrites the emission rate, so the authored value is kept here as the full-throttle
    // amount.
    if (ExhaustSmoke) maxExhaustSmokeEmission = ExhaustSmoke->emission.rateOverTime;
}

void NimboVehicleControllerArcade::Start() {
    // Gives the speed measurement a real starting point, even if a step passes without Drive.
    previoursPosition = transform().position();
    GameplayOnly::Follow(this, &NimboVehicleControllerArcade::Instance_OnGameStateChanged);
}

void NimboVehicleControllerArcade::OnDestroy() {
    GameplayOnly::Unfollow(this, &NimboVehicleControllerArcade::Instance_OnGameStateChanged);
}

void NimboVehicleControllerArcade::SetSkid(bool value) {
    // Called every driven step, but listeners hear only actual changes.
    if (value == skid) return;
    skid = value;
    OnSkidChanged.Invoke(skid);
}

float NimboVehicleControllerArcade::SpeedFactor() const {
    IVehicleDataHolder* holder = vehicleDataHolder.Get();
    // 150 percent becomes 1.5; a car without a data holder runs at nominal speed.
    return holder ? holder->SpeedModificator() / 100.0f : 1.0f;
}

void NimboVehicleControllerArcade::FixedUpdate() {
    const Player* player = Player::Instance();
    // A wrecked car answers no stick.
    if (player && !player->IsAliveInRun()) return;
    if (InputController* input = InputController::Instance()) Drive(input->AxisInput());
    // This is distance per physics step, not per second. Roll stores the position after the turn,
    // so the swing around the pivot is left out. Rolling 0.5 units gives an engine pitch of 2.
    currentVelocity = engine::Vector2::Distance(previoursPosition, transform().position());
    if (engineSound) engineSound->SetPitch(currentVelocity * 2.0f + 1.0f);
    if (skidSound) skidSound->SetMute(!skid);
    SetSkidSmoke(skid);
}

void NimboVehicleControllerArcade::Drive(engine::Vector2 stick) {
    const float dt = engine::Time::deltaTime();
    // Read before the turn, so the car rolls along the heading it had when the step began.
    const engine::Vector2 nose = transform().up();
    angleToTarget = 0.0f;
    float throttleInput = 0.0f;
    if (float magnitude = stick.magnitude(); magnitude != 0.0f) {
        angleToTarget = SteeringAngle(stick, nose);
        // Any push counts as at least half throttle: a magnitude of 0.2 becomes 0.5, while a
        // centred stick stays at 0.
        throttleInput = std::max(magnitude, minInputMagnitude);
    }
    // Limits the turn to this step's share. With 90 degrees to go, a step of 0.02 s and a steering
    // speed of 200, the turn is 4 degrees with the sign reversed, so -4.
    float turn = std::min(std::fabs(angleToTarget), dt * steeringSpeed) * AgainstSign(angleToTarget);
    // The curve is read with the throttle before this step's change.
    TurnAboutPivot(turn * steeringCurve.Evaluate(accelerationTime));
    // Uses the turn before the steering curve scales it. A 4 degree turn at 0.2 divides by 1.8, so
    // full stick asks for about 0.56.
    Throttle(throttleInput / (std::fabs(turn) * steeringMaxSpeedReductionModifier + 1.0f), dt);
    Roll(nose, dt);
    Drift(dt);
    Tilt();
}

void NimboVehicleControllerArcade::TurnAboutPivot(float degrees) {
    engine::Quaternion turn = engine::Quaternion::AngleAxis(degrees, engine::Vector3::forward());
    engine::Transform& car = transform();
    // Taken once, before the car moves. Turning about a pivot off the car's origin shifts its
    // position as well as its rotation; without a pivot it turns on the spot.
    engine::Vector3 centre = pivot ? pivot->transform().position() : car.position();
    car.SetPosition(centre + turn * (car.position() - centre));
    car.SetRotation(turn * car.rotation());
}

void NimboVehicleControllerArcade::Throttle(float target, float dt) {
    // The change is proportional to the gap, so the throttle moves fast at first and then levels
    // off. From 0 toward 1 at 0.6 and 0.02 s, the first step adds 0.012.
    float gap = std::fabs(target - accelerationTime);
    if (target > accelerationTime)
        accelerationTime += gap * dt * accelerationModifier;
    else
        accelerationTime -= gap * dt * decelerationModifier;
    accelerationTime = engine::Mathf::Clamp01(accelerationTime);
}

void NimboVehicleControllerArcade::Roll(engine::Vector2 nose, float dt) {
    float curve = accelerationCurve.Evaluate(accelerationTime);
    float distance = dt * maxSpeed * SpeedFactor() * curve;
    // Positive while slowing: going from 0.5 to 0.4 units per step gives 0.1, which Tilt turns
    // into pitch.
    acceleration = previousSpeed - distance;
    previousSpeed = distance;
    previoursPosition = transform().position();
    transform().Translate(nose * distance);
    // Smoke follows the curve: the share of the top speed this throttle gives.
    if (ExhaustSmoke) ExhaustSmoke->emission.rateOverTime = maxExhaustSmokeEmission * curve;
}

void NimboVehicleControllerArcade::Drift(float dt) {
    bool settling = std::fabs(angleToTarget) < driftThresholdAngle;
    // A sharp turn aims for a drift as strong as the throttle, signed against the angle: full
    // throttle at 30 degrees aims for -1.
    float target = settling ? 0.0f : accelerationTime * AgainstSign(angleToTarget);
    float rate = settling ? driftDecreaseSpeedModifier : driftIncreaseSpeedModifier;
    // The step shrinks with the gap and cannot pass the target. From 0 toward -1 at rate 1 and
    // 0.02 s it reaches -0.02; settling uses the larger default rate of 10, so the body
    // straightens sooner.
    driftingTime =
        engine::Mathf::MoveTowards(driftingTime, target, rate * dt * std::fabs(target - driftingTime));
    driftingTime = engine::Mathf::Clamp(driftingTime, -1.0f, 1.0f);
    // The curve is read by strength alone, and the side is put back afterwards.
    float side = engine::Mathf::Sign(driftingTime);
    float amount = driftingCurve.Evaluate(std::fabs(driftingTime));
    currentDriftAngle = amount * maxDriftAngle * side;
    if (model) model->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, currentDriftAngle));
    // The same threshold now applies to the body's drift angle: with a 25 degree maximum, a curve
    // value of 0.2 reaches 5 and starts the skid.
    SetSkid(std::fabs(currentDriftAngle) >= driftThresholdAngle);
    currentSideTiltAngle = amount * maxSideTiltAngle * side;
}

// Needs acceleration from Roll and the side tilt from Drift. The body rests at a pitch of -90, so
// an acceleration of 0.02 at 400 gives -82.
void NimboVehicleControllerArcade::Tilt() {
    if (!body) return;
    // Pitch with the change of speed (nose dips while slowing), roll away from the drift side.
    body->transform().SetLocalRotation(engine::Quaternion::Euler(
        acceleration * forwardTiltAngleModifier - 90.0f, 0.0f, -currentSideTiltAngle));
}

void NimboVehicleControllerArcade::SetSkidSmoke(bool on) {
    engine::ParticleSystem* left = SkidSmokeLeft.Get();
    engine::ParticleSystem* right = SkidSmokeRight.Get();
    if (!left || !right) return;
    if (!on) {
        left->Stop();
        // Smoke is requested every step while skidding, so it starts only when neither side is
        // emitting; otherwise it would be played again each time.
        right->Stop();
    } else if (!left->isEmitting() && !right->isEmitting()) {
        left->Play();
        right->Play();
    }
}

void NimboVehicleControllerArcade::Instance_OnGameStateChanged(GameState state) {
    bool gameplay = state == GameState::Gameplay;
    SetEnabled(gameplay);
    // A disabled component gets no physics steps to quiet these effects, so they are paused here.
    if (!gameplay) {
        if (engineSound) engineSound->Pause();
        if (skidSound) skidSound->Pause();
        if (SkidSmokeLeft && SkidSmokeRight) {
            SkidSmokeLeft->Pause();
            SkidSmokeRight->Pause();
        }
        if (ExhaustSmoke) ExhaustSmoke->Pause();
        return;
    }
    if (engineSound) engineSound->UnPause();
    if (skidSound) skidSound->UnPause();
    if (ExhaustSmoke) ExhaustSmoke->Play();
    // Requested whatever the skid state; the next step that reaches the end of FixedUpdate sets
    // the smoke from skid again.
    SetSkidSmoke(true);
}

} // namespace game
