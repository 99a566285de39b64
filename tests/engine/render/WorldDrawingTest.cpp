/*
 * Checks what the render system sends to the renderer for a world seen through a camera. Each test
 * places shapes in the world, ticks it, and reads the triangles, sprites and calls that a
 * recording renderer holds from the latest frame. Covered are drawing order, projection, leaving
 * out what can't be seen, and data kept between frames that must be renewed when a shape moves or
 * changes. Shapes are recognised by colour, so the tests mostly give each its own. The last test
 * compares the projection used for drawing with the camera's own mapping.
 */
#include "RecordingRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RectangleRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenProjection.h"
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using testing_render::RecordingRenderer;

namespace {

constexpr float frame = 1.0f / 60.0f;

std::uint32_t Packed(Color c) {
    auto channel = [](float v) {
        // Clamps first, so that a channel outside 0 to 1 can't spill into its neighbour's byte;
        // adding 0.5 rounds to the nearest, so 0.5 gives 128.
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return (channel(c.a) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// A unit square of its colour, kept as a picture in the world's atlas and shown as a sprite.
class PictureShape : public ShapeRenderer {
public:
    void AddTo(WorldMesh& mesh) const override {
        // Without an atlas there is nowhere to keep the picture, and the shape adds nothing.
        if (!mesh.atlas) return;
        const Color c = color;
        // The packed colour is the key, so shapes of one colour share one picture. The drawing
        // function takes the colour by value and thus doesn't depend on this shape. The result is
        // checked for null before use.
        const Sprite* picture = mesh.atlas->Add({Packed(c), 0}, {-0.5f, -0.5f}, {0.5f, 0.5f}, 16.0f,
                                                [c](WorldMesh& into, const LocalFrame& f) {
                                                    into.AddRect(f, {-0.5f, -0.5f}, {0.5f, 0.5f}, c);
                                                });
        if (picture) mesh.AddSprite(Frame(), *picture);
    }
};

// An 800 x 600 screen looking down from z = -10 at the ground around the origin.
class WorldDrawingTest : public ::testing::Test {
protected:
    WorldDrawingTest() {
        GameObject* eye = world.CreateGameObject("Main Camera");
        eye->SetTag(Camera::kMainCameraTag);
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        world.System<RenderSystem>().SetRenderer(&screen);
    }

    // Makes an object with one shape on it. The creation order matters to the tests, since it
    // decides between shapes of equal depth and sorting order.
    template <class T> T* Shape(const std::string& name, Vector3 at, Color color, int order = 0) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().SetPosition(at);
        T* shape = go->AddComponent<T>();
        shape->color = color;
        shape->sortingOrder = order;
        return shape;
    }

    // Colours of the drawn triangles, in drawing order, one entry per shape (neighbours merged).
    std::vector<Color> DrawnColours() const {
        std::vector<Color> out;
        for (std::size_t i = 0; i < screen.indices.size(); i += 3) {
            Color c = screen.vertices[static_cast<std::size_t>(screen.indices[i])].color;
            // Joins neighbouring triangles of one colour, so a circle counts once; two shapes of
            // the same colour drawn in a row would count once as well.
            if (out.empty() || !(out.back() == c)) out.push_back(c);
        }
        return out;
    }

    // Colours in drawing order, triangles and sprites alike (a sprite by its picture's middle),
    // one entry per shape or sprite.
    std::vector<std::uint32_t> DrawnInOrder() {
        std::vector<std::uint32_t> out;
        const SpriteAtlas& atlas = world.System<RenderSystem>().atlas();
        std::size_t sprite = 0;
        // Adds the sprites due before the triangle at this index. The sprite counter is kept
        // between calls, so each sprite is reported once and in its recorded order.
        auto spritesBefore = [&](std::size_t index) {
            for (; sprite < screen.sprites.size() && screen.spritesAfter[sprite] <= index; ++sprite) {
                const SpriteQuad& q = screen.sprites[sprite];
                out.push_back(atlas.Pixels(
                    q.page)[static_cast<std::size_t>(q.y + q.height / 2) * SpriteAtlas::pageSize +
                            static_cast<std::size_t>(q.x + q.width / 2)]);
            }
        };
        std::uint32_t last = 0;
        for (std::size_t i = 0; i < screen.indices.size(); i += 3) {
            const std::size_t before = out.size();
            spritesBefore(i);
            const std::uint32_t c =
                Packed(screen.vertices[static_cast<std::size_t>(screen.indices[i])].color);
            // A sprite drawn in between starts a new entry even if the triangles on both sides
            // have the same colour.
            if (out.size() != before || out.empty() || last != c) out.push_back(c);
            last = c;
        }
        spritesBefore(screen.indices.size());
        return out;
    }

    // Pixel bounds of everything drawn in one colour.
    Rect Bounds(Color c) const {
        // Starts from reversed extremes, so the first vertex found sets all four. A colour that
        // wasn't drawn gives a negative width and height.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (int i : screen.indices) {
            const Vertex& v = screen.vertices[static_cast<std::size_t>(i)];
            if (!(v.color == c)) continue;
            minX = std::min(minX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxX = std::max(maxX, v.position.x);
            maxY = std::max(maxY, v.position.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    World world;
    RecordingRenderer screen;
    Camera* camera = nullptr;
};

TEST_F(WorldDrawingTest, TheWholeWorldIsOneBatchBetweenClearingAndTheOverlays) {
    Shape<CircleRenderer>("a", {0, 0, 0}, Color::red());
    Shape<RectangleRenderer>("b", {1, 0, 0}, Color::green());
    world.System<RenderSystem>().AddOverlay(0, [](Renderer& r) { r.DrawText("hud", {}, {}); });
    world.Tick(frame);
    // Both shapes go out in a single indexed call, and the overlay's text comes after the world.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"begin", "indexed", "text:hud", "end"}));
    EXPECT_EQ(camera->screenSize(), Vector2(800, 600)) << "the camera follows the renderer's size";
}

TEST_F(WorldDrawingTest, FartherShapesFirstThenSortingOrderThenArrival) {
    const Color ground{0.2f, 0.2f, 0.2f}, road{0.5f, 0.5f, 0.5f},
        car = Color::red(), lifted = Color::yellow(), low = Color::blue(), sky = Color::green();
    // From the camera at z = -10 the sky is 12 away, the ground, road, car and blue shape 10, and
    // the pickup 9. Depth comes first, so the sky's order of 100 doesn't bring it forward. The car
    // and the blue shape tie at order 5, and the car arrived earlier.
    Shape<RectangleRenderer>("lifted pickup", {0, 0, -1}, lifted);
    Shape<RectangleRenderer>("car", {2, 0, 0}, car, 5);
    Shape<RectangleRenderer>("road", {1, 1, 0}, road, 1);
    Shape<RectangleRenderer>("ground", {0, 0, 0}, ground, 0);
    Shape<RectangleRenderer>("sky", {0, 0, 2}, sky, 100);
    Shape<RectangleRenderer>("same order as car, later", {-2, 0, 0}, low, 5);
    world.Tick(frame);
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{sky, ground, road, car, low, lifted}));
}

// Sprites take their place among the shapes by the same rules; sprites in a row go in one draw.
TEST_F(WorldDrawingTest, SpritesKeepTheDrawingOrderAmongShapes) {
    const Color ground{0.2f, 0.2f, 0.2f}, road{0.5f, 0.5f, 0.5f},
        car = Color::red(), lifted = Color::yellow(), low = Color::blue(), sky = Color::green();
    struct Case {
        const char* name;
        bool picture;
        Vector3 at;
        Color color;
        int order;
    };
    const Case cases[] = {
        {"lifted pickup", true, {0, 0, -1}, lifted, 0},
        {"car", true, {2, 0, 0}, car, 5},
        {"road", false, {1, 1, 0}, road, 1},
        {"ground", true, {0, 0, 0}, ground, 0},
        {"sky", false, {0, 0, 2}, sky, 100},
        {"same order as car, later", false, {-2, 0, 0}, low, 5},
        {"second car, later still", true, {-3, 0, 0}, car, 5},
        {"behind the camera", true, {0, 0, -20}, Color::white(), 0},
    };
    for (const Case& c : cases) {
        if (c.picture)
            Shape<PictureShape>(c.name, c.at, c.color, c.order);
        else
            Shape<RectangleRenderer>(c.name, c.at, c.color, c.order);
    }
    world.Tick(frame);
    std::vector<std::uint32_t> expected;
    for (Color c : {sky, ground, road, car, low, car, lifted})
        expected.push_back(Packed(c));
    EXPECT_EQ(DrawnInOrder(), expected);
    // Expected order: sky, ground, road, car, blue shape, second car, pickup. Pictures and plain
    // shapes alternate up to the blue one, each change starting a new call, and the last two
    // pictures share one. The picture behind the camera appears in neither.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"begin", "indexed", "sprites", "indexed", "sprites",
                                                      "indexed", "sprites", "end"}));
    EXPECT_EQ(world.System<RenderSystem>().atlas().Count(), 3u)
        << "a picture per colour drawn: the cars share theirs, the one behind the camera needs none";

    // Where the sprite lands: its quad covers the square's pixels.
    const SpriteQuad& carQuad = screen.sprites[1];
    const Vector3 centre = camera->WorldToTopLeftPoint({2, 0, 0});
    // At 16 pixels to the unit the picture is 16 pixels wide and has one more on each side, so the
    // quad is 18/16 of the square's width and reaches 0.5625 units from its centre.
    const float half = 0.5f * camera->PixelsPerUnit(10.0f) * (1.0f + 2.0f / 16.0f);
    EXPECT_NEAR(carQuad.corners[0].x, centre.x - half, 1e-3f);
    EXPECT_NEAR(carQuad.corners[0].y, centre.y - half, 1e-3f) << "the picture's top on the screen's top";
    EXPECT_NEAR(carQuad.corners[2].x, centre.x + half, 1e-3f);
    EXPECT_NEAR(carQuad.corners[2].y, centre.y + half, 1e-3f);
}

// Many depths at once, arriving out of order, two shapes at each.
TEST_F(WorldDrawingTest, ManyDepthsStillDrawFarthestFirstThenByArrival) {
    constexpr int depths = 24;
    std::vector<Color> expected(2 * depths);
    for (int k = 0; k < 2 * depths; ++k) {
        // As 7 and 24 share no factor, the first 24 shapes hit each level once and the next 24
        // repeat them. Shapes 5 and 29 both get level 11 and so the slots 22 and 23, in order of
        // arrival. Level 0 is the farthest.
        const int level = (k * 7) % depths; // every level, twice, scattered
        const int second = k >= depths ? 1 : 0;
        // Each shape gets a red of its own, so that DrawnColours doesn't join neighbours.
        const Color c{static_cast<float>(k + 1) / 64.0f, 0.0f, 0.0f};
        Shape<RectangleRenderer>("shape", {static_cast<float>(k % 5), 0, -0.1f * static_cast<float>(level)},
                                 c);
        expected[static_cast<std::size_t>(2 * level + second)] = c;
    }
    world.Tick(frame);
    EXPECT_EQ(DrawnColours(), expected);
}

TEST_F(WorldDrawingTest, ShapesAreProjectedThroughTheCameraSoLiftedOnesLookBigger) {
    Shape<RectangleRenderer>("ground", {0, 0, 0}, Color::red());
    Shape<RectangleRenderer>("lifted", {0, 0, -1}, Color::green());
    RectangleRenderer* off = Shape<RectangleRenderer>("off centre", {3, 2, 0}, Color::blue());
    off->size = {2, 1};
    off->pivot = {0, 0};
    world.Tick(frame);

    // Ten is the distance from the camera to the ground at z = 0; the lifted shape at z = -1 is
    // only 9 away and so gets more pixels per unit.
    const float pixelsPerUnitOnGround = camera->PixelsPerUnit(10.0f);
    Rect ground = Bounds(Color::red());
    EXPECT_NEAR(ground.w, pixelsPerUnitOnGround, 1e-3f);
    EXPECT_NEAR(ground.x + ground.w / 2, 400.0f, 1e-3f);
    EXPECT_NEAR(Bounds(Color::green()).w, camera->PixelsPerUnit(9.0f), 1e-3f);
    EXPECT_GT(Bounds(Color::green()).w, ground.w);

    // Pivot at the rectangle's lower left: its corner sits where the camera maps the object.
    Rect placed = Bounds(Color::blue());
    Vector3 corner = camera->WorldToTopLeftPoint({3, 2, 0});
    EXPECT_NEAR(placed.x, corner.x, 1e-3f);
    // Pixel y grows downwards, so the rectangle's lower edge, where the pivot lies, is y plus
    // height.
    EXPECT_NEAR(placed.y + placed.h, corner.y, 1e-3f) << "world up is screen up";
    EXPECT_NEAR(placed.w, 2 * pixelsPerUnitOnGround, 1e-3f);
}

TEST_F(WorldDrawingTest, HiddenDisabledAndBehindTheCameraAreNotDrawn) {
    Shape<CircleRenderer>("disabled", {0, 0, 0}, Color::red())->SetEnabled(false);
    Shape<CircleRenderer>("inactive", {0, 0, 0}, Color::green())->gameObject()->SetActive(false);
    // The camera stands at z = -10 and looks towards +z, which puts z = -20 behind it.
    Shape<CircleRenderer>("behind", {0, 0, -20}, Color::blue());
    CircleRenderer* gone = Shape<CircleRenderer>("destroyed", {0, 0, 0}, Color::yellow());
    Destroy(gone->gameObject());
    world.Tick(frame);
    world.Tick(frame);
    EXPECT_TRUE(screen.indices.empty());
}

TEST_F(WorldDrawingTest, AShapeEnabledAgainArrivesLast) {
    Shape<CircleRenderer>("a", {0, 0, 0}, Color::red());
    CircleRenderer* b = Shape<CircleRenderer>("b", {1, 0, 0}, Color::green());
    Shape<CircleRenderer>("c", {2, 0, 0}, Color::blue());
    b->SetEnabled(false);
    world.Tick(frame);
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{Color::red(), Color::blue()}));
    // All three have equal depth and order, so only arrival counts: enabling b again puts it after
    // c, although it was created before it.
    b->SetEnabled(true);
    world.Tick(frame);
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{Color::red(), Color::blue(), Color::green()}));
}

