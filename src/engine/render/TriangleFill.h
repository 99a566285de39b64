#pragma once

#include "engine/math/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// Memory pixels of 32 bits, 0xAARRGGBB, rows pitch pixels apart; not owned.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

struct FlatTriangle {
    Vector2 a, b, c;
    std::uint32_t argb;
};

// Fills flat-coloured triangles straight into memory pixels, in the order given, for drawing off
// screen without a draw call per triangle. A pixel is a triangle's when its centre lies inside it
// or on a top or left edge, so triangles sharing an edge neither overlap nor leave a gap; whatever
// falls off the pixels is cut away. See-through colours go over what is there (colour times alpha
// plus the old colour times one minus alpha, rounded). A run of triangles fanning out from one
// corner in one colour (a disc, a box) that makes a convex outline is filled row by row as that
// outline: the same pixels, without the rows of its slivers one by one. Corners farther than farthestPixel
// from the pixels' origin are beyond any sensible drawing; such triangles are left out.
class TriangleFill {
public:
    static constexpr float farthestPixel = 1 << 24;

    static void Fill(PixelRows target, std::span<const FlatTriangle> triangles);

private:
    // A side from its upper end down, read at row centres in 1/65536 pixel. Integers, so a side
    // shared by two triangles lands on the same pixels in both.
    struct Edge {
        std::int64_t at = 0; // at the centre of firstRow
        std::int64_t step = 0;
        int firstRow = 0;
        Edge() = default;
        Edge(Vector2 top, Vector2 bottom);
        std::int64_t XAt(int row) const { return at + (row - firstRow) * step; }
    };

    static constexpr std::size_t longestFan = 64;

    static bool Drawable(const FlatTriangle& triangle);
    // How many triangles from first on fan out from its first corner in its colour.
    static std::size_t FanFrom(std::span<const FlatTriangle> triangles, std::size_t first);
    // False, drawing nothing, when the fan's outline is not convex.
    static bool FillFan(const PixelRows& target, std::span<const FlatTriangle> fan);
    static void FillOutline(const PixelRows& target, std::span<const Vector2> outline, std::uint32_t argb);
    static void FillOne(const PixelRows& target, const FlatTriangle& triangle);
    template <class Draw> static void WithPaint(std::uint32_t argb, Draw draw);
    // Rows from..to between the two edges.
    template <class Paint>
    static void FillRows(const PixelRows& target, int from, int to, const Edge& left, const Edge& right,
                         Paint paint);
    // The first pixel row or column whose centre is at or past the coordinate.
    static int FirstCentreAtOrPast(float at);
    static int FirstCentreAtOrPast(std::int64_t at, int count);

    struct Opaque {
        std::uint32_t argb;
        void operator()(std::uint32_t* row, int from, int to) const;
    };
    struct Blend {
        explicit Blend(std::uint32_t argb);
        void operator()(std::uint32_t* row, int from, int to) const;
        std::uint32_t keep, redBlue, alphaGreen;
    };
};

} // namespace engine
