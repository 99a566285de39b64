/*
 * Checks the rectangle reported as changed between two successive drawings of a world. A small
 * scene is built from boxes and sprites, altered, and both versions are given in turn to the same
 * tracker, which compares each drawing with the one before. The scenes are also filled into
 * pixels, so the rectangle can be judged against what really differs on screen. It has to cover
 * every differing pixel and yet stay close to the change. A first drawing, a new screen size, a
 * forgotten state or a position that isn't a number must give the whole screen.
 */
#include "engine/render/WorldChanges.h"

#include "engine/render/TriangleFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 80;
constexpr Vector2 kScreen{kWidth, kHeight};

// A world's drawing built shape by shape, triangles and sprites in drawing order.
struct Scene {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<SpriteQuad> sprites;
    // For each sprite, how many indices were there when it was added: it is drawn after those
    // triangles and before later ones. Runs parallel to the sprites, so the two must be kept
    // equally long.
    std::vector<std::size_t> spritesBefore;

    Scene& Box(float x, float y, float w, float h, Color c) {
        // Each box adds four vertices of its own and six indices, so box n owns vertices 4n to 4n
        // + 3, clockwise from the top left. The changes further down pick corners by these
        // numbers.
        const int first = static_cast<int>(vertices.size());
        for (Vector2 p : {Vector2{x, y}, Vector2{x + w, y}, Vector2{x + w, y + h}, Vector2{x, y + h}})
            vertices.push_back({p, c});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        return *this;
    }
    Scene& Picture(float x, float y, float size, int page = 0) {
        SpriteQuad& quad = sprites.emplace_back();
        quad.corners = {Vector2{x, y}, Vector2{x + size, y}, Vector2{x + size, y + size},
                        Vector2{x, y + size}};
        quad.page = page;
        quad.width = quad.height = 8;
        spritesBefore.push_back(indices.size());
        return *this;
    }
    WorldChanges::Drawing Drawing(Vector2 screen = kScreen) const {
        return {vertices, indices, sprites, spritesBefore, screen};
    }
    // Filled as the drawing order says, a sprite as its quad in a colour of its page.
    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> pixels(kWidth * kHeight, 0xFF000000u);
        std::vector<FlatTriangle> triangles;
        auto argb = [](Color c) {
            auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
            return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
        };
        std::size_t s = 0;
        // The position s lives outside the lambda and only moves on, so each sprite is added once.
        // This relies on the counts in spritesBefore never decreasing.
        auto spritesUpTo = [&](std::size_t drawn) {
            for (; s < sprites.size() && spritesBefore[s] <= drawn; ++s) {
                const auto& c = sprites[s].corners;
                // Page 0 gives 0xFF102030 and page 1 gives 0xFF506070, so turning to another page
                // shows in the pixels.
                const std::uint32_t colour =
                    0xFF102030u + static_cast<std::uint32_t>(sprites[s].page) * 0x404040u;
                triangles.push_back({c[0], c[1], c[2], colour});
                triangles.push_back({c[0], c[2], c[3], colour});
            }
        };
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            spritesUpTo(t);
            // A triangle is filled flat in its first vertex's colour, so a recoloured box must
            // have all its corners changed.
            const Vertex& a = vertices[static_cast<std::size_t>(indices[t])];
            triangles.push_back({a.position, vertices[static_cast<std::size_t>(indices[t + 1])].position,
                                 vertices[static_cast<std::size_t>(indices[t + 2])].position, argb(a.color)});
        }
        // Adds the sprites that come after the last triangle, or all of them when there are no
        // triangles.
        spritesUpTo(indices.size());
        TriangleFill::Fill({pixels.data(), kWidth, kHeight, kWidth}, triangles);
        return pixels;
    }
};

const Color ground{0.3f, 0.25f, 0.2f, 1.0f};
const Color spark = Color::yellow().WithAlpha(0.5f);

// A ground, a crowd of pictures, shapes over them and a few particles on top.
Scene Still() {
    // Vertices 0 to 3 are the ground, 4 to 7 the red box, 8 to 11 the blue one, then four for each
    // particle. The five pictures lie between the red and the blue box, all with 12 indices before
    // them.
    Scene scene;
    scene.Box(0, 0, kWidth, kHeight, ground).Box(10, 10, 20, 10, Color::red());
    for (int i = 0; i < 5; ++i)
        scene.Picture(5.0f + 22.0f * static_cast<float>(i), 40, 12);
    scene.Box(90, 5, 10, 10, Color::blue());
    scene.Box(20, 60, 4, 4, spark).Box(60, 62, 4, 4, spark);
    return scene;
}

void FadeLast(Scene& s) {
    for (std::size_t i = s.vertices.size() - 4; i < s.vertices.size(); ++i)
        s.vertices[i].color.a = 0.2f;
}