// Shapes keep where they lie between frames while nothing moves them: every kind of move, of
// the shape's object or of one above it, physics' write-back included, shows on the next frame
// where a shape freshly made at the new place would be drawn.
TEST_F(WorldDrawingTest, AShapeIsDrawnWhereverItsObjectOrOneAboveItWasMoved) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the moves below captures anything;
        // what they need comes in as arguments.
        void (*move)(Transform& parent, Transform& shape, Transform& elsewhere);
    };
    const Case cases[] = {
        {"its own move",
         [](Transform&, Transform& t, Transform&) {
             t.SetLocalPosition({2, 1, 0});
         }},
        {"its parent moved",
         [](Transform& p, Transform&, Transform&) {
             p.SetPosition({-3, 0, 0});
         }},
        {"its parent turned",
         [](Transform& p, Transform&, Transform&) { p.SetRotation(Quaternion::Euler(0, 0, 45)); }},
        {"its parent scaled",
         [](Transform& p, Transform&, Transform&) {
             p.SetLocalScale({2, 2, 1});
         }},
        {"its parent placed by physics",
         [](Transform& p, Transform&, Transform&) {
             p.SetFromPhysics({1, 2, 0});
         }},
        {"its parent placed and turned by physics",
         [](Transform& p, Transform&, Transform&) {
             p.SetFromPhysics({0, -1, 0}, Quaternion::Euler(0, 0, 30));
         }},
        {"itself placed by physics",
         [](Transform&, Transform& t, Transform&) {
             t.SetFromPhysics({-2, 2, 0});
         }},
        {"hung under another object",
         [](Transform&, Transform& t, Transform& other) { t.SetParent(&other, false); }},
    };
    for (const Case& c : cases) {
        RectangleRenderer* top = Shape<RectangleRenderer>("parent", {1, 0, 0}, Color::green());
        GameObject* parent = top->gameObject();
        GameObject* other = world.CreateGameObject("elsewhere");
        // Placed and turned unlike the parent, so that hanging the shape here changes both its
        // position and its angle.
        other->transform().SetPosition({0, 3, 0});
        other->transform().SetRotation(Quaternion::Euler(0, 0, -20));
        GameObject* held = world.CreateGameObject("shape", &parent->transform());
        auto* moved = held->AddComponent<RectangleRenderer>();
        moved->size = {2, 1};
        moved->color = Color::red();
        // Draws once before the move, so that the shapes have something kept from the old place.
        // Without this frame a stale position could not show.
        world.Tick(frame);
        c.move(parent->transform(), held->transform(), other->transform());

        // Twins made at the new places, drawn for the first time.
        std::vector<GameObject*> made{parent, other};
        // Copies the world position, rotation and scale after the move, so the twin has no parent
        // and nothing kept from earlier. Its own colour lets Bounds find it.
        auto twinOf = [&](const RectangleRenderer& shape, Color color) {
            const Transform& at = shape.transform();
            RectangleRenderer* twin = Shape<RectangleRenderer>("made there", at.position(), color);
            twin->transform().SetRotation(at.rotation());
            twin->transform().SetLocalScale(at.lossyScale());
            twin->size = shape.size;
            made.push_back(twin->gameObject());
        };
        twinOf(*moved, Color::blue());
        twinOf(*top, Color::yellow());
        world.Tick(frame);
        for (auto [shape, twin] :
             {std::pair{Color::red(), Color::blue()}, std::pair{Color::green(), Color::yellow()}}) {
            const Rect drawn = Bounds(shape);
            const Rect expected = Bounds(twin);
            EXPECT_NEAR(drawn.x, expected.x, 1e-3f) << c.name;
            EXPECT_NEAR(drawn.y, expected.y, 1e-3f) << c.name;
            EXPECT_NEAR(drawn.w, expected.w, 1e-3f) << c.name;
            EXPECT_NEAR(drawn.h, expected.h, 1e-3f) << c.name;
        }
        // Clears away this case before the next one, which uses the same colours again and would
        // otherwise get mixed bounds. The held shape isn't in the list itself, but it hangs under
        // the parent or the other object, and both are.
        for (GameObject* gone : made)
            world.Destroy(gone);
        world.Tick(frame);
    }
}

