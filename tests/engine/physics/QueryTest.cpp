/*
 * Checks what the physics world answers when asked: which colliders a point, circle or turned box
 * overlaps, what a ray through depth meets first, and how layer names, masks and the layer ignore
 * matrix behave. Shapes are placed with the scene helpers, and results are compared by object name
 * or pointer. Queries go by exact shapes instead of bounding boxes, obey the layer mask and skip
 * whatever is switched off.
 */
#include "PhysicsScene.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

#include <set>

using namespace engine;
using engine::testing::PhysicsScene;

namespace {

class QueryTest : public PhysicsScene {
protected:
    // A set ignores the order of results but also merges equal names, so objects that must be told
    // apart need different ones.
    std::set<std::string> Names(const std::vector<Collider2D*>& found) {
        std::set<std::string> names;
        for (Collider2D* c : found)
            names.insert(c->gameObject()->name());
        return names;
    }
};

} // namespace

TEST_F(QueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 10);
    EXPECT_EQ(LayerMask::NameToLayer("Nobody"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Enemy");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // An unknown name adds no bit, so the mask is 512 + 1024 = 1536.
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Player", "Nobody"}), (1 << 9) | (1 << 10));
    EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Player"})).Contains(10));
    EXPECT_FALSE(LayerMask(LayerMask::GetMask({"Player"})).Contains(9));
    EXPECT_TRUE(LayerMask(LayerMask::everything).Contains(31));

    LogCapture log;
    EXPECT_FALSE(LayerMask::DefineLayer(32, "Far"));
    EXPECT_FALSE(LayerMask::DefineLayer(12, "Enemy")); // taken
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
}

TEST_F(QueryTest, LayerMatrixIsSymmetricAndChecked) {
    physics().IgnoreLayerCollision(9, 10);
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(10, 9));
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(9, 9));
    // Lifted with the layers swapped, since either order addresses the same rule.
    physics().IgnoreLayerCollision(10, 9, false);
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(9, 10));
    LogCapture log;
    physics().IgnoreLayerCollision(-1, 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(QueryTest, OverlapCircleFindsExactOverlapsOnTheMask) {
    auto place = [&](const std::string& name, Vector2 at, float radius, bool trigger, const char* layer) {
        Circle(name, at, radius, trigger)->SetLayer(LayerMask::NameToLayer(layer));
    };
    // The distance to the nearest edge decides: zombie and rolling 1.5 - 0.5 = 1.0, aura 1.5 - 0.6
    // = 0.9, boss about 1.13 - 0.3 = 0.83, car 1 - 0.5 = 0.5. A radius of 1 reaches the first two
    // by a bare touch, and at 0.7 only the car is near, which the enemy mask leaves out.
    place("zombie", {1.5f, 0}, 0.5f, false, "Enemy");
    place("boss", {0.8f, 0.8f}, 0.3f, false, "Enemy"); // its box reaches a radius-0.7 circle, it does not
    place("aura", {0, -1.5f}, 0.6f, true, "Enemy");
    place("car", {-1, 0}, 0.5f, false, "Player");
    place("far", {10, 0}, 0.5f, false, "Enemy");
    Body("rolling", {0, 1.5f})->SetLayer(LayerMask::NameToLayer("Enemy"));
    Step();

    const int enemy = LayerMask::GetMask({"Enemy"});
    struct Case {
        float radius;
        int mask;
        std::set<std::string> expected;
    } cases[] = {
        {1.0f, enemy, {"zombie", "aura", "rolling", "boss"}},
        {1.0f, LayerMask::GetMask({"Player"}), {"car"}},
        {1.0f, LayerMask::everything, {"zombie", "aura", "rolling", "boss", "car"}},
        {0.7f, enemy, {}},
        {0.7f, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(Names(physics().OverlapCircleAll({0, 0}, c.radius, c.mask)), c.expected);
        Collider2D* first = physics().OverlapCircle({0, 0}, c.radius, c.mask);
        // With several matches this does not pin down which one comes back, only whether there is
        // one.
        EXPECT_EQ(first != nullptr, !c.expected.empty());
    }
}

TEST_F(QueryTest, SwitchedOffCollidersAreNotFound) {
    GameObject* a = Circle("a", {0, 0});
    GameObject* b = Circle("b", {0, 0});
    // No step comes between changes and queries in this test, so both creation and switching off
    // have to count at once.
    EXPECT_EQ(physics().OverlapCircleAll({0, 0}, 1).size(), 2u);
    a->GetComponent<Collider2D>()->SetEnabled(false);
    b->SetActive(false);
    EXPECT_TRUE(physics().OverlapCircleAll({0, 0}, 1).empty());
    EXPECT_EQ(physics().OverlapPoint({0, 0}), nullptr);
    b->SetActive(true);
    EXPECT_EQ(physics().OverlapPoint({0.4f, 0}), b->GetComponent<Collider2D>());
    EXPECT_EQ(physics().OverlapPoint({0.6f, 0}), nullptr);
}

TEST_F(QueryTest, OverlapBoxFindsWhatTheTurnedBoxCovers) {
    // A 2 x 8 box centred at (0, 4): upright it covers x -1..1, y 0..8.
    Circle("ahead", {0, 7}, 0.3f);
    Circle("aura", {0.9f, 1}, 0.3f, true);
    Circle("beside", {2, 4}, 0.3f);
    Circle("diagonal", {-2.8f, 6.8f}, 0.3f); // inside only once the box leans 45 degrees left
    Circle("behind", {0, -1}, 0.3f);
    Step();
    struct Case {
        Vector2 centre;
        float angle;
        std::set<std::string> expected;
    } cases[] = {
        {{0, 4}, 0.0f, {"ahead", "aura"}},
        {{0, 4}, 90.0f, {"beside"}}, // lying across: y 3..5, x -4..4
        {{-2.0f, 4.9f}, 45.0f, {"diagonal"}},
        {{0, -4}, 0.0f, {"behind"}},
    };
    // For the leaning box the diagonal circle lies (-0.8, 1.9) from the centre, which is about 1.9
    // along the long side (limit 4) and 0.8 across (limit 1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(Names(physics().OverlapBoxAll(c.centre, {2, 8}, c.angle)), c.expected);
    }
    // Without a mask this box finds two circles; neither was put on the Enemy layer.
    EXPECT_TRUE(physics().OverlapBoxAll({0, 4}, {2, 8}, 0.0f, LayerMask::GetMask({"Enemy"})).empty());
}

TEST_F(QueryTest, RayIntersectionMeetsTheNearestShapeAtItsDepth) {
    GameObject* ground = Circle("ground", {0, 0}, 1.0f);
    GameObject* lifted = Circle("lifted", {0, 0}, 0.5f);
    lifted->transform().SetPosition({0, 0, -2});
    Circle("enemy", {3, 0}, 0.5f)->SetLayer(LayerMask::NameToLayer("Enemy"));
    Step();
    // x = 0.2 passes through both discs, so depth decides: the lifted one at -2 is met after 8
    // units, before the ground at 0.
    const Ray down({0.2f, 0, -10}, {0, 0, 1});
    RaycastHit2D hit = physics().GetRayIntersection(down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), lifted);
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_TRUE(hit.point == Vector3(0.2f, 0, -2));

    // Beside the lifted disc, onto the ground one.
    hit = physics().GetRayIntersection(Ray({0.8f, 0, -10}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), ground);
    hit = physics().GetRayIntersection(Ray({3, 0, -10}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "enemy");

    EXPECT_FALSE(physics().GetRayIntersection(down, 7.0f));                                  // too short
    EXPECT_FALSE(physics().GetRayIntersection(down, 100.0f, LayerMask::GetMask({"Enemy"}))); // masked
    // A ray without a depth component does not cross the disc's plane, even when it starts inside
    // the disc.
    EXPECT_FALSE(physics().GetRayIntersection(Ray({0, 0, 0}, {1, 0, 0})));       // along the ground
    EXPECT_FALSE(physics().GetRayIntersection(Ray({0.2f, 0, -10}, {0, 0, -1}))); // away
    EXPECT_FALSE(physics().GetRayIntersection(Ray({6, 0, -10}, {0, 0, 1})));     // beside all
}