bool Inside(const Rect& r, int x, int y) {
    // The right and lower borders are excluded, and a pixel is judged by its top left corner: a
    // rectangle starting at 9.5 would leave pixel 9 outside.
    return static_cast<float>(x) >= r.x && static_cast<float>(y) >= r.y &&
           static_cast<float>(x) < r.x + r.w && static_cast<float>(y) < r.y + r.h;
}

} // namespace

// Whatever changed between two frames, the pixels outside the rectangle must come out the same,
// and a change in one corner must not make the whole screen change.
TEST(WorldChangesTest, PixelsOutsideTheChangedRectangleStayTheSame) {
    struct Case {
        std::string name;
        std::function<void(Scene&)> change;
        Rect within; // the rectangle must lie inside this (where the change is, with a pixel's margin)
    };
    const std::vector<Case> cases{
        {"a box moves",
         [](Scene& s) {
             // Vertices 4 and 7 are the red box's two left corners, so its left side goes from x =
             // 10 to 13 while the right side stays.
             s.vertices[4].position.x += 3;
             s.vertices[7].position.x += 3;
         },
         {9, 9, 25, 12}},
        {"a particle fades", [](Scene& s) { FadeLast(s); }, {59, 61, 6, 6}},
        {"a particle is born", [](Scene& s) { s.Box(70, 62, 4, 4, spark); }, {69, 61, 6, 6}},
        {"a particle in the middle is gone",
         [](Scene& s) {
             // Takes off both particles and puts the second back, which leaves it unchanged but
             // four vertices earlier. Only the place of the first, at (20, 60), may be reported,
             // so what follows a gap has to be matched again.
             s.vertices.resize(s.vertices.size() - 8);
             s.indices.resize(s.indices.size() - 12);
             s.Box(60, 62, 4, 4, spark);
         },
         {19, 59, 6, 6}},
        {"a picture turns to another page", [](Scene& s) { s.sprites[2].page = 1; }, {48, 39, 14, 14}},
        {"a picture is gone",
         [](Scene& s) {
             s.sprites.erase(s.sprites.begin() + 3);
             // All pictures have the same count here, so dropping the last entry is as good as
             // dropping the fourth.
             s.spritesBefore.pop_back();
         },
         {70, 39, 14, 14}},
        {"a box moves and a particle fades",
         [](Scene& s) {
             s.vertices[4].position.y += 2;
             FadeLast(s);
         },
         {9, 9, 56, 58}},
        {"the box in front changes colour",
         [](Scene& s) {
             for (int i = 8; i < 12; ++i)
                 s.vertices[static_cast<std::size_t>(i)].color = Color::green();
         },
         {89, 4, 12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Scene before = Still();
        Scene after = before;
        c.change(after);
        WorldChanges changes;
        // This first call only gives the tracker something to compare with; the second returns the
        // difference.
        changes.Changed(before.Drawing());
        const Rect changed = changes.Changed(after.Drawing());
        // These four bounds keep the rectangle from being too large, the pixel comparison below
        // from being too small.
        EXPECT_GE(changed.x, c.within.x);
        EXPECT_GE(changed.y, c.within.y);
        EXPECT_LE(changed.x + changed.w, c.within.x + c.within.w);
        EXPECT_LE(changed.y + changed.h, c.within.y + c.within.h);
        const std::vector<std::uint32_t> old = before.Pixels(), now = after.Pixels();
        int differing = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool differs = old[static_cast<std::size_t>(y * kWidth + x)] !=
                                     now[static_cast<std::size_t>(y * kWidth + x)];
                differing += differs;
                outside += differs && !Inside(changed, x, y);
            }
        EXPECT_GT(differing, 0) << "the change shows";
        EXPECT_EQ(outside, 0) << "pixels changed outside the rectangle";
    }
}

TEST(WorldChangesTest, NothingKnownOrNothingChanged) {
    const Scene scene = Still();
    WorldChanges changes;
    const Rect whole = changes.Changed(scene.Drawing());
    EXPECT_EQ(whole.w * whole.h, kScreen.x * kScreen.y) << "the first drawing changes everything";
    const Rect same = changes.Changed(scene.Drawing());
    EXPECT_EQ(same.w * same.h, 0.0f) << "the same drawing again changes nothing";

    const Rect resized = changes.Changed(scene.Drawing({kWidth / 2, kHeight}));
    EXPECT_EQ(resized.w, kWidth / 2) << "another screen size: all of it";
    changes.Forget();
    const Rect forgotten = changes.Changed(scene.Drawing({kWidth / 2, kHeight}));
    EXPECT_EQ(forgotten.w * forgotten.h, kWidth / 2 * kHeight) << "forgotten";

    Scene broken = scene;
    broken.vertices[5].position.x = std::numeric_limits<float>::quiet_NaN();
    // Puts a sound drawing at the full size back first, so that the whole screen reported next
    // comes from the bad point and not from the change of size.
    changes.Changed(scene.Drawing());
    const Rect unknown = changes.Changed(broken.Drawing());
    EXPECT_EQ(unknown.w * unknown.h, kScreen.x * kScreen.y) << "a point nowhere: all of it";
}
