#pragma once

#include "engine/core/ReusedList.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/ScreenProjection.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class SpriteAtlas;
struct Sprite;

// Where a shape's local (x, y) lands in the world: the object's rotation and scale, then its
// position. Taken once per shape per frame.
struct LocalFrame {
    Vector3 origin;
    Vector3 axisX{1, 0, 0};
    Vector3 axisY{0, 1, 0};

    // In the header, as PixelsPerUnit below: a horde's figures ask every frame.
    static LocalFrame Of(const Transform& transform) {
        const Quaternion rotation = transform.rotation();
        const Vector3 scale = transform.lossyScale();
        return {transform.position(), rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0}};
    }
    Vector3 operator()(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
};

struct WorldVertex {
    Vector3 position;
    Color color;
};

// A picture of an atlas over four points (its top-left, top-right, bottom-right and bottom-left
// corners), drawn after the triangles listed before it and before those that follow.
struct MeshSprite {
    std::array<Vector3, 4> corners;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0; // pixels on the page
    std::size_t beforeIndex = 0;             // how many triangle indices came before it
};

// The world's triangles of one frame, kept from frame to frame so drawing does not allocate once it
// has grown. Shapes add world points; seen through a view, each is kept where it lands on the
// screen (top-left pixels, z the depth), mapped as it comes, else as given.
class WorldMesh {
public:
    ReusedList<WorldVertex> vertices;
    ReusedList<int> indices;
    ReusedList<MeshSprite> sprites;
    // The camera the mesh is seen through, so shapes can choose their detail; may be null.
    const ScreenProjection* view = nullptr;
    // Where shapes may keep pictures of themselves to draw as sprites; may be null.
    SpriteAtlas* atlas = nullptr;

    // Screen pixels one world unit covers at this point (a fixed guess without a view).
    float PixelsPerUnit(Vector3 at) const {
        constexpr float withoutView = 100.0f;
        return view ? view->PixelsPerUnit(view->Depth(at)) : withoutView;
    }

    void Clear() {
        vertices.clear();
        indices.clear();
        sprites.clear();
    }
    int AddVertex(Vector3 position, Color color) {
        vertices.push_back({Seen(position), color});
        return static_cast<int>(vertices.size()) - 1;
    }

    // triangles: index triples into points.
    void AddPolygon(const LocalFrame& frame, std::span<const Vector2> points, std::span<const int> triangles,
                    Color color);
    void AddCircle(const LocalFrame& frame, Vector2 centre, float radius, int segments, Color color);
    void AddRing(const LocalFrame& frame, Vector2 centre, float outer, float inner, int segments,
                 Color color);
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color);
    // The rectangle between two local corners.
    void AddRect(const LocalFrame& frame, Vector2 low, Vector2 high, Color color);
    // The picture over its local box, placed by the frame.
    void AddSprite(const LocalFrame& frame, const Sprite& sprite);
    // One step along a strip (a line or trail): its two edge points, joined to the previous step
    // unless this one starts the strip.
    void AddStripStep(Vector3 left, Vector3 right, Color color, bool startsStrip);

private:
    // Where the point is kept: on the screen when seen through a view.
    Vector3 Seen(Vector3 position) const { return view ? view->ToScreen(position) : position; }
    void AddIndices(std::initializer_list<int> triangles);
    template <class Point>
    void AddPoints(const LocalFrame& frame, std::size_t count, Point local, Color color);
};

} // namespace engine