TEST_F(WorldDrawingTest, ShapesWhollyOffTheScreenAreLeftOut) {
    // At the ground the camera sees 15.4 units across and 11.5 from top to bottom.
    Shape<CircleRenderer>("far right", {12, 0, 0}, Color::red());
    // Half the view is about 7.7 units across and 5.8 down, so the centres of all four shapes are
    // outside. The big circle still reaches in to x = 9 - 4 = 5 and the scaled square down to y =
    // 8 - 5 = 3, so radius and scale must both count when shapes are left out.
    Shape<RectangleRenderer>("far below", {0, -8, 0}, Color::green());
    CircleRenderer* big = Shape<CircleRenderer>("big, reaching in", {9, 0, 0}, Color::blue());
    big->radius = 4.0f;
    RectangleRenderer* scaled = Shape<RectangleRenderer>("scaled up", {0, 8, 0}, Color::yellow());
    scaled->transform().SetLocalScale({10, 10, 1});
    world.Tick(frame);
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{Color::blue(), Color::yellow()}));
}

// A polygon keeps its triangles and its reach while its points stay: new points must still
// show, and move it in or out of the screen, on the next frame.
TEST_F(WorldDrawingTest, ReshapedPolygonsAreCutAndCulledAnewOnTheNextFrame) {
    PolygonRenderer* poly = Shape<PolygonRenderer>("off to the right", {12, 0, 0}, Color::red());
    // Around x = 12 these points cover 11 to 13, past the view's edge at about 7.7.
    poly->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    world.Tick(frame);
    EXPECT_TRUE(screen.indices.empty()) << "wholly off the screen";
    // The added point lies at 12 - 6 = 6, inside the view, so a reach kept from the old points
    // would wrongly hide the polygon.
    poly->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-6, 0}});
    world.Tick(frame);
    EXPECT_EQ(screen.indices.size(), 9u) << "a point reaching in, five points in three triangles";
    poly->SetPoints({{-1, -1}, {1, -1}, {0, 1}});
    world.Tick(frame);
    EXPECT_TRUE(screen.indices.empty()) << "off the screen again";
}

