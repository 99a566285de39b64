#include "engine/ui/ShapeGeometry.h"

#include "engine/math/Mathf.h"
#include "engine/render/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::ShapeGeometry {

namespace {

constexpr int ellipseSegments = 48;
constexpr int cornerSegments = 8;
constexpr float turn = 2.0f * Mathf::PI;

// Screen direction of a clockwise angle from straight up (y points down on screen).
Vector2 Direction(float angle) {
    return {std::sin(angle), -std::cos(angle)};
}

// Each corner's quarter turn, clockwise from the top right: every frame draws the same turns, so
// they are worked out once.
using CornerDirections = std::array<std::array<Vector2, cornerSegments + 1>, 4>;
const CornerDirections& RoundedCornerDirections() {
    static const auto directions = [] {
        const float starts[] = {0.0f, turn / 4, turn / 2, turn * 3 / 4};
        CornerDirections d;
        for (std::size_t corner = 0; corner < 4; ++corner)
            for (int i = 0; i <= cornerSegments; ++i)
                d[corner][static_cast<std::size_t>(i)] =
                    Direction(starts[corner] + turn / 4 * static_cast<float>(i) / cornerSegments);
        return d;
    }();
    return directions;
}

// Atan2 is negative for the left half, so a turn is added there: d = (-1, 0) gives -PI/2, which
// becomes three quarters of a turn.
float AngleOf(Vector2 d) {
    float a = std::atan2(d.x, -d.y);
    return a < 0 ? a + turn : a;
}

// Where the ray from centre along dir leaves the convex polygon.
Vector2 Exit(const std::vector<Vector2>& polygon, Vector2 centre, Vector2 dir) {
    float best = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vector2 p = polygon[i], e = polygon[(i + 1) % polygon.size()] - p;
        float denom = dir.x * e.y - dir.y * e.x;
        // An edge parallel to the ray has no single crossing and would divide by almost zero.
        if (std::fabs(denom) < 1e-9f) continue;
        Vector2 w = p - centre;
        float t = (w.x * e.y - w.y * e.x) / denom;
        float s = (w.x * dir.y - w.y * dir.x) / denom;
        // t is the distance along the ray and s the position along the edge, 0 to 1. The slack on
        // s keeps a ray through a corner from slipping between two edges.
        if (t > best && s >= -1e-4f && s <= 1.0001f) best = t;
    }
    return centre + dir * best;
}

} // namespace

std::vector<Vector2> RectangleOutline(const Rect& r) {
    return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
}

std::vector<Vector2> RoundedRectangleOutline(const Rect& r, float cornerRadius) {
    float radius = std::clamp(cornerRadius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius <= 0.0f) return RectangleOutline(r);
    // Corner centres clockwise from the top right, each swept over its quarter turn.
    const Vector2 centres[] = {{r.x + r.w - radius, r.y + radius},
                               {r.x + r.w - radius, r.y + r.h - radius},
                               {r.x + radius, r.y + r.h - radius},
                               {r.x + radius, r.y + radius}};
    const CornerDirections& directions = RoundedCornerDirections();
    std::vector<Vector2> out;
    out.reserve(4 * (cornerSegments + 1));
    for (std::size_t corner = 0; corner < 4; ++corner)
        for (Vector2 d : directions[corner])
            out.push_back(centres[corner] + d * radius);
    return out;
}

std::vector<Vector2> EllipseOutline(const Rect& r) {
    Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
    std::vector<Vector2> out;
    out.reserve(ellipseSegments);
    // The kept unit circle turns through the same angles; clockwise from straight up it reads
    // (sin, -cos), which is (y, -x) of its (cos, sin).
    for (Vector2 p : Geometry::UnitCircle(ellipseSegments))
        out.push_back({centre.x + p.y * r.w / 2, centre.y - p.x * r.h / 2});
    return out;
}

std::vector<Vector2> ClipRightOf(const std::vector<Vector2>& polygon, float x) {
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        bool aIn = a.x <= x, bIn = b.x <= x;
        if (aIn) out.push_back(a);
        // The ends lie on different sides of x, so the divisor is not zero. An edge from x = 0 to
        // 10 cut at 4 gains the point 0.4 along it.
        if (aIn != bIn) out.push_back(Vector2::LerpUnclamped(a, b, (x - a.x) / (b.x - a.x)));
    }
    return out;
}

std::vector<Vertex> RadialSlice(const std::vector<Vector2>& polygon, Vector2 centre, float fraction,
                                Color color) {
    std::vector<Vertex> out;
    float sweep = Mathf::Clamp01(fraction) * turn;
    if (polygon.size() < 3 || sweep <= 0.0f) return out;
    // The slice's two straight sides rarely meet the outline at a corner, so their rim points come
    // from rays.
    std::vector<std::pair<float, Vector2>> rim{{0.0f, Exit(polygon, centre, Direction(0.0f))},
                                               {sweep, Exit(polygon, centre, Direction(sweep))}};
    for (Vector2 p : polygon)
        if (float a = AngleOf(p - centre); a > 0.0f && a < sweep) rim.emplace_back(a, p);
    // The polygon may start at any angle, so sorting is what makes neighbours in the list
    // neighbours on the rim. A quarter of a centred square gives angles 0, 1/8 and 1/4 turn, hence
    // two triangles.
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        out.push_back({centre, color});
        out.push_back({rim[i].second, color});
        out.push_back({rim[i + 1].second, color});
    }
    return out;
}

} // namespace engine::ShapeGeometry
