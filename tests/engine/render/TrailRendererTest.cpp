/*
 * Checks the ribbons built for moving trails and for fixed lines by reading the mesh they add to.
 * A trail gains points as the world ticks, and its points narrow, fade and drop out with age. A
 * line takes its points directly and may be closed into a loop. Both give two vertices per point,
 * one on each side, and six indices per stretch between neighbouring points, which is what the
 * counts and the width helper rely on.
 */
#include "engine/render/TrailRenderer.h"
#include "engine/render/LineRenderer.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// A trail on an object that moves 1 unit along x every quarter second (moved, then a frame).
class TrailRendererTest : public ::testing::Test {
protected:
    TrailRendererTest() {
        GameObject* go = world.CreateGameObject("bullet");
        trail = go->AddComponent<TrailRenderer>();
        trail->time = 1.0f;
        trail->startWidth = 1.0f;
        trail->endWidth = 0.0f;
        trail->color = Color(1, 0, 0, 0.8f);
    }
    void Move(int steps) {
        for (int i = 0; i < steps; ++i) {
            // The move has to come before the tick, so that the point kept in that frame lies
            // where the object now is, with age zero when the frame is drawn.
            trail->transform().Translate({1, 0, 0});
            world.Tick(0.25f);
        }
    }
    WorldMesh Drawn() const {
        WorldMesh mesh;
        trail->AddTo(mesh);
        return mesh;
    }
    static float Width(const WorldMesh& m, std::size_t step) {
        // Vertices 2 * step and 2 * step + 1 are the two sides of one point, counted from the
        // oldest, so their distance is the ribbon's width there.
        return Vector3::Distance(m.vertices[2 * step].position, m.vertices[2 * step + 1].position);
    }

    World world;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, NarrowsAndFadesWithAgeAndForgetsOldPoints) {
    Move(8);
    // Points younger than a second: the four kept last, the newest at the object.
    WorldMesh m = Drawn();
    // After eight steps the points at x = 5 to 8 are 0.75, 0.5, 0.25 and 0 seconds old; the one at
    // x = 4 has reached the full second and is gone. Four points make three stretches.
    ASSERT_EQ(m.vertices.size(), 2u * 4u);
    EXPECT_EQ(m.indices.size(), 6u * 3u);
    for (std::size_t step = 0; step + 1 < 4; ++step) {
        EXPECT_LT(m.vertices[2 * step].color.a, m.vertices[2 * step + 2].color.a) << "older is fainter";
        EXPECT_LT(Width(m, step), Width(m, step + 1)) << "older is narrower";
    }
    EXPECT_FLOAT_EQ(m.vertices.back().color.a, 0.8f) << "the head has the trail's colour";
    EXPECT_FLOAT_EQ(Width(m, 3), 1.0f);
    EXPECT_FLOAT_EQ(m.vertices.back().position.x, 8.0f);
    EXPECT_NEAR(m.vertices[0].color.a, 0.8f * 0.25f, 1e-4f) << "the oldest kept point is 0.75 s old";
    EXPECT_NEAR(Width(m, 0), 0.25f, 1e-4f);

    // Between frames the head follows the object.
    trail->transform().Translate({0.05f, 0, 0});
    // The object has left its newest point without a tick, so a fifth pair is drawn at the object
    // itself. Before the move the two coincided and no such pair was added.
    EXPECT_EQ(Drawn().vertices.size(), 2u * 5u);
}

TEST_F(TrailRendererTest, StopsGrowingWhenNotEmittingAndAgesAway) {
    Move(4);
    trail->emitting = false;
    Move(2);
    float newestX = 4.0f; // where the object was at the last kept point
    // Half a second after emitting stopped, the points at x = 3 and 4 are 0.75 and 0.5 seconds old
    // and still drawn, while the object is already at x = 6.
    WorldMesh m = Drawn();
    ASSERT_FALSE(m.vertices.empty());
    EXPECT_NEAR(m.vertices.back().position.x, newestX, 1e-4f) << "no head at the moving object";
    Move(4);
    EXPECT_TRUE(Drawn().vertices.empty());
    EXPECT_EQ(trail->PointCount(), 0u);
}

TEST_F(TrailRendererTest, StandingStillKeepsOnePointAndClearForgetsAll) {
    for (int i = 0; i < 5; ++i)
        world.Tick(0.1f);
    EXPECT_EQ(trail->PointCount(), 1u);
    Move(3);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0u);
    EXPECT_TRUE(Drawn().vertices.empty()) << "a head alone is no ribbon";
}

TEST(LineRendererTest, ClosedLineMeetsItselfWithTheSameJoin) {
    World world;
    LineRenderer* line = world.CreateGameObject("fence")->AddComponent<LineRenderer>();
    line->points = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    line->width = 0.5f;
    WorldMesh open;
    line->AddTo(open);
    EXPECT_EQ(open.vertices.size(), 8u);
    // The line starts along +x, so the first vertex of a pair lies to its left, half the width up,
    // and the second to its right.
    EXPECT_EQ(open.vertices[0].position, Vector3(0, 0.25f, 0));
    EXPECT_EQ(open.vertices[1].position, Vector3(0, -0.25f, 0));

    line->loop = true;
    WorldMesh closed;
    line->AddTo(closed);
    // Closing repeats the first point at the end: five pairs and four stretches. Both copies must
    // get the corner's slanted join, or the ribbon would show a notch where it meets itself.
    ASSERT_EQ(closed.vertices.size(), 10u);
    EXPECT_EQ(closed.indices.size(), 6u * 4u);
    EXPECT_EQ(closed.vertices[0].position, closed.vertices[8].position);
    EXPECT_EQ(closed.vertices[1].position, closed.vertices[9].position);
    EXPECT_EQ(closed.vertices[0].position, Vector3(0.25f, 0.25f, 0)) << "mitred inner corner";
}

} // namespace
