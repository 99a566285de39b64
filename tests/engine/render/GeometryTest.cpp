/*
 * Checks the shape helpers that turn outlines and paths into drawable geometry. Triangulate is
 * judged by its result, not by which triangles it picks: their areas must add up to the known area
 * of the polygon. EdgeOffsets is checked on short paths whose side offsets can be worked out by
 * hand.
 */
#include "engine/render/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    // Half the cross product of two sides; fabs drops the sign, so either winding counts as
    // positive area.
    return 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

TEST(GeometryTest, TriangulationCoversThePolygonExactlyOnce) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        float area;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
        {"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
        {"arrow head", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}, 6},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0},
        {"two points", {{0, 0}, {1, 1}}, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> indices;
        // The 10 is a base added to each index, as if ten vertices came before, so it is taken off
        // again below.
        Geometry::Triangulate(c.points, 10, indices);
        ASSERT_EQ(indices.size() % 3, 0u) << c.name;
        float area = 0;
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            Vector2 a = c.points[indices[i] - 10], b = c.points[indices[i + 1] - 10],
                    d = c.points[indices[i + 2] - 10];
            area += TriangleArea(a, b, d);
        }
        EXPECT_NEAR(area, c.area, 1e-4f) << c.name;
        // A simple polygon of n corners splits into n - 2 triangles: the L shape has 6 corners, so
        // 4 triangles and 12 indices.
        if (c.area > 0) {
            EXPECT_EQ(indices.size(), (c.points.size() - 2) * 3) << c.name;
        }
    }
}

TEST(GeometryTest, EdgeOffsetsArePerpendicularAtTheEndsAndMitredAtJoins) {
    std::vector<Vector2> offsets;
    Geometry::EdgeOffsets(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}}, offsets);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets[0], Vector2(0, 1));
    EXPECT_EQ(offsets[2], Vector2(-1, 0));
    // A right-angle join reaches sqrt(2) out along the bisector.
    EXPECT_EQ(offsets[1], Vector2(-1, 1));

    // The path turns back almost onto itself, where an unlimited mitre would reach about 200
    // units.
    Geometry::EdgeOffsets(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 0.01f}}, offsets);
    EXPECT_LE(offsets[1].magnitude(), 2.0f + 1e-4f) << "a hairpin stays short";

    Geometry::EdgeOffsets(std::vector<Vector2>{{1, 1}, {1, 1}}, offsets);
    EXPECT_EQ(offsets[0], Vector2()) << "a path of one spot has no sides";
}

} // namespace