TEST_F(WorldDrawingTest, ColourChangesShowOnTheNextFrame) {
    PolygonRenderer* poly = Shape<PolygonRenderer>("poly", {0, 0, 0}, Color::red());
    // The point (1, 1) dents the outline, so a fan from any corner wouldn't do in general; five
    // points still give 5 - 2 = 3 triangles.
    poly->SetPoints({{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}});
    world.Tick(frame);
    EXPECT_EQ(screen.indices.size(), 9u) << "a concave outline of five points in three triangles";
    // The points stay as they are here, so whatever is kept for them must not bring the old colour
    // along.
    poly->color = Color::blue();
    world.Tick(frame);
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{Color::blue()}));
}

TEST_F(WorldDrawingTest, ParticlesAreDrawnAsSquaresInTheirColour) {
    GameObject* go = world.CreateGameObject("sparks");
    ParticleSystem* sparks = go->AddComponent<ParticleSystem>();
    // Neither playing on awake nor a rate adds particles, so the three emitted by hand are all
    // there are. With no speed and no emission shape they stay together at the object, and the
    // bounds of all are those of one square.
    sparks->main.playOnAwake = false;
    sparks->main.startSize = 0.5f;
    sparks->main.startSpeed = 0.0f;
    sparks->shape.enabled = false;
    sparks->main.startColor = Color::yellow();
    sparks->emission.rateOverTime = 0.0f;
    sparks->Emit(3);
    world.Tick(frame);
    ASSERT_EQ(sparks->particleCount(), 3);
    EXPECT_EQ(screen.indices.size(), 3u * 6u);
    // Taken from the particle itself, so the test compares with the colour it has in this frame.
    Color drawn = sparks->particles()[0].color;
    EXPECT_EQ(DrawnColours(), (std::vector<Color>{drawn}));
    EXPECT_NEAR(Bounds(drawn).w, 0.5f * camera->PixelsPerUnit(10.0f), 1e-3f);
}

