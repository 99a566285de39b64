#include "app/Autopilot.h"

#include "app/ChoicePicker.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/core/NimboGameStateManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/pickups/Collectable.h"
#include "game/pickups/HealObjective.h"
#include "game/pickups/WeaponChest.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "platform/joystick/Joystick.h"

#include <cmath>
#include <limits>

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
    float dt = engine::Time::deltaTime();
    if (states && states->CurrentGameState() != game::GameState::Gameplay) {
        // Let go while a menu or an end screen is up; the run controller resets the stick too.
        if (holding) Hold(engine::Vector2::zero());
        if (states->CurrentGameState() == game::GameState::GameplayMenu) Choose(dt);
        endOfRun.Update(dt);
        return;
    }
    choiceTimeLeft = choiceDelay;
    if (stickScripted) return;
    Scan(dt);
    if (repairCircle) {
        ParkIn(*repairCircle, dt);
        return;
    }
    curveTimeLeft -= dt;
    if (curveTimeLeft <= 0.0f) PickCurve();
    turnRate += (targetTurnRate - turnRate) * engine::Mathf::Clamp01(turnEasing * dt);
    heading = engine::Mathf::Repeat(heading + turnRate * dt, 360.0f);
    SteerAwayFromCrowd(dt);
    // Slower near a chest, so the car's turn does not carry it round the chest.
    Hold(Direction() * (chestClose ? chestApproachThrottle : 1.0f));
}

// Pickups and repair circles are looked for a few times a second, not every frame.
void Autopilot::Scan(float dt) {
    scanTimeLeft -= dt;
    if (scanTimeLeft > 0.0f) return;
    ScanPickups();
    repairCircle = RepairCircle();
    scanTimeLeft = pickupScanInterval;
}

engine::Vector2 Autopilot::RoamPull(float dt) {
    roamTimeLeft -= dt;
    if (roamTimeLeft <= 0.0f) {
        // Each leg sets off away from where the run began, bent a little either way, so the car
        // works outward instead of wandering back over ground it has seen.
        const game::Player* player = game::Player::Instance();
        const engine::Vector2 car =
            player ? engine::Vector2(player->transform().position()) : engine::Vector2{};
        if (!home) home = car;
        const engine::Vector2 outward = car - *home;
        const float base = outward.magnitude() > 1.0f
                               ? engine::Vector2::SignedAngle(engine::Vector2::up(), outward)
                               : roamHeading;
        const float side = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
        roamHeading =
            engine::Mathf::Repeat(base + side * engine::Random::Range(minRoamTurn, maxRoamTurn), 360.0f);
        roamTimeLeft = engine::Random::Range(minRoamTime, maxRoamTime);
    }
    const float radians = roamHeading * engine::Mathf::Deg2Rad;
    return engine::Vector2{-std::sin(radians), std::cos(radians)} * roamPull;
}

std::optional<engine::Vector2> Autopilot::RepairCircle() const {
    const game::Player* player = game::Player::Instance();
    if (!player || player->CurrentHealth() >= player->MaxHealth() * repairHealthShare) return std::nullopt;
    const engine::Vector2 car = player->transform().position();
    std::optional<engine::Vector2> nearest;
    float nearestDistance = repairSeekRadius;
    for (const game::HealObjective* circle : world().FindObjectsOfType<game::HealObjective>()) {
        const engine::Vector2 at = circle->transform().position();
        const float distance = engine::Vector2::Distance(car, at);
        if (distance >= nearestDistance) continue;
        nearest = at;
        nearestDistance = distance;
    }
    return nearest;
}

void Autopilot::ParkIn(engine::Vector2 circle, float dt) {
    const game::Player* player = game::Player::Instance();
    if (!player) return;
    const engine::Vector2 toward = circle - engine::Vector2(player->transform().position());
    if (toward.magnitude() <= parkDistance) {
        Hold(engine::Vector2::zero());
        return;
    }
    const float target = engine::Vector2::SignedAngle(engine::Vector2::up(), toward);
    heading = engine::Mathf::MoveTowardsAngle(heading, target, fleeTurnRate * dt);
    Hold(Direction());
}

