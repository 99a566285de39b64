#pragma once

#include "engine/math/Vector2.h"

#include <span>
#include <vector>

namespace engine {

// Shape arithmetic shared by screen drawing and world shapes.
class Geometry {
public:
    // Triangles covering a simple polygon of either winding, as index triples into its points
    // (plus base). Collinear and degenerate outlines give nothing; a self-crossing one a fan.
    static void Triangulate(std::span<const Vector2> polygon, int base, std::vector<int>& indices);
    // Triangles of a convex outline of count points from base: a fan from its first point.
    template <class List> static void FanIndices(int count, int base, List& indices) {
        // Appended one by one: growing a vector by a resize clears it first, a call per shape.
        for (int i = 1; i + 1 < count; ++i) {
            indices.push_back(base);
            indices.push_back(base + i);
            indices.push_back(base + i + 1);
        }
    }
    // Points of the unit circle, counter-clockwise from +x; kept per segment count.
    static const std::vector<Vector2>& UnitCircle(int segments);
    // For each point of a path, the offset from it to the path's left edge at half width 1:
    // mitred at the joins (capped, so sharp turns stay short), perpendicular at the ends.
    static void EdgeOffsets(std::span<const Vector2> path, std::vector<Vector2>& offsets);
    // Distance of the point farthest from the origin (0 for none).
    static float FarthestPoint(std::span<const Vector2> points);
    // Segments enough for a circle of this radius in pixels to look round: its edges stray
    // at most half a pixel from the true circle.
    static int SegmentsForRadius(float pixels);
};

} // namespace engine
