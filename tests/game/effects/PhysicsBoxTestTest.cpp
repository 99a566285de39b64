/*
 * Checks where _PhysicsBoxTest places its box, which listed cubes it recolours, and what it logs.
 * The fixture stands one such object facing up the plane; tests then set its position, heading,
 * sizes or manual angle. Geometry is read straight from BoxCentre and BoxAngle, while colours and
 * log lines are read only after a tick.
 */
#include "game/effects/_PhysicsBoxTest.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RectangleRenderer.h"

#include <gtest/gtest.h>

#include <optional>

using namespace game;
using engine::Quaternion;
using engine::Vector2;

namespace {

// Laid down like the game's models (forward along the ground), then turned by heading degrees.
Quaternion LaidDown(float heading) {
    // The right-hand factor acts first: tipping by -90 about x brings forward onto +y, then the
    // heading turns it about z. Heading 0 thus faces +y, 90 faces -x and 180 faces -y.
    return Quaternion::AngleAxis(heading, engine::Vector3::forward()) * Quaternion::Euler(-90.0f, 0.0f, 0.0f);
}

struct PhysicsBoxTestTest : ::testing::Test {
    engine::World world;
    _PhysicsBoxTest* box = nullptr;

    PhysicsBoxTestTest() {
        box = world.CreateGameObject("Box")->AddComponent<_PhysicsBoxTest>();
        box->transform().SetRotation(LaidDown(0.0f));
    }
    // Puts a cube with a collider into the box's list and hands back its renderer, whose material
    // shows whether the box counted it as inside.
    engine::RectangleRenderer* Cube(const char* name, Vector2 at) {
        engine::GameObject* cube = world.CreateGameObject(name);
        cube->transform().SetPosition(at);
        cube->AddComponent<engine::BoxCollider2D>();
        box->Cubes.emplace_back(cube);
        return cube->AddComponent<engine::RectangleRenderer>();
    }
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

} // namespace

// The centre lies half of forwardSize along the heading: from (3, -2) facing -x with length 10 it
// is (3 - 5, -2) = (-2, -2). In the last case the manual angle of 30 replaces only the box's
// angle; the centre still follows heading 180, from (1, 1) down 3 to (1, -2).
TEST_F(PhysicsBoxTestTest, BoxSitsHalfItsLengthAheadAndTurnsWithItsObjectUnlessSetByHand) {
    EXPECT_EQ(box->forwardSize, 10.0f);
    EXPECT_EQ(box->sideSize, 10.0f);
    struct Case {
        Vector2 position;
        float heading;
        float forwardSize;
        std::optional<float> manualAngle;
        Vector2 centre;
        float angle;
    } cases[] = {
        {{0, 0}, 0.0f, 10.0f, std::nullopt, {0, 5}, 0.0f},
        {{3, -2}, 90.0f, 10.0f, std::nullopt, {-2, -2}, 90.0f},
        {{0, 0}, -45.0f, 4.0f, std::nullopt, {1.4142136f, 1.4142136f}, -45.0f},
        {{1, 1}, 180.0f, 6.0f, 30.0f, {1, -2}, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        box->transform().SetPosition(c.position);
        box->transform().SetRotation(LaidDown(c.heading));
        box->forwardSize = c.forwardSize;
        box->manualAngle = c.manualAngle;
        ExpectNear(box->BoxCentre(), c.centre);
        // DeltaAngle compares around the circle, so angles a full turn apart count as equal.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(box->BoxAngle(), c.angle), 0.0f, 1e-3f);
    }
}

// With the manual angle at 90 the centre stays at (0, 5) but the long side lies across, covering x
// -5..5 and y 4.5..5.5: that takes in (4, 5) and misses (0, 9). The cases share one box, so a cube
// that was inside must also get the outside material back.
TEST_F(PhysicsBoxTestTest, CubesTakeTheInsideMaterialWhileTheBoxOverlapsThem) {
    box->sideSize = 1.0f; // a long thin box: x -0.5..0.5, y 0..10 while it faces up
    engine::RectangleRenderer* ahead = Cube("Ahead", {0, 9});
    engine::RectangleRenderer* beside = Cube("Beside", {4, 5});
    engine::RectangleRenderer* behind = Cube("Behind", {0, -3});
    struct Case {
        float heading;
        std::optional<float> manualAngle;
        bool aheadInside, besideInside, behindInside;
    } cases[] = {
        {0.0f, std::nullopt, true, false, false},
        {0.0f, 90.0f, false, true, false}, // still ahead, but lying across
        {180.0f, std::nullopt, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        box->transform().SetRotation(LaidDown(c.heading));
        box->manualAngle = c.manualAngle;
        world.Tick(engine::World::fixedDeltaTime);
        const auto expected = [&](bool inside) {
            return inside ? box->insideMaterial : box->outsideMaterial;
        };
        EXPECT_EQ(ahead->material().color, expected(c.aheadInside).color);
        EXPECT_EQ(beside->material().color, expected(c.besideInside).color);
        EXPECT_EQ(behind->material().color, expected(c.behindInside).color);
    }
}

TEST_F(PhysicsBoxTestTest, LogsItsRotationEveryFrame) {
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i)
        world.Tick(engine::World::fixedDeltaTime);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 3u);
    // A turn of -90 about x has x = sin(-45) = -0.7071068 and w = cos(-45) = 0.7071068.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Box rotation (-0.7071068, 0, 0, 0.7071068)"));
}
