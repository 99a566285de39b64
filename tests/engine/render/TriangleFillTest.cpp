/*
 * Checks which pixels a software triangle fill paints, and in what colour. Triangles go to the
 * fill together with a view of a small pixel surface, whose guard border then reveals writes
 * outside it. The rule under test is that a pixel belongs to a triangle by its centre, with
 * centres on a shared edge going to just one of the two neighbours. Half-transparent colour makes
 * that visible, since a pixel painted twice ends up different from one painted once. Runs of
 * triangles around one corner are also compared with the same triangles filled singly.
 */
#include "engine/render/TriangleFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr std::uint32_t background = 0xFF202020u;
constexpr std::uint32_t guard = 0x12345678u;
constexpr std::uint32_t opaqueBlue = 0xFF0000FFu;
// Colours are packed as alpha, red, green, blue from the top byte down. Over the background, red
// becomes (255 * 128 + 32 * 127) / 255, about 144 or 0x90, and green and blue 32 * 127 / 255,
// about 16 or 0x10.
constexpr std::uint32_t halfRed = 0x80FF0000u;
// Half red (alpha 128) over the background and over blue, worked out by hand.
constexpr std::uint32_t halfRedOverBackground = 0xFF901010u;
// Red is 255 * 128 / 255 = 128 or 0x80, and the blue left over is 255 * 127 / 255 = 127 or 0x7F.
constexpr std::uint32_t halfRedOverBlue = 0xFF80007Fu;
// The second coat starts from red 144: (255 * 128 + 144 * 127) / 255 is about 200 or 0xC8. It
// differs from a single coat, so an overlap can be told apart.
constexpr std::uint32_t halfRedTwiceOverBackground = 0xFFC80808u;

// Pixels with a frame of guard pixels round them (and a wider pitch), so writes off the
// surface show.
class Surface {
public:
    // One guard column lies to the left, two to the right, and one guard row above and below. The
    // pitch must be declared before the memory, because the memory's size is computed from it.
    Surface(int width, int height)
        : width_(width), height_(height), pitch_(width + 3),
          memory_(static_cast<std::size_t>(pitch_ * (height + 2)), guard) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                At(x, y) = background;
    }
    // Hands out a pointer into this surface's own memory, so the surface must outlive the view.
    // The pitch, not the width, leads from one row to the next.
    PixelRows Rows() { return {&At(0, 0), width_, height_, pitch_}; }
    // Shifted by one each way to step over the guard frame: on an 8 x 6 surface the pitch is 11
    // and pixel (0, 0) is element 12.
    std::uint32_t& At(int x, int y) { return memory_[static_cast<std::size_t>((y + 1) * pitch_ + x + 1)]; }
    int GuardsTouched() const {
        int touched = 0;
        for (std::size_t i = 0; i < memory_.size(); ++i) {
            // Undoes the shift in At, so guard elements come out with x or y at -1 or at or beyond
            // the surface's size.
            int x = static_cast<int>(i) % pitch_ - 1;
            int y = static_cast<int>(i) / pitch_ - 1;
            bool onSurface = x >= 0 && x < width_ && y >= 0 && y < height_;
            touched += !onSurface && memory_[i] != guard;
        }
        return touched;
    }
    std::vector<std::string> Picture(const std::map<std::uint32_t, char>& legend) {
        std::vector<std::string> rows;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            // A colour missing from the legend becomes '?', so a wrongly blended pixel breaks the
            // comparison instead of passing as a known one.
            for (int x = 0; x < width_; ++x)
                row += legend.count(At(x, y)) ? legend.at(At(x, y)) : '?';
            rows.push_back(row);
        }
        return rows;
    }

private:
    int width_, height_, pitch_;
    std::vector<std::uint32_t> memory_;
};

FlatTriangle Opaque(Vector2 a, Vector2 b, Vector2 c) {
    return {a, b, c, 0xFFFFFFFFu};
}

