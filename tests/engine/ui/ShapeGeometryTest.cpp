#include "engine/ui/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

float PolygonArea(const std::vector<Vector2>& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

float TrianglesArea(const std::vector<Vertex>& v) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        sum += PolygonArea({v[i].position, v[i + 1].position, v[i + 2].position});
    return sum;
}

} // namespace

// A pie slice of a shape covers the same fraction of its area whatever the shape, as long as the
// shape is symmetric about the centre in quarters (so equal angles hold equal area at 1/4 steps).
TEST(ShapeGeometry, RadialSliceCoversItsFractionOfTheShape) {
    const Rect box{100, 50, 200, 80};
    const std::vector<Vector2> shapes[] = {ShapeGeometry::RectangleOutline(box),
                                           ShapeGeometry::RoundedRectangleOutline(box, 20),
                                           ShapeGeometry::EllipseOutline(box)};
    const Vector2 centre{200, 90};
    for (const auto& shape : shapes) {
        float area = PolygonArea(shape);
        for (float fraction : {0.25f, 0.5f, 0.75f, 1.0f})
            EXPECT_NEAR(TrianglesArea(ShapeGeometry::RadialSlice(shape, centre, fraction, Color::white())),
                        area * fraction, area * 1e-3f)
                << shape.size() << " points, fraction " << fraction;
        EXPECT_TRUE(ShapeGeometry::RadialSlice(shape, centre, 0, Color::white()).empty());
    }
}

// The first eighth of a rectangle's pie starts straight up and runs clockwise (to the right).
TEST(ShapeGeometry, RadialSliceStartsAtTheTopGoingClockwise) {
    auto slice = ShapeGeometry::RadialSlice(ShapeGeometry::RectangleOutline({0, 0, 100, 100}), {50, 50},
                                            0.125f, Color::white());
    ASSERT_EQ(slice.size(), 3u);
    EXPECT_EQ(slice[1].position, (Vector2{50, 0}));
    EXPECT_EQ(slice[2].position, (Vector2{100, 0}));
}

TEST(ShapeGeometry, ClippingKeepsTheLeftPart) {
    auto outline = ShapeGeometry::EllipseOutline({0, 0, 100, 100});
    float full = PolygonArea(outline);
    EXPECT_NEAR(PolygonArea(ShapeGeometry::ClipRightOf(outline, 50)), full / 2, full * 1e-3f);
    EXPECT_TRUE(ShapeGeometry::ClipRightOf(outline, -1).empty());
    EXPECT_NEAR(PolygonArea(ShapeGeometry::ClipRightOf(outline, 200)), full, 1e-3f);
    auto rounded = ShapeGeometry::RoundedRectangleOutline({0, 0, 40, 20}, 50); // radius capped at 10
    for (Vector2 p : rounded)
        EXPECT_TRUE(p.x >= -1e-3f && p.x <= 40.001f && p.y >= -1e-3f && p.y <= 20.001f);
}
