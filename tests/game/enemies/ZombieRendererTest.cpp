/*
 * Checks what a zombie figure adds to a mesh: a boss's ring and health bar, the rounding of poses,
 * the choice of picture size, and the pictures themselves. AddTo has two paths that the tests set
 * against each other. Without an atlas the figure is written as coloured vertices, and with one it
 * becomes a single textured quad whose picture is kept in the atlas for figures of the same look.
 * The tests find parts by exact colour in the first case and by reading pixels in the second.
 */
#include "EnemyTestKit.h"

#include "engine/math/Quaternion.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/WorldMesh.h"
#include "game/enemies/ZombieRenderer.h"

#include <algorithm>

using enemytest::EnemyScene;
using enemytest::kFrame;

namespace {

// Vertices are sorted into ring, fill and background by exact comparison with these colours. The
// ring's is handed to the renderer, but the two bar colours have to equal those it draws with. If
// neither is found, the width ratio below comes out as 1 instead of 0.75 and the test fails.
constexpr engine::Color kRing{0.3f, 0.6f, 1.0f, 1.0f};
constexpr engine::Color kBarRed{0.9f, 0.15f, 0.1f, 1.0f};
constexpr engine::Color kBarBack{0.05f, 0.05f, 0.05f, 0.85f};

struct ZombieRendererTest : EnemyScene {};

} // namespace

// However the boss turns, its health bar sits over its ring on the screen and shows what is left.
TEST_F(ZombieRendererTest, ABossCarriesItsHealthBarOverItsRingLevelWithTheScreen) {
    for (float facing : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(facing);
        game::Enemy* boss = MakeEnemy({10.0f, 5.0f, 0.0f}, [](game::Enemy& e) { e.maxHealth = 200.0f; });
        // The parent is turned and the figure hangs below it, so the bar would tilt along unless
        // the renderer cancels the rotation.
        boss->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, facing));
        engine::GameObject* figure = world.CreateGameObject("Figure", &boss->transform());
        auto* look = figure->AddComponent<game::ZombieRenderer>();
        look->ring = kRing;
        Run(kFrame);
        // 50 of 200 leaves 150, which is the 0.75 expected of the fill.
        boss->TakeDamage(50.0f, false);
        engine::WorldMesh mesh;
        look->AddTo(mesh);
        // Each minimum starts very high and each maximum very low, so the first matching vertex
        // replaces it.
        float ringTop = -1e9f, barLow = 1e9f, fillLeft = 1e9f, fillRight = -1e9f, barLeft = 1e9f,
              barRight = -1e9f;
        for (const engine::WorldVertex& v : mesh.vertices) {
            // Measured from the boss, so that x = 0 is its centre and a centred bar has edges of
            // opposite sign.
            const engine::Vector3 p = v.position - boss->transform().position();
            if (v.color == kRing) ringTop = std::max(ringTop, p.y);
            if (v.color == kBarRed) {
                fillLeft = std::min(fillLeft, p.x);
                fillRight = std::max(fillRight, p.x);
            }
            if (v.color == kBarRed || v.color == kBarBack) {
                barLow = std::min(barLow, p.y);
                barLeft = std::min(barLeft, p.x);
                barRight = std::max(barRight, p.x);
            }
        }
        EXPECT_GT(barLow, ringTop) << "over the ring";
        EXPECT_NEAR(barLeft, -barRight, 1e-4f) << "centred and level";
        EXPECT_NEAR(fillLeft, barLeft, 1e-4f);
        EXPECT_NEAR((fillRight - fillLeft) / (barRight - barLeft), 0.75f, 1e-4f) << "three quarters left";
        engine::Destroy(boss->gameObject());
        Run(kFrame);
    }
}

