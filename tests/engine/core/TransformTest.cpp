#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Transform, ChildFollowsParentInWorldSpace) {
    World world;
    GameObject* parent = world.CreateGameObject("p");
    GameObject* child = world.CreateGameObject("c", &parent->transform());
    child->transform().SetLocalPosition({0, 2, 0});
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 8.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 8.0f, 1e-4f);
    EXPECT_EQ(parent->transform().Find("c"), nullptr);
}

TEST(Transform, ParentThatWouldCloseALoopIsRefusedNamingBothObjects) {
    World world;
    GameObject* car = world.CreateGameObject("Car");
    GameObject* body = world.CreateGameObject("Body", &car->transform());
    GameObject* wheel = world.CreateGameObject("Wheel", &body->transform());
    struct Case {
        GameObject* parent;
        const char* warning;
    };
    const Case cases[] = {
        {car, "Transform: \"Car\" cannot be its own parent; it stays where it is."},
        {body,
         "Transform: \"Car\" cannot go under \"Body\", which hangs below it; \"Car\" stays where it is. "
         "Move \"Body\" out from under \"Car\" first"},
        {wheel, "Transform: \"Car\" cannot go under \"Wheel\", which hangs below it;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent->name());
        LogCapture log;
        car->transform().SetParent(&c.parent->transform());
        EXPECT_EQ(car->transform().parent(), nullptr);
        EXPECT_EQ(wheel->transform().parent(), &body->transform());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    }
}

TEST(Math, EngineConventions) {
    // Euler applies z, then x, then y.
    Quaternion q = Quaternion::Euler(90, 0, 90);
    Vector3 r = q * Vector3::right();
    EXPECT_NEAR(r.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.y, 0.0f, 1e-5f);
    EXPECT_NEAR(r.z, 1.0f, 1e-5f);
    Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.y, 20, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);
    EXPECT_EQ(Vector2(1e-6f, 0).normalized().x, 0.0f);
    EXPECT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0.0f);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
}
