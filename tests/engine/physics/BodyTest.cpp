/*
 * Checks how a rigid body turns forces, impulses, velocities and move requests into motion, and
 * how its pose and its object's transform follow each other. Each test builds objects with the
 * PhysicsScene helpers, gives the body something to do, advances by whole fixed steps and compares
 * the result with hand-worked values. Those values rest on a step of 0.02 s and leave no room for
 * gravity or linear drag. Table cases start from FreshWorld, so object pointers must not be
 * carried from one case to the next.
 */
#include "PhysicsScene.h"

using namespace engine;
using engine::testing::PhysicsScene;

namespace {

class BodyTest : public PhysicsScene {};

// Pushes its body once every fixed step.
struct Pusher : Component {
    Vector2 force;
    // A force lasts for one step, so a steady push has to be added again here each time.
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce(force); }
};

} // namespace

TEST_F(BodyTest, ForceSpreadsOverTheNextStepImpulseActsAtOnce) {
    struct Case {
        const char* name;
        ForceMode2D mode;
        int adds; // before the step
        float mass;
        float now, afterOne, afterTwo; // x velocity
    } cases[] = {
        {"force", ForceMode2D::Force, 1, 2.0f, 0.0f, 0.1f, 0.1f}, // 10 / 2 * 0.02, once
        {"forces add", ForceMode2D::Force, 3, 2.0f, 0.0f, 0.3f, 0.3f},
        {"heavier", ForceMode2D::Force, 1, 8.0f, 0.0f, 0.025f, 0.025f},
        {"impulse", ForceMode2D::Impulse, 1, 2.0f, 5.0f, 5.0f, 5.0f}, // 10 / 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        auto* rb = Body("b", {0, 0})->GetComponent<Rigidbody2D>();
        rb->SetMass(c.mass);
        for (int i = 0; i < c.adds; ++i)
            rb->AddForce({10, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.now, 1e-5f);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.afterOne, 1e-5f);
        // Nothing is added before this second step, so an unchanged velocity shows that the first
        // step used the force up.
        Step();
        EXPECT_NEAR(rb->velocity().x, c.afterTwo, 1e-5f);
    }
}

TEST_F(BodyTest, ForceEachFixedStepAccelerates) {
    GameObject* go = Body("b", {0, 0});
    go->AddComponent<Pusher>()->force = {0, 4};
    Step(5);
    // The body has to weigh 1, as nothing divides the force. The component must also run before
    // physics within a step: otherwise the fifth push would still be pending and the speed would
    // be 0.32 instead of 0.4.
    EXPECT_NEAR(go->GetComponent<Rigidbody2D>()->velocity().y, 5 * 4 * 0.02f, 1e-5f);
}