// A world that stands still is kept by a renderer that keeps one, and drawn again only where it
// changed; a few pictures, or a world that changed all over, are simply drawn.
TEST_F(WorldDrawingTest, AStillCrowdIsKeptAndDrawnAgainOnlyWhereItChanged) {
    screen.keepsWorld = true;
    // Each of the four figures is scaled to a quarter of this, 200 pixels square, and together
    // they span the screen's width. The crowd thus covers a third of the screen, 160,000 of
    // 480,000 pixels.
    const float across = 800.0f / camera->PixelsPerUnit(10.0f); // the screen's width in units
    std::vector<PictureShape*> crowd;
    for (int i = 0; i < 4; ++i) {
        crowd.push_back(Shape<PictureShape>("figure", {(static_cast<float>(i) - 1.5f) * across / 4.0f, 0, 0},
                                            Color::green()));
        crowd.back()->transform().SetLocalScale({across / 4.0f, across / 4.0f, 1.0f});
    }
    auto run = [&](int frames) {
        // Empties the record first, so each run returns only the passes of its own frames.
        screen.worldPasses.clear();
        for (int i = 0; i < frames; ++i)
            world.Tick(frame);
        return screen.worldPasses;
    };
    using Passes = std::vector<std::string>;
    // A new world is first drawn directly; only when the next frame finds it unchanged is it kept,
    // and from then on there is nothing to draw.
    EXPECT_EQ(run(3), (Passes{"drawn", "kept whole", "kept as it was"})) << "the first frame is new";
    EXPECT_TRUE(screen.indices.empty() && screen.sprites.empty()) << "nothing drawn over the kept world";

    // Only the first figure moves, by 0.3 units or some 16 pixels, so most of the kept world can
    // stay.
    crowd[0]->transform().SetPosition({-1.5f * across / 4.0f, 0.3f, 0});
    EXPECT_EQ(run(1), (Passes{"kept, part drawn"}));
    EXPECT_EQ(screen.sprites.size(), crowd.size()) << "the part drawn: the whole batch, cut";
    EXPECT_EQ(run(1), (Passes{"kept as it was"}));

    // Half a figure's height upwards for every figure changes too much to patch, so the world is
    // drawn directly again and kept once it stands still.
    for (PictureShape* figure : crowd)
        figure->transform().SetPosition(figure->transform().position() + Vector3{0, across / 8.0f, 0});
    EXPECT_EQ(run(2), (Passes{"drawn", "kept whole"})) << "all of it moved";

    // With one figure left the second frame is unchanged too, and yet it is drawn and not kept.
    for (std::size_t i = 1; i < crowd.size(); ++i)
        crowd[i]->gameObject()->SetActive(false);
    EXPECT_EQ(run(2), (Passes{"drawn", "drawn"})) << "a single picture costs less than keeping it";
}