TEST(TriangleFillTest, PixelsWhoseCentresAreInsideOrOnATopOrLeftEdge) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<FlatTriangle> triangles;
        std::vector<std::string> expected;
    };
    // In the first case the top row runs from 0.5 to 4.5: the centre at 0.5 is on the left edge
    // and counts, the one at 4.5 is on the sloped edge and doesn't, leaving four pixels. In the
    // second the slope crosses row 1 at x = 6.25, so centres 1.5 to 5.5 are in. In the last, the
    // half-red square's diagonal passes through centres such as (2.5, 1.5); painting them twice
    // would give a colour outside the legend.
    const Case cases[] = {
        {"corners on pixel centres: top and left edges in, the sloped one out",
         {Opaque({0.5f, 0.5f}, {4.5f, 0.5f}, {0.5f, 4.5f})},
         {"####....", "###.....", "##......", "#.......", "........", "........"}},
        {"a sloped edge between centres, either winding",
         {Opaque({1, 1}, {1, 5}, {7, 1})},
         {"........", ".#####..", ".####...", ".##.....", ".#......", "........"}},
        {"cut at the top and the right",
         {Opaque({4, -3}, {12, 3}, {4, 3})},
         {"....####", "....####", "....####", "........", "........", "........"}},
        {"larger than the surface on every side",
         {Opaque({-100, -50}, {300, -50}, {-100, 300})},
         {"########", "########", "########", "########", "########", "########"}},
        {"wholly off the surface, flat, or not a number",
         {Opaque({20, 1}, {30, 1}, {25, 5}), Opaque({-9, -9}, {-1, -9}, {-5, -1}),
          Opaque({1, 1}, {4, 4}, {7, 7}), Opaque({1, 1}, {nan, 4}, {7, 1}),
          Opaque({1, 1}, {1e30f, 4}, {7, 1})},
         {"........", "........", "........", "........", "........", "........"}},
        {"see-through over opaque, in drawing order",
         {{{0, 0}, {4, 0}, {4, 6}, opaqueBlue},
          {{0, 0}, {4, 6}, {0, 6}, opaqueBlue},
          {{2, 1}, {6, 1}, {6, 5}, halfRed},
          {{2, 1}, {6, 5}, {2, 5}, halfRed}},
         {"BBBB....", "BBmmrr..", "BBmmrr..", "BBmmrr..", "BBmmrr..", "BBBB...."}},
    };
    const std::map<std::uint32_t, char> legend = {{background, '.'},
                                                  {0xFFFFFFFFu, '#'},
                                                  {opaqueBlue, 'B'},
                                                  {halfRedOverBackground, 'r'},
                                                  {halfRedOverBlue, 'm'}};
    for (const Case& c : cases) {
        Surface surface(8, 6);
        TriangleFill::Fill(surface.Rows(), c.triangles);
        EXPECT_EQ(surface.Picture(legend), c.expected) << c.name;
        EXPECT_EQ(surface.GuardsTouched(), 0) << c.name;
    }
}

// Each pixel of a see-through outline made of many triangles is painted exactly once: inside it
// shows the colour over the background once, never twice (an overlap) nor not at all (a gap).
class SharedEdgesTest : public ::testing::Test {
protected:
    static constexpr int width = 44;
    static constexpr int height = 32;

    // Pixel centres clearly inside all edges (counter-clockwise in y-down pixels) must be painted
    // once; those clearly outside must not be.
    void ExpectPaintedOnceInside(const std::vector<FlatTriangle>& triangles,
                                 const std::vector<Vector2>& outline) {
        Surface surface(width, height);
        TriangleFill::Fill(surface.Rows(), triangles);
        int inside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                float distance = Distance({x + 0.5f, y + 0.5f}, outline);
                // Centres this close to an edge are skipped, since rounding may put them on either
                // side.
                if (std::fabs(distance) < 1e-3f) continue;
                std::uint32_t expected = distance > 0 ? halfRedOverBackground : background;
                inside += distance > 0;
                ASSERT_EQ(surface.At(x, y), expected)
                    << std::hex << "at " << std::dec << x << "," << y
                    << (surface.At(x, y) == halfRedTwiceOverBackground ? " painted twice" : "");
            }
        // Makes sure that the loop really compared a fair number of painted pixels.
        EXPECT_GT(inside, 100);
        EXPECT_EQ(surface.GuardsTouched(), 0);
    }

    // Least distance from the point to the outline's edges, negative outside.
    static float Distance(Vector2 p, const std::vector<Vector2>& outline) {
        // Measures to the line through each edge, so the sign is right only for a convex outline:
        // in a notched one, a point inside can lie on the outer side of some edge's line.
        float least = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < outline.size(); ++i) {
            Vector2 a = outline[i];
            Vector2 b = outline[(i + 1) % outline.size()];
            Vector2 along = b - a;
            // With y pointing down and the outline running counter-clockwise, the cross product is
            // negative on the inner side, hence the change of sign.
            float cross = along.x * (p.y - a.y) - along.y * (p.x - a.x);
            least = std::min(least, -cross / along.magnitude());
        }
        return least;
    }
};

