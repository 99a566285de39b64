#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace app {

// A built-in driver for demos and long runs: holds the on-screen stick the way a thumb would,
// wandering in smooth curves. It never moves the car itself.
class Autopilot : public engine::Component {
public:
    // Largest turn of the wanted heading, degrees per second.
    float maxTurnRate = 70.0f;
    // How long one curve is held before a new one is picked, seconds.
    float minCurveTime = 1.5f;
    float maxCurveTime = 4.0f;
    // How quickly the turn rate eases into the new curve, per second.
    float turnEasing = 1.5f;

    // Degrees from +y, counter-clockwise.
    float Heading() const { return heading; }
    engine::Vector2 Direction() const;

    void Update() override;

private:
    void PickCurve();
    void Hold(engine::Vector2 direction);

    float heading = 0.0f;
    float turnRate = 0.0f;
    float targetTurnRate = 0.0f;
    float curveTimeLeft = 0.0f;
    bool holding = false;
};

} // namespace app