TEST_F(BodyTest, ValuesSetBeforeWakingReachTheBody) {
    GameObject* go;
    {
        BuildScope scope(world());
        go = Circle("b", {0, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetMass(4);
        rb->SetVelocity({1, 0});
        rb->AddForce({40, 0});
        rb->AddForce({0, 8}, ForceMode2D::Impulse);
    }
    Step();
    // x is 1 + 40 / 4 * 0.02 = 1.2 and y is 8 / 4 = 2, so the mass of 4 must be in place before
    // force and impulse count.
    EXPECT_EQ(go->GetComponent<Rigidbody2D>()->velocity(), Vector2(1.2f, 2.0f));
}

TEST_F(BodyTest, BodyPoseIsWrittenToItsTransform) {
    GameObject* go = Body("b", {0, 0});
    go->transform().SetPosition({0, 0, -0.5f});
    auto* rb = go->GetComponent<Rigidbody2D>();
    // Drag would slow the spin, which has to add up to 90 * 50 * 0.02 = 90 degrees.
    rb->SetAngularDrag(0);
    rb->SetVelocity({1, 0});
    rb->SetAngularVelocity(90);
    Step(50);
    EXPECT_EQ(go->transform().position(), Vector3(1, 0, -0.5f));
    EXPECT_NEAR(go->transform().eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);
}

TEST_F(BodyTest, WritingTheTransformMovesTheBody) {
    GameObject* holder = world().CreateGameObject("holder");
    GameObject* go = Body("b", {0, 0});
    go->transform().SetParent(&holder->transform());
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    Step();

    go->transform().SetPosition({5, 5, 0});
    go->transform().SetEulerAngles({0, 0, 45});
    Step();
    EXPECT_EQ(rb->position(), Vector2(5.02f, 5)); // moved there, then on at its own speed
    EXPECT_NEAR(rb->rotation(), 45.0f, 1e-3f);
    EXPECT_EQ(rb->velocity(), Vector2(1, 0));

    holder->transform().Translate({-10, 0, 0}); // moving the parent carries the body along
    Step();
    // 5.02 - 10 + 0.02: the parent's shift counts first, then one step at speed 1.
    EXPECT_EQ(rb->position(), Vector2(-4.96f, 5));
    EXPECT_EQ(Flat(go->transform().position()), Vector2(-4.96f, 5));
}

TEST_F(BodyTest, CompoundPartsSitWhereTheirTransformsAreScaleIncluded) {
    GameObject* car = Body("car", {0, 0});
    car->transform().SetEulerAngles({0, 0, 90});
    GameObject* blade = world().CreateGameObject("blade", &car->transform());
    blade->transform().SetLocalPosition({2, 0, 0});
    // Turned with the car, the box is centred at (0, 2) and its long side runs along y from 1.5 to
    // 2.5, only 0.1 to each side.
    blade->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
    GameObject* big = Circle("big", {0, -3}, 0.5f, false, &car->transform());
    // The offset (0, -3) turns to (3, 0). The circle stays round and takes the larger scale: world
    // x is the part's own y here, scaled by 1, yet the shape reaches x = 4.
    big->transform().SetLocalScale({2, 1, 1});
    Step();

    EXPECT_EQ(physics().OverlapPoint({0, 2.4f}), blade->GetComponent<Collider2D>()); // turned with the car
    EXPECT_EQ(physics().OverlapPoint({0.2f, 2}), nullptr);
    EXPECT_EQ(physics().OverlapPoint({2, 0}), nullptr);
    EXPECT_EQ(physics().OverlapPoint({3.9f, 0}), big->GetComponent<Collider2D>()); // radius 0.5 * 2

    blade->transform().SetLocalPosition({-2, 0, 0}); // parts follow moves relative to the body
    Step();
    EXPECT_EQ(physics().OverlapPoint({0, -2}), blade->GetComponent<Collider2D>());
}

TEST_F(BodyTest, ColliderMovesBetweenStaticAndBodyAsBodiesComeAndGo) {
    GameObject* go = Circle("thing", {1, 0});
    auto* collider = go->GetComponent<Collider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetMass(3);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    rb->AddForce({30, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(rb->velocity(), Vector2(10, 0)); // the mass set, not the shape's

    Destroy(rb);
    Step();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    // Taken after the step that removes the body, which may still have moved the object. At speed
    // 10 a leftover body would drift a full unit in the next five steps.
    Vector2 at = Flat(go->transform().position());
    Step(5);
    EXPECT_EQ(Flat(go->transform().position()), at); // static now
    EXPECT_EQ(physics().OverlapPoint(at), collider);
}

TEST_F(BodyTest, KinematicMoveArrivesInOneStepAndKeepsItsVelocity) {
    GameObject* go = Body("k", {0, 0}, 0.5f, false, RigidbodyType2D::Kinematic);
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->MovePosition({1, 0.5f});
    rb->MoveRotation(30);
    Step();
    EXPECT_EQ(rb->position(), Vector2(1, 0.5f));
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    EXPECT_EQ(Flat(go->transform().position()), Vector2(1, 0.5f));
    // Covering (1, 0.5) in one step takes a speed of (50, 25); if that stayed, the next step would
    // carry the body on.
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));
    Step();
    EXPECT_EQ(rb->position(), Vector2(1, 0.5f));
}

TEST_F(BodyTest, FrozenRotationDoesNotTurn) {
    GameObject* go = Body("b", {0, 0});
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetFreezeRotation(true);
    // Set after the freeze, so the freeze has to survive a change of mass.
    rb->SetMass(5);
    Body("hit", {0.9f, 0.4f})->GetComponent<Rigidbody2D>()->SetVelocity({-20, 0});
    Step(10);
    EXPECT_EQ(rb->rotation(), 0.0f);
    // Shows that the blow landed; without it the rotation check would also pass for an untouched
    // body.
    EXPECT_GT(rb->velocity().magnitude(), 0.0f);
}

TEST_F(BodyTest, MovesAskedBeforeWakingTwiceOrByABodyThatGoesLandOnce) {
    enum class Ask { BeforeWaking, Twice, ThenOtherGoes };
    for (Ask ask : {Ask::BeforeWaking, Ask::Twice, Ask::ThenOtherGoes}) {
        SCOPED_TRACE(static_cast<int>(ask));
        FreshWorld();
        GameObject* go = nullptr;
        {
            BuildScope scope(world());
            go = Body("k", {0, 0}, 0.5f, false, RigidbodyType2D::Kinematic);
            go->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
            if (ask == Ask::BeforeWaking) go->GetComponent<Rigidbody2D>()->MovePosition({1, 0.5f});
        }
        auto* rb = go->GetComponent<Rigidbody2D>();
        if (ask == Ask::Twice) {
            rb->MovePosition({7, 7});
            rb->MovePosition({1, 0.5f});
        }
        if (ask == Ask::ThenOtherGoes) {
            GameObject* other = Body("other", {5, 5}, 0.5f, false, RigidbodyType2D::Kinematic);
            other->GetComponent<Rigidbody2D>()->MovePosition({6, 6});
            rb->MovePosition({1, 0.5f});
            Destroy(other->GetComponent<Rigidbody2D>());
            world().Tick(0.0f); // gone before the next step
        }
        Step();
        // The move replaces the travel of this step: the body's own 2 * 0.02 is not added until
        // the next one.
        EXPECT_EQ(rb->position(), Vector2(1, 0.5f));
        EXPECT_EQ(rb->velocity(), Vector2(2, 0)); // as before the move
        Step();
        EXPECT_EQ(rb->position(), Vector2(1.04f, 0.5f)); // then on at its own speed
    }
}