TEST(ScreenProjectionTest, MatchesTheCamerasOwnMapping) {
    World world;
    struct Case {
        Vector3 position, euler;
        float fov;
    };
    // One camera looks straight ahead, one is tilted and rolled, and one is rolled a quarter turn,
    // where mixed-up screen axes would show. The fields of view differ as well.
    const Case cameras[] = {
        {{0, 0, -60}, {}, 60}, {{5, -3, -20}, {20, 0, 15}, 40}, {{0, 0, -5}, {0, 10, 90}, 75}};
    const Vector3 points[] = {{0, 0, 0}, {10, 4, 0}, {-3, 7, -1}, {1, 1, 2}};
    for (const Case& c : cameras) {
        GameObject* go = world.CreateGameObject("camera");
        go->transform().SetPosition(c.position);
        go->transform().SetEulerAngles(c.euler);
        Camera* camera = go->AddComponent<Camera>();
        camera->SetFieldOfView(c.fov);
        // No renderer is attached to this world, so the size has to be set by hand.
        camera->SetScreenSize({1024, 768});
        ScreenProjection view(*camera);
        for (Vector3 p : points) {
            Vector3 expected = camera->WorldToTopLeftPoint(p);
            Vector3 got = view.ToScreen(p);
            EXPECT_NEAR(got.x, expected.x, 1e-2f);
            EXPECT_NEAR(got.y, expected.y, 1e-2f);
            // The first two values are pixels and may differ by a hundredth; the third is held to
            // a much closer match.
            EXPECT_NEAR(got.z, expected.z, 1e-4f);
        }
    }
}

} // namespace
