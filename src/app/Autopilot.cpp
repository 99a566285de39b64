#include "app/Autopilot.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/NimboGameStateManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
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
        endOfRun.Update(engine::Time::deltaTime());
        return;
    }
    float dt = engine::Time::deltaTime();
    curveTimeLeft -= dt;
    if (curveTimeLeft <= 0.0f) PickCurve();
    turnRate += (targetTurnRate - turnRate) * engine::Mathf::Clamp01(turnEasing * dt);
    heading = engine::Mathf::Repeat(heading + turnRate * dt, 360.0f);
    SteerAwayFromCrowd(dt);
    Hold(Direction());
}

engine::Vector2 Autopilot::CrowdPush() const {
    const game::Player* player = game::Player::Instance();
    const game::EnemySpawner* spawner = game::EnemySpawner::Instance();
    if (!player || !spawner) return {};
    const engine::Vector2 car = player->transform().position();
    engine::Vector2 push;
    for (const auto& enemy : spawner->SpawnedEnemies()) {
        if (!enemy) continue;
        const engine::Vector2 away = car - engine::Vector2(enemy->transform().position());
        const float distance = away.magnitude();
        if (distance >= dangerRadius || distance < 1e-3f) continue;
        push += away / distance * (1.0f - distance / dangerRadius);
    }
    return push;
}

void Autopilot::SteerAwayFromCrowd(float dt) {
    const engine::Vector2 push = CrowdPush();
    if (push.sqrMagnitude() < 1e-6f) return;
    const engine::Vector2 wanted = (Direction() + push * avoidStrength).normalized();
    const float target = engine::Vector2::SignedAngle(engine::Vector2::up(), wanted);
    heading = engine::Mathf::MoveTowardsAngle(heading, target, fleeTurnRate * dt);
}

void Autopilot::Hold(engine::Vector2 direction) {
    game::InputController* input = game::InputController::Instance();
    platform::Joystick* stick = input ? input->Joystick() : nullptr;
    if (!stick) return;
    stick->SetDirection(direction);
    holding = direction.sqrMagnitude() > 0.0f;
}

} // namespace app