void Autopilot::Choose(float dt) {
    choiceTimeLeft -= dt;
    if (choiceTimeLeft > 0.0f) return;
    if (ClaimOpenChoice()) choiceTimeLeft = choiceDelay;
}

void Autopilot::ScanPickups() {
    pull = {};
    chestClose = false;
    chestInPlay = false;
    const game::Player* player = game::Player::Instance();
    if (!player) return;
    const engine::Vector2 car = player->transform().position();
    float bestScore = 0.0f;
    for (const game::Collectable* pickup : world().FindObjectsOfType<game::Collectable>()) {
        if (pickup->IsCollected()) continue;
        const engine::Vector2 toward = engine::Vector2(pickup->transform().position()) - car;
        const float distance = toward.magnitude();
        if (distance < 1e-3f) continue;
        // A chest is worth the trip from anywhere (its arrow shows the way); orbs only nearby.
        const bool chest = dynamic_cast<const game::WeaponChest*>(pickup) != nullptr;
        if (!chest && distance >= pickupRadius) continue;
        const float score = chest ? chestPull : pickupPull * (1.0f - distance / pickupRadius);
        if (score <= bestScore) continue;
        bestScore = score;
        pull = toward / distance * score;
        chestClose = chest && distance < chestCommitDistance;
        chestInPlay = chestInPlay || chest;
    }
}

namespace {

// A square from which up every root reaches `length`: a zombie that far away needs no root taken
// to know it is out of danger.
float SquareAtLeast(float length) {
    float square = length * length;
    while (std::sqrt(square) < length)
        square = std::nextafter(square, std::numeric_limits<float>::infinity());
    return square;
}

} // namespace

// One look over the horde: the zombies close to the car push it away, the nearest boss calls it.
Autopilot::Horde Autopilot::LookAtHorde() const {
    const game::Player* player = game::Player::Instance();
    const game::EnemySpawner* spawner = game::EnemySpawner::Instance();
    if (!player || !spawner) return {};
    const engine::Vector2 car = player->transform().position();
    const float outOfDanger = SquareAtLeast(dangerRadius);
    Horde horde;
    engine::Vector2 boss;
    float bossDistance = 0.0f;
    for (const auto& enemy : spawner->SpawnedEnemies()) {
        if (!enemy) continue;
        const engine::Vector2 at = enemy->transform().position();
        if (enemy->Type == game::EnemyType::normal) {
            const engine::Vector2 away = car - at;
            if (away.sqrMagnitude() >= outOfDanger) continue; // its distance reaches dangerRadius
            const float distance = away.magnitude();
            if (distance >= dangerRadius || distance < 1e-3f) continue;
            horde.push += away / distance * (1.0f - distance / dangerRadius);
            continue;
        }
        const engine::Vector2 toward = at - car;
        const float distance = toward.magnitude();
        if (distance < 1e-3f || (bossDistance > 0.0f && distance >= bossDistance)) continue;
        boss = toward / distance;
        bossDistance = distance;
    }
    if (bossDistance > 0.0f)
        horde.hunt = boss * (huntPull *
                             engine::Mathf::Clamp((bossDistance - huntDistance) / huntDistance, -1.0f, 1.0f));
    return horde;
}

void Autopilot::SteerAwayFromCrowd(float dt) {
    // Near a chest the car drives straight in, whatever is around it. It roams only while no boss
    // or chest calls it, and gently while orbs lie near.
    const Horde horde = LookAtHorde();
    const engine::Vector2 hunt = horde.hunt;
    const float roaming = chestInPlay || hunt.sqrMagnitude() > 0.0f ? 0.0f
                          : pull.sqrMagnitude() > 0.0f              ? roamNearOrbs
                                                                    : 1.0f;
    const engine::Vector2 roam = roaming > 0.0f ? RoamPull(dt) * roaming : engine::Vector2{};
    const engine::Vector2 push =
        chestClose ? pull * avoidStrength : horde.push * avoidStrength + pull + hunt + roam;
    if (push.sqrMagnitude() < 1e-6f) return;
    const engine::Vector2 wanted = (Direction() + push).normalized();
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
