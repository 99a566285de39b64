/*
 * Checks where the autopilot points the on-screen stick when the car is hurt or healthy and repair
 * circles lie at various distances. Each case builds a world with its circles, damages the car
 * once the run has begun, lets the run go on and then looks only at the stick.
 */
#include "app/Autopilot.h"

#include "game/lottery/RunFixture.h"
#include "game/pickups/HealObjective.h"
#include "game/player/InputController.h"
#include "platform/joystick/Joystick.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using engine::Vector2;

struct RepairCase {
    const char* name;
    float health; // share of the full health
    std::vector<Vector2> circles;
    // When false the direction is not checked, only whether the stick is at rest.
    bool heads; // toward the first circle
    // True expects a centred stick, false a deflected one.
    bool parks;
};

void PrintTo(const RepairCase& c, std::ostream* out) {
    *out << c.name;
}

// A run with the on-screen stick, repair circles and the autopilot holding the stick. Nothing
// drives the car, so it stays at the origin where the run placed it.
class AutopilotRepairTest : public lotterytest::RunFixture, public testing::WithParamInterface<RepairCase> {
protected:
    AutopilotRepairTest() {
        engine::GameObject* input = world.CreateGameObject("Input");
        stick = input->AddComponent<platform::Joystick>();
        input->AddComponent<game::InputController>()->SetJoystick(stick);
        world.CreateGameObject("Autopilot")->AddComponent<app::Autopilot>();
        for (Vector2 at : GetParam().circles) {
            auto* circle = world.CreateGameObject("Repair")->AddComponent<game::HealObjective>();
            circle->transform().SetPosition(at);
            circle->radius = 5.0f;
        }
        Begin();
        game::Player* car = game::Player::Instance();
        // A share of 0.3 means damage of 70% of the full health.
        car->TakeDamage(car->MaxHealth() * (1.0f - GetParam().health), false);
    }

    platform::Joystick* stick = nullptr;
};

} // namespace

TEST_P(AutopilotRepairTest, HurtCarDrivesToTheNearestRepairCircleInReachAndStopsInIt) {
    const RepairCase& c = GetParam();
    Run(1.0f);
    if (c.heads) {
        // A dot product of unit vectors above 0.99 allows about 8 degrees off. The case must list
        // its expected circle first.
        EXPECT_GT(Vector2::Dot(stick->Direction().normalized(), c.circles.front().normalized()), 0.99f);
    }
    EXPECT_EQ(stick->Direction() == Vector2::zero(), c.parks);
}

// The car is at the origin, so "Nearest" chooses between 90 and 120 units, and "Inside" lies about
// 2.2 from a centre whose radius is 5. "Healthy" uses that same circle to show that health alone
// decides about parking there.
INSTANTIATE_TEST_SUITE_P(Cases, AutopilotRepairTest,
                         testing::Values(RepairCase{"Near", 0.3f, {{40, 0}, {-60, 0}}, true, false},
                                         RepairCase{"Nearest", 0.3f, {{0, -90}, {-120, 0}}, true, false},
                                         RepairCase{"Inside", 0.3f, {{2, 1}}, false, true},
                                         RepairCase{"Healthy", 0.9f, {{2, 1}}, false, false},
                                         RepairCase{"TooFar", 0.3f, {{150, 0}}, false, false}),
                         [](const testing::TestParamInfo<RepairCase>& info) { return info.param.name; });
