#pragma once

#include "app/EndOfRunPilot.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <optional>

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
    // Orbs within this reach draw the wanted heading toward them; a chest draws it from anywhere.
    float pickupRadius = 45.0f;
    float pickupPull = 1.5f;
    float chestPull = 15.0f;
    float pickupScanInterval = 0.25f;
    float chestCommitDistance = 14.0f;
    float chestApproachThrottle = 0.55f;
    // A boss draws the car to this distance, close enough that it is the guns' nearest target.
    float huntDistance = 7.0f;
    float huntPull = 10.0f;
    // A choice screen is read this long before the autopilot taps a card.
    float choiceDelay = 0.8f;
    // A pull toward a general direction, set anew now and then, so the car roams into new ground
    // instead of circling where it has been (orbs and crowds bend its path enough).
    float roamPull = 3.5f;
    float roamNearOrbs = 0.4f; // share of the pull while orbs are near
    float minRoamTime = 20.0f;
    float maxRoamTime = 40.0f;
    float minRoamTurn = 10.0f; // degrees, either way
    float maxRoamTurn = 45.0f;
    // Below this share of its health the car drives to a repair circle in reach and parks in it.
    float repairHealthShare = 0.6f;
    float repairSeekRadius = 140.0f;
    float parkDistance = 3.0f;

    // Degrees from +y, counter-clockwise.
    float Heading() const { return heading; }
    engine::Vector2 Direction() const;

    // From now on the scenario holds the stick; the autopilot only chooses on the screens.
    void LeaveStickToScript() {
        stickScripted = true;
        holding = false;
    }

    void Update() override;

private:
    struct Horde {
        engine::Vector2 push; // sum of pushes away from nearby zombies; zero when none is close
        engine::Vector2
            hunt; // toward the nearest boss while it is farther than huntDistance, away when nearer
    };
    Horde LookAtHorde() const;
    void SteerAwayFromCrowd(float dt);
    // The pull toward the nearest chest, else the nearest orb; zero when none is in reach.
    void ScanPickups();
    void Choose(float dt);
    void PickCurve();
    void Scan(float dt);
    // Toward the current roaming direction, which turns now and then.
    engine::Vector2 RoamPull(float dt);
    // The centre of the nearest repair circle in reach while the car needs one.
    std::optional<engine::Vector2> RepairCircle() const;
    // Drives to the circle and stops in its middle.
    void ParkIn(engine::Vector2 circle, float dt);
    void Hold(engine::Vector2 direction);

    float heading = 0.0f;
    float turnRate = 0.0f;
    float targetTurnRate = 0.0f;
    float curveTimeLeft = 0.0f;
    bool holding = false;
    engine::Vector2 pull;
    bool chestClose = false;
    bool chestInPlay = false;
    float scanTimeLeft = 0.0f;
    float choiceTimeLeft = 0.0f;
    float roamHeading = 0.0f;
    float roamTimeLeft = 0.0f;
    std::optional<engine::Vector2> home; // where the car was when it first roamed
    std::optional<engine::Vector2> repairCircle;
    EndOfRunPilot endOfRun;
    bool stickScripted = false;
};

} // namespace app
