#include "app/Autopilot.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/NimboGameStateManager.h"
#include "game/player/InputController.h"
#include "platform/joystick/Joystick.h"

#include <cmath>

namespace app {

engine::Vector2 Autopilot::Direction() const {
    float radians = heading * engine::Mathf::Deg2Rad;
    return {-std::sin(radians), std::cos(radians)};
}

void Autopilot::PickCurve() {
    if (engine::Random::value() < swerveChance) {
        float side = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
        targetTurnRate = side * engine::Random::Range(minSwerveRate, maxSwerveRate);
        curveTimeLeft = engine::Random::Range(minSwerveTime, maxSwerveTime);
        return;
    }
    targetTurnRate = engine::Random::Range(-maxTurnRate, maxTurnRate);
    curveTimeLeft = engine::Random::Range(minCurveTime, maxCurveTime);
}

void Autopilot::Update() {
    auto* states = game::NimboGameStateManager::Instance();
    if (states && states->CurrentGameState() != game::GameState::Gameplay) {
        // Let go while a menu or an end screen is up; the run controller resets the stick too.
        if (holding) Hold(engine::Vector2::zero());
        return;
    }
    float dt = engine::Time::deltaTime();
    curveTimeLeft -= dt;
    if (curveTimeLeft <= 0.0f) PickCurve();
    turnRate += (targetTurnRate - turnRate) * engine::Mathf::Clamp01(turnEasing * dt);
    heading = engine::Mathf::Repeat(heading + turnRate * dt, 360.0f);
    Hold(Direction());
}

void Autopilot::Hold(engine::Vector2 direction) {
    game::InputController* input = game::InputController::Instance();
    platform::Joystick* stick = input ? input->Joystick() : nullptr;
    if (!stick) return;
    stick->SetDirection(direction);
    holding = direction.sqrMagnitude() > 0.0f;
}

} // namespace app
