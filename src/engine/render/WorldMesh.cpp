#include "engine/render/WorldMesh.h"

#include "engine/render/Geometry.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

// Four floats worked side by side: each lane takes the steps one coordinate takes alone, in the
// same order, so the numbers come out as they would one at a time.
using Lanes = float __attribute__((vector_size(16)));

Lanes InLanes(Vector3 v) {
    return Lanes{v.x, v.y, v.z, 0.0f};
}

Vector3 FromLanes(Lanes v) {
    return {v[0], v[1], v[2]};
}

// The point's lanes in one store; the fourth falls on the colour, written after it.
void Place(WorldVertex& vertex, Lanes point, Color color) {
    static_assert(offsetof(WorldVertex, color) == sizeof(Vector3));
    std::memcpy(static_cast<void*>(&vertex), &point, sizeof point);
    vertex.color = color;
}

// A frame of pixels, as LocalFrame maps its points.
struct PixelFrame {
    Lanes origin, axisX, axisY;
    Lanes operator()(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
};

// A flat frame facing a camera that looks along z keeps one depth and one scale over its whole
// plane: its points go to pixels through a frame of pixels, without a division each. Asked once
// per shape of a crowd: kept in its caller, so the frame stays in registers.
[[gnu::always_inline]] inline std::optional<PixelFrame> OnScreen(const ScreenProjection* view, const LocalFrame& frame) {
    if (!view || !view->LooksAlongZ() || frame.axisX.z != 0.0f || frame.axisY.z != 0.0f) return std::nullopt;
    const Vector3 origin = view->ToScreen(frame.origin);
    const float scale = view->Scale(origin.z);
    return PixelFrame{InLanes(origin),
                      InLanes({frame.axisX.x * scale, -frame.axisX.y * scale, 0.0f}),
                      InLanes({frame.axisY.x * scale, -frame.axisY.y * scale, 0.0f})};
}

} // namespace

template <class Point>
void WorldMesh::AddPoints(const LocalFrame& frame, std::size_t count, Point local, Color color) {
    if (const std::optional<PixelFrame> seen = OnScreen(view, frame)) {
        WorldVertex* added = vertices.Extend(count);
        for (std::size_t i = 0; i < count; ++i)
            Place(added[i], (*seen)(local(i)), color);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        AddVertex(frame(local(i)), color);
}

void WorldMesh::AddPolygon(const LocalFrame& frame, std::span<const Vector2> points,
                           std::span<const int> triangles, Color color) {
    int base = static_cast<int>(vertices.size());
    AddPoints(
        frame, points.size(), [&](std::size_t i) { return points[i]; }, color);
    int* added = indices.Extend(triangles.size());
    for (std::size_t k = 0; k < triangles.size(); ++k)
        added[k] = base + triangles[k];
}

void WorldMesh::AddCircle(const LocalFrame& frame, Vector2 centre, float radius, int segments, Color color) {
    const std::vector<Vector2>& ring = Geometry::UnitCircle(segments);
    int first = static_cast<int>(vertices.size());
    AddPoints(
        frame, ring.size(), [&](std::size_t i) { return centre + ring[i] * radius; }, color);
    // Points and indices both follow the ring's actual size, so they agree whatever segments was.
    Geometry::FanIndices(static_cast<int>(ring.size()), first, indices);
}

void WorldMesh::AddRect(const LocalFrame& frame, Vector2 low, Vector2 high, Color color) {
    const Vector2 corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
    const int i = static_cast<int>(vertices.size());
    AddPoints(
        frame, 4, [&](std::size_t k) { return corners[k]; }, color);
    // Two triangles share the diagonal from low to high; starting at vertex 8 they are 8, 9, 10
    // and 8, 10, 11.
    AddIndices({i, i + 1, i + 2, i, i + 2, i + 3});
}

void WorldMesh::AddSprite(const LocalFrame& frame, const Sprite& sprite) {
    MeshSprite& placed = *sprites.Extend(1);
    if (const std::optional<PixelFrame> seen = OnScreen(view, frame)) {
        // Each side's step is worked once and shared by its two corners, added in the same order.
        const Lanes left = seen->origin + seen->axisX * sprite.low.x;
        const Lanes right = seen->origin + seen->axisX * sprite.high.x;
        const Lanes top = seen->axisY * sprite.high.y;
        const Lanes bottom = seen->axisY * sprite.low.y;
        placed.corners = {FromLanes(left + top), FromLanes(right + top), FromLanes(right + bottom),
                          FromLanes(left + bottom)};
    } else {
        const Vector2 corners[] = {
            {sprite.low.x, sprite.high.y}, sprite.high, {sprite.high.x, sprite.low.y}, sprite.low};
        for (std::size_t i = 0; i < 4; ++i)
            placed.corners[i] = view ? view->ToScreen(frame(corners[i])) : frame(corners[i]);
    }
    placed.page = sprite.page;
    placed.x = sprite.x;
    placed.y = sprite.y;
    placed.width = sprite.width;
    placed.height = sprite.height;
    placed.beforeIndex = indices.size();
}

void WorldMesh::AddRing(const LocalFrame& frame, Vector2 centre, float outer, float inner, int segments,
                        Color color) {
    const std::vector<Vector2>& ring = Geometry::UnitCircle(segments);
    for (std::size_t i = 0; i <= ring.size(); ++i) {
        // The last step closes the ring on the first point.
        Vector2 p = ring[i < ring.size() ? i : 0];
        AddStripStep(frame(centre + p * outer), frame(centre + p * inner), color, i == 0);
    }
}

void WorldMesh::AddIndices(std::initializer_list<int> triangles) {
    std::copy(triangles.begin(), triangles.end(), indices.Extend(triangles.size()));
}

void WorldMesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    const int i = static_cast<int>(vertices.size());
    WorldVertex* added = vertices.Extend(4);
    added[0] = {Seen(a), color};
    added[1] = {Seen(b), color};
    added[2] = {Seen(c), color};
    added[3] = {Seen(d), color};
    AddIndices({i, i + 1, i + 2, i, i + 2, i + 3});
}

void WorldMesh::AddStripStep(Vector3 left, Vector3 right, Color color, bool startsStrip) {
    int i = AddVertex(left, color);
    AddVertex(right, color);
    // Joins to the two vertices added just before, so nothing else may be added in the middle of a
    // strip, and its first step must set startsStrip. With i at 2 the triangles are 0, 1, 2 and 1,
    // 3, 2.
    if (!startsStrip) AddIndices({i - 2, i - 1, i, i - 1, i + 1, i});
}

} // namespace engine
