/*
 * Checks the arrow that points from the car to a target: its place, size, turn, visibility and
 * end. ArrowRig puts the car at the origin and sets up a tagged main camera and an arrow picture
 * on a canvas; Point then creates the arrow for a target at a given spot. A test moves or destroys
 * the target, ticks the world and reads the picture, whose position is compared with the camera's
 * own screen projection.
 */
#include "game/player/DirectionArrow.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ArrowImage.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;
using game::DirectionArrow;

namespace {

// The car at the origin, the main camera above it and an arrow on a screen-sized canvas.
struct ArrowRig {
    ArrowRig() {
        world.CreateGameObject("Car")->AddComponent<game::Player>();
        engine::GameObject* eye = world.CreateGameObject("Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->transform().SetPosition({0.0f, 0.0f, -60.0f});
        camera = eye->AddComponent<engine::Camera>();
        engine::GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* picture = world.CreateGameObject("Arrow", &canvas->transform());
        rect = picture->AddComponent<engine::RectTransform>();
        // With both anchors at the lower-left corner, anchoredPosition counts from the same corner
        // as screen points, so the two can be compared directly.
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        image = picture->AddComponent<game::ArrowImage>();
        target = world.CreateGameObject("Boss");
    }
    DirectionArrow* Point(Vector3 at) {
        target->transform().SetPosition(at);
        // The scope lasts until the function returns, so it covers both the creation of the
        // component and the two settings it needs before a tick.
        engine::BuildScope scope(world);
        arrow = world.CreateGameObject("DirectionArrow")->AddComponent<DirectionArrow>();
        arrow->arrowImage = image;
        arrow->SetTarget(&target->transform());
        return arrow;
    }

    engine::World world;
    engine::Camera* camera = nullptr;
    engine::RectTransform* rect = nullptr;
    game::ArrowImage* image = nullptr;
    engine::GameObject* target = nullptr;
    DirectionArrow* arrow = nullptr;
};

} // namespace

TEST(DirectionArrow, SitsBetweenCarAndTargetAndGrowsWithDistance) {
    struct Case {
        Vector3 target;
        Vector3 arrowAt; // world point the arrow covers
        float scale;
        float turn; // degrees about z, the picture pointing up at 0
    };
    // The rows fit an arrow placed halfway to the target, but 2 to 30 units from the car, with a
    // scale of half the distance / 30, at most 1. A target at 1 gives 0.5, so the place is pushed
    // out to 2 while the scale stays 0.5 / 30; one at 100 gives 50, cut to 30 and to scale 1.
    const Case cases[] = {
        {{0.0f, 1.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, 0.5f / 30.0f, 0.0f},
        {{0.0f, 10.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, 1.0f / 6.0f, 0.0f},
        {{100.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, 1.0f, 270.0f},
        {{-6.0f, -8.0f, 0.0f}, {-3.0f, -4.0f, 0.0f}, 1.0f / 6.0f, 143.1301f},
    };
    for (const Case& c : cases) {
        ArrowRig rig;
        rig.Point(c.target);
        rig.world.Tick(0.02f);
        Vector3 screen = rig.camera->WorldToScreenPoint(c.arrowAt);
        EXPECT_NEAR(rig.rect->anchoredPosition.x, screen.x, 1e-2f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(rig.rect->anchoredPosition.y, screen.y, 1e-2f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(rig.image->transform().localScale().x, c.scale, 1e-5f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(rig.image->transform().localEulerAngles().z, c.turn, 1e-2f)
            << c.target.x << "," << c.target.y;
    }
}

TEST(DirectionArrow, VanishesASecondAfterItsTargetDies) {
    ArrowRig rig;
    engine::Ref<DirectionArrow> arrow = rig.Point({0.0f, 50.0f, 0.0f});
    rig.world.Tick(0.02f);
    engine::Destroy(rig.target);
    rig.world.Tick(0.02f);
    rig.world.Tick(0.02f);
    ASSERT_TRUE(arrow);
    EXPECT_FALSE(arrow->Alive());
    // 45 frames of 0.02 s make 0.9 s, still short of the second; the ten after them bring it to
    // 1.1 s and past the end.
    for (int frame = 0; frame < 45; ++frame)
        rig.world.Tick(0.02f);
    EXPECT_TRUE(arrow);
    for (int frame = 0; frame < 10; ++frame)
        rig.world.Tick(0.02f);
    EXPECT_FALSE(arrow);
}

TEST(DirectionArrow, HiddenWhileItsTargetIsInViewAndShownAgainWhenItLeaves) {
    ArrowRig rig;
    rig.Point({500.0f, 0.0f, 0.0f});
    const struct {
        Vector3 target;
        bool shown;
    } steps[] = {
        {{500.0f, 0.0f, 0.0f}, true},
        {{10.0f, 5.0f, 0.0f}, false},
        {{0.0f, -400.0f, 0.0f}, true},
    };
    for (const auto& step : steps) {
        rig.target->transform().SetPosition(step.target);
        rig.world.Tick(0.02f);
        EXPECT_EQ(rig.image->enabled(), step.shown) << step.target.x << "," << step.target.y;
    }
}