TEST_F(SharedEdgesTest, AJitteredMeshCoversItsRectangleOnce) {
    constexpr int cells = 5;
    const Vector2 from{1.3f, 0.6f};
    const Vector2 to{40.7f, 30.2f};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    Vector2 grid[cells + 1][cells + 1];
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            // Border points are not shifted across the border, only along it, so the mesh still
            // fills the exact rectangle used as outline. The fixed seed repeats the same mesh on
            // each run.
            float u = (static_cast<float>(i) + (i % cells ? jitter(random) : 0.0f)) / cells;
            float v = (static_cast<float>(j) + (j % cells ? jitter(random) : 0.0f)) / cells;
            grid[j][i] = {from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * v};
        }
    std::vector<FlatTriangle> triangles;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            Vector2 a = grid[j][i], b = grid[j][i + 1], c = grid[j + 1][i + 1], d = grid[j + 1][i];
            // Diagonals both ways, corners in both windings.
            if ((i + j) % 2) {
                // Here the cell is split from a to c, in its neighbours from b to d, with the
                // first triangle there wound the other way. Every inner edge is thus shared by two
                // triangles, whose fills must agree on it.
                triangles.push_back({a, b, c, halfRed});
                triangles.push_back({c, d, a, halfRed});
            } else {
                triangles.push_back({b, a, d, halfRed});
                triangles.push_back({b, c, d, halfRed});
            }
        }
    ExpectPaintedOnceInside(triangles, {from, {from.x, to.y}, to, {to.x, from.y}});
}

TEST_F(SharedEdgesTest, ADiscAsAFanOfSliversCoversItOnce) {
    constexpr int segments = 23;
    const Vector2 centre{21.37f, 15.71f};
    std::vector<Vector2> ring;
    for (int i = 0; i < segments; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / segments;
        // The sine is negated because y points down: without it the ring would run clockwise and
        // Distance would call its inside the outside.
        ring.push_back(centre + Vector2{std::cos(angle), -std::sin(angle)} * 14.3f);
    }
    std::vector<FlatTriangle> triangles;
    for (int i = 1; i + 1 < segments; ++i)
        triangles.push_back(
            {ring[0], ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>(i + 1)], halfRed});
    ExpectPaintedOnceInside(triangles, ring);
}

} // namespace

// A run of triangles fanning from one corner may be filled as its outline: the pixels must be
// those of the triangles one by one, convex or not, in either winding, on or off the surface.
TEST(TriangleFillTest, AFanPaintsWhatItsTrianglesPaintOneByOne) {
    // Builds points on a circle, clockwise on screen when asked. A wobble pushes every second
    // point outwards: radius 6 with 0.8 alternates between 6 and 10.8, which makes the star.
    auto ring = [](Vector2 centre, float radius, int count, bool clockwise, float wobble) {
        std::vector<Vector2> points;
        for (int i = 0; i < count; ++i) {
            float angle =
                6.2831853f * static_cast<float>(i) / static_cast<float>(count) * (clockwise ? 1 : -1);
            float r = radius * (1.0f + (i % 2 ? wobble : 0.0f));
            points.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * r);
        }
        return points;
    };
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        std::uint32_t argb;
    };
    // The chevron shows why the outline can't be filled from its leftmost to its rightmost edge:
    // at y = 14.5 its legs cover about 4.1 to 6.6 and 17.8 to 19.9, and the gap between them must
    // stay empty.
    const Case cases[] = {
        {"disc", ring({13.3f, 9.7f}, 8.2f, 12, false, 0), 0xFF33AA55u},
        {"disc the other way, see-through", ring({13.3f, 9.7f}, 8.2f, 12, true, 0), halfRed},
        {"box on pixel centres", {{2.5f, 2.5f}, {20.5f, 2.5f}, {20.5f, 15.5f}, {2.5f, 15.5f}}, halfRed},
        {"diamond with corners on row centres", {{12, 0.5f}, {22, 9.5f}, {12, 18.5f}, {2, 9.5f}}, halfRed},
        {"star (not convex)", ring({13, 10}, 6, 10, false, 0.8f), halfRed},
        {"chevron (not convex)", {{12, 1}, {22, 18}, {12.5f, 10}, {2, 18}}, halfRed},
        {"half off the surface", ring({2, 18}, 9, 9, true, 0), halfRed},
    };
    for (const Case& c : cases) {
        std::vector<FlatTriangle> fan;
        for (std::size_t i = 1; i + 1 < c.outline.size(); ++i)
            fan.push_back({c.outline[0], c.outline[i], c.outline[i + 1], c.argb});
        Surface together(26, 20);
        TriangleFill::Fill(together.Rows(), fan);
        Surface oneByOne(26, 20);
        // One triangle per call leaves nothing to join into a fan, so this surface gives the
        // reference.
        for (const FlatTriangle& t : fan)
            TriangleFill::Fill(oneByOne.Rows(), std::span(&t, 1));
        // An opaque fill leaves its own colour on the surface and a half-red one leaves the blend,
        // so both stand for a painted pixel.
        std::map<std::uint32_t, char> legend = {
            {background, '.'}, {c.argb, '#'}, {halfRedOverBackground, '#'}};
        EXPECT_EQ(together.Picture(legend), oneByOne.Picture(legend)) << c.name;
        EXPECT_EQ(together.GuardsTouched(), 0) << c.name;
    }
}
