/*
 * Turns outlines and paths into the numbers drawing needs: triangle indices, unit circle points,
 * stroke offsets, reach and segment counts. Triangulate takes the sign of the outline's area, puts
 * its indices in counter-clockwise order, then fans a convex outline or clips ears off any other.
 * Indices are appended, so one list can gather several shapes, each with its own base.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace engine {

namespace {

// Twice the signed area of triangle abc: positive when c lies left of the line from a to b.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float SignedArea(std::span<const Vector2> p) {
    float sum = 0.0f;
    // j trails i and starts at the last point, so the closing edge is counted too.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        sum += p[j].x * p[i].y - p[i].x * p[j].y;
    return sum * 0.5f;
}

// Multiplying by winding makes a proper turn positive in either direction; collinear points give
// zero and pass.
bool IsConvex(std::span<const Vector2> p, float winding) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) * winding < 0.0f) return false;
    return true;
}

bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Needs a, b, c counter-clockwise. Points on an edge count as inside, so they block an ear.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

void FanOf(const std::vector<int>& ring, int base, std::vector<int>& indices) {
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
        indices.insert(indices.end(), {base + ring[0], base + ring[i], base + ring[i + 1]});
}

bool IsEar(std::span<const Vector2> p, const std::vector<int>& ring, std::size_t i) {
    const std::size_t n = ring.size();
    Vector2 a = p[ring[(i + n - 1) % n]], b = p[ring[i]], c = p[ring[(i + 1) % n]];
    if (Cross(a, b, c) <= 0.0f) return false;
    for (std::size_t k = 0; k < n; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        if (Inside(p[ring[k]], a, b, c)) return false;
    }
    return true;
}

// Cuts ears off a counter-clockwise ring until a triangle is left.
void ClipEars(std::span<const Vector2> p, std::vector<int>& ring, int base, std::vector<int>& indices) {
    while (ring.size() > 3) {
        std::size_t ear = 0;
        while (ear < ring.size() && !IsEar(p, ring, ear))
            ++ear;
        if (ear == ring.size()) break; // crossing outline: no ear left
        const std::size_t n = ring.size();
        // With ring 0,1,2,3 and ear 1 this emits 0,1,2 and leaves 0,2,3 for the closing fan.
        indices.insert(indices.end(),
                       {base + ring[(ear + n - 1) % n], base + ring[ear], base + ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    FanOf(ring, base, indices);
}

} // namespace

void Geometry::Triangulate(std::span<const Vector2> polygon, int base, std::vector<int>& indices) {
    if (polygon.size() < 3) return;
    float area = SignedArea(polygon);
    if (area == 0.0f) return;
    float winding = area > 0.0f ? 1.0f : -1.0f;
    // Holds indices rather than points, so reversing it leaves the caller's polygon alone; its
    // storage is reused between calls.
    thread_local std::vector<int> ring;
    ring.resize(polygon.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    if (winding < 0.0f) std::reverse(ring.begin(), ring.end());
    if (IsConvex(polygon, winding))
        FanOf(ring, base, indices);
    else
        ClipEars(polygon, ring, base, indices);
}

const std::vector<Vector2>& Geometry::UnitCircle(int segments) {
    // By segment count; a deque keeps the circles in place as it grows.
    static std::deque<std::vector<Vector2>> circles;
    segments = std::max(segments, 3);
    const auto at = static_cast<std::size_t>(segments);
    // The segment count is the index, so counts skipped over stay empty until they are asked for.
    if (circles.size() <= at) circles.resize(at + 1);
    std::vector<Vector2>& points = circles[at];
    if (points.empty())
        for (int i = 0; i < segments; ++i) {
            float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            points.push_back({std::cos(angle), std::sin(angle)});
        }
    return points;
}

void Geometry::EdgeOffsets(std::span<const Vector2> path, std::vector<Vector2>& offsets) {
    constexpr float maximumMitre = 2.0f;
    const std::size_t n = path.size();
    offsets.assign(n, Vector2{});
    Vector2 previousNormal;
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 in = i > 0 ? (path[i] - path[i - 1]).normalized() : Vector2{};
        Vector2 out = i + 1 < n ? (path[i + 1] - path[i]).normalized() : Vector2{};
        Vector2 tangent = (in + out).normalized();
        // The directions cancel where the path doubles back; either one then serves as the
        // tangent.
        if (tangent == Vector2{}) tangent = out == Vector2{} ? in : out;
        Vector2 normal = tangent == Vector2{} ? previousNormal : Vector2::Perpendicular(tangent);
        Vector2 segment = Vector2::Perpendicular(in == Vector2{} ? out : in);
        float cosine = Vector2::Dot(normal, segment);
        // Dividing by the cosine keeps the edge at distance 1 from the segment: a right-angle turn
        // has cosine 0.707 and mitre 1.41. Turns of 120 degrees or more get the cap.
        float mitre = cosine > 1.0f / maximumMitre ? 1.0f / cosine : maximumMitre;
        offsets[i] = normal * mitre;
        previousNormal = normal;
    }
}

float Geometry::FarthestPoint(std::span<const Vector2> points) {
    float farthest = 0.0f;
    for (Vector2 p : points)
        farthest = std::max(farthest, p.sqrMagnitude());
    return std::sqrt(farthest);
}

int Geometry::SegmentsForRadius(float pixels) {
    constexpr int fewest = 6;
    constexpr int most = 96;
    constexpr float tolerance = 0.5f;
    // Smaller radii would push the acos argument below zero and, under a quarter pixel, out of its
    // domain.
    if (pixels <= tolerance) return fewest;
    // An edge's middle lies radius * (1 - cos(pi / n)) inside the circle; solved for n, 100 pixels
    // gives 31.4, so 32.
    float segments = std::ceil(Mathf::PI / std::acos(1.0f - tolerance / pixels));
    return std::clamp(static_cast<int>(segments), fewest, most);
}

} // namespace engine