TEST(ZombieRendererPoseTest, PicturesKeepAPoseNearTheAnimatorsOne) {
    using Pose = game::ZombieRenderer::Pose;
    struct Case {
        const char* what;
        Pose pose;
        Pose kept;
    };
    // The kept values fit steps of 0.02 around 1 for sway and of 1/16 for thrust. So 1.013 goes to
    // 1.02, and -0.1, which is -1.6 steps, goes to -2 steps or -0.125. Both are also limited: 9
    // ends at 1 + 127 * 0.02 = 3.54, and -500 at -2047 steps.
    const Case cases[] = {
        {"at rest", {{1.0f, 1.0f}, {0.0f, 0.0f}}, {{1.0f, 1.0f}, {0.0f, 0.0f}}},
        {"the walk's widest", {{1.06f, 0.94f}, {0.0f, 0.0f}}, {{1.06f, 0.94f}, {0.0f, 0.0f}}},
        {"mid sway, mid blow", {{1.013f, 0.987f}, {-0.1f, 0.01f}}, {{1.02f, 0.98f}, {-0.125f, 0.0f}}},
        {"far past any clip", {{9.0f, 1.0f}, {-500.0f, 0.0f}}, {{3.54f, 1.0f}, {-2047.0f / 16.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pose kept = game::ZombieRenderer::Quantised(c.pose);
        EXPECT_NEAR(kept.sway.x, c.kept.sway.x, 1e-5f);
        EXPECT_NEAR(kept.sway.y, c.kept.sway.y, 1e-5f);
        EXPECT_NEAR(kept.thrust.x, c.kept.thrust.x, 1e-5f);
        EXPECT_NEAR(kept.thrust.y, c.kept.thrust.y, 1e-5f);
        // Compared exactly: rounding a kept pose again must not shift it to a neighbouring step.
        EXPECT_EQ(game::ZombieRenderer::Quantised(kept), kept) << "a kept pose is its own";
    }
}

// A picture is never stretched on the screen, nor more than a step of sqrt(2) larger than the
// figure it shows; figures larger than the largest picture get none.
TEST(ZombieRendererPoseTest, APictureIsTheNextSizeUpFromTheScreens) {
    // For 30 the picture must lie between 30 and about 42.4. The factors 0.9999 and 1.4143 leave a
    // little room for float rounding at both ends.
    for (float screen : {4.0f, 4.1f, 7.9f, 11.0f, 22.6f, 30.0f, 45.0f, 63.9f, 64.0f}) {
        const float picture = game::ZombieRenderer::PictureScale(screen);
        EXPECT_GE(picture, screen * 0.9999f) << screen;
        EXPECT_LE(picture, screen * 1.4143f) << screen;
    }
    EXPECT_EQ(game::ZombieRenderer::PictureScale(0.5f), 4.0f) << "tiny figures share the smallest";
    // Zero stands for no picture, so a caller has to test for it before using the result as a
    // scale.
    EXPECT_EQ(game::ZombieRenderer::PictureScale(65.0f), 0.0f);
}

namespace {

// Figures on bare objects, drawn without a camera (100 pixels a unit) into a mesh with an atlas.
struct ZombiePictureTest : ::testing::Test {
    // Adds a figure with no enemy above it. The atlas belongs to the fixture, so pictures made for
    // one figure are still there for the next within the same test.
    game::ZombieRenderer* Figure(engine::Vector3 at, float facing, float radius, engine::Color skin) {
        engine::GameObject* go = world.CreateGameObject("Figure");
        go->transform().SetPosition(at);
        go->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, facing));
        auto* look = go->AddComponent<game::ZombieRenderer>();
        look->radius = radius;
        look->color = skin;
        look->clothes = kClothes;
        return look;
    }
    static constexpr engine::Color kSkin{0.55f, 0.69f, 0.48f, 1.0f};
    static constexpr engine::Color kClothes{0.31f, 0.35f, 0.24f, 1.0f};
    engine::World world;
    engine::SpriteAtlas atlas;
};

// Packs a colour as alpha, red, green, blue from the highest byte down, rounding each channel:
// 0.55 * 255 + 0.5 = 140.75 becomes 140. Channels must lie between 0 and 1, or they would spill
// into their neighbours. kSkin gives 0xFF8CB07A.
std::uint32_t Argb(engine::Color c) {
    auto channel = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
    return (channel(c.a) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// Within 2 in each channel.
bool Near(std::uint32_t a, std::uint32_t b) {
    // Each byte is taken out and made signed before subtracting, so a difference in one channel
    // cannot borrow from another and may be negative.
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
        if (d > 2 || d < -2) return false;
    }
    return true;
}

} // namespace

// Whichever way it faces, the quad covers the figure its shapes would draw, and its picture
// shows the head, the shoulders and the shadow where they are.
TEST_F(ZombiePictureTest, TheQuadCoversTheFigureItsShapesWouldDraw) {
    for (float facing : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(facing);
        game::ZombieRenderer* look = Figure({3.0f, -2.0f, 0.0f}, facing, 0.2f, kSkin);
        // The same figure is added twice: as shapes, to learn its true outline, and as a quad,
        // which has to enclose it.
        engine::WorldMesh shapes;
        look->AddTo(shapes);
        engine::WorldMesh pictured;
        pictured.atlas = &atlas;
        look->AddTo(pictured);
        ASSERT_EQ(pictured.sprites.size(), 1u);
        EXPECT_TRUE(pictured.indices.empty());
        const engine::MeshSprite& quad = pictured.sprites[0];
        const engine::Vector3 origin = quad.corners[0];
        const engine::Vector3 across = quad.corners[1] - origin;
        const engine::Vector3 down = quad.corners[3] - origin;
        for (const engine::WorldVertex& v : shapes.vertices) {
            const engine::Vector3 d = v.position - origin;
            // The projection on an edge divided by its squared length is 0 at the first corner and
            // 1 at the far end. This works for a turned quad too, so one test serves every facing.
            const float u = engine::Vector3::Dot(d, across) / across.sqrMagnitude();
            const float w = engine::Vector3::Dot(d, down) / down.sqrMagnitude();
            EXPECT_TRUE(u > 0.0f && u < 1.0f && w > 0.0f && w < 1.0f) << u << ", " << w;
        }
        engine::Destroy(look->gameObject());
    }
    ASSERT_EQ(atlas.Count(), 1u) << "turning needs no other picture";

    game::ZombieRenderer* look = Figure({}, 0.0f, 0.2f, kSkin);
    engine::WorldMesh pictured;
    pictured.atlas = &atlas;
    look->AddTo(pictured);
    const engine::MeshSprite& s = pictured.sprites[0];
    // A local point of the figure, in radii, to the picture's pixel there: the quad's top-left
    // corner (at the origin, unturned, without a camera) is the picture's first pixel.
    const float radius = 0.2f * 1.7f;
    // A radius of 0.34 units is 34 pixels at 100 a unit, and the picture may be finer than that,
    // so pixels are found through the picture's own scale.
    const float pixelsPerRadius = game::ZombieRenderer::PictureScale(radius * 100.0f);
    auto pixel = [&](engine::Vector2 local) {
        const int x = static_cast<int>((local.x - s.corners[0].x / radius) * pixelsPerRadius);
        // Picture rows run downwards while y runs up, hence the subtraction the other way round
        // from x.
        const int y = static_cast<int>((s.corners[0].y / radius - local.y) * pixelsPerRadius);
        return atlas.Pixels(s.page)[static_cast<std::size_t>(s.y + y) * engine::SpriteAtlas::pageSize +
                                    static_cast<std::size_t>(s.x + x)];
    };
    EXPECT_TRUE(Near(pixel({-0.1f, 0.0f}), Argb(kSkin))) << "the head";
    EXPECT_TRUE(Near(pixel({0.15f, 0.85f}), Argb(kClothes))) << "a shoulder";
    // The figure faces its -x side, so the shadow is looked for at positive x. The expected pixel
    // is black with an alpha of 140 out of 255.
    EXPECT_TRUE(Near(pixel({0.7f, 0.0f}), 0x8C000000u)) << "the shadow behind";
}

// A horde of one look shares a picture; other colours get their own; a boss's ring and bar are
// drawn after its figure; a figure larger than the largest picture is drawn as shapes.
TEST_F(ZombiePictureTest, AHordeOfOneLookSharesAPicture) {
    const engine::Color otherSkin{0.7f, 0.6f, 0.45f, 1.0f};
    engine::WorldMesh mesh;
    mesh.atlas = &atlas;
    // The five differ in position and facing only, neither of which may lead to a new picture.
    for (int i = 0; i < 5; ++i)
        Figure({static_cast<float>(i), 0.0f, 0.0f}, 40.0f * static_cast<float>(i), 0.2f, kSkin)->AddTo(mesh);
    EXPECT_EQ(mesh.sprites.size(), 5u);
    EXPECT_EQ(atlas.Count(), 1u);
    Figure({}, 0.0f, 0.2f, otherSkin)->AddTo(mesh);
    EXPECT_EQ(atlas.Count(), 2u);
    EXPECT_TRUE(mesh.indices.empty());

    game::ZombieRenderer* boss = Figure({}, 0.0f, 0.2f, kSkin);
    boss->ring = kRing;
    boss->AddTo(mesh);
    // Five of the horde, one in the other skin and the boss make seven.
    EXPECT_EQ(mesh.sprites.size(), 7u);
    // The mesh had no indices before the boss, so 0 places its quad ahead of the ring's first
    // triangle.
    EXPECT_EQ(mesh.sprites.back().beforeIndex, 0u) << "its ring comes after its figure";
    EXPECT_FALSE(mesh.indices.empty());
    EXPECT_EQ(atlas.Count(), 2u) << "a boss's figure is a walker's";

    mesh.Clear();
    // 2.0 * 1.7 * 100 = 340 pixels a radius is above the largest picture of 64, so the figure
    // falls back to triangles even with an atlas at hand.
    Figure({}, 0.0f, 2.0f, kSkin)->AddTo(mesh);
    EXPECT_TRUE(mesh.sprites.empty()) << "340 pixels a radius: shapes";
    EXPECT_FALSE(mesh.indices.empty());
}
