#pragma once

#include "app/EndOfRunPilot.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace app {

// A built-in driver for demos and long runs: holds the on-screen stick the way a thumb would,
// wandering in smooth curves with now and then a sharp swerve that throws the car into a drift.
// It never moves the car itself. When the run stops for a revive or an end screen, it chooses there.
class Autopilot : public engine::Component {
public:
    // Wanted heading turns of a gentle curve, degrees per second, either way.
    float maxTurnRate = 60.0f;
    float minCurveTime = 1.5f;
    float maxCurveTime = 4.0f;
    // A swerve turns the wanted heading faster than the car can follow, so it slides.
    float swerveChance = 0.3f;
    float minSwerveRate = 240.0f;
    float maxSwerveRate = 320.0f;
    float minSwerveTime = 0.4f;
    float maxSwerveTime = 0.8f;
    // How quickly the turn rate eases into the next curve, per second.
    float turnEasing = 6.0f;
    // Zombies closer than this push the wanted heading away from them, the nearer the harder.
    float dangerRadius = 28.0f;
    float avoidStrength = 10.0f;
    // How fast the heading swings round to flee, degrees per second.
    float fleeTurnRate = 200.0f;

    // Degrees from +y, counter-clockwise.
    float Heading() const { return heading; }
    engine::Vector2 Direction() const;

    void Update() override;

private:
    // Sum of pushes away from nearby zombies; zero when none is close.
    engine::Vector2 CrowdPush() const;
    void SteerAwayFromCrowd(float dt);
    void PickCurve();
    void Hold(engine::Vector2 direction);

    float heading = 0.0f;
    float turnRate = 0.0f;
    float targetTurnRate = 0.0f;
    float curveTimeLeft = 0.0f;
    bool holding = false;
    EndOfRunPilot endOfRun;
};

} // namespace app
