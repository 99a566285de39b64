/*
 * Places cameras in a world and checks their projection against plain trigonometry: at distance d
 * the view reaches d * tan(30°) above and below its centre. Further tests run the projection
 * forwards and back, so that world, viewport, screen and top-left pixels agree with each other and
 * with the rays. One test covers which camera counts as the main one as cameras are tagged,
 * disabled and deactivated.
 */
#include "engine/camera/Camera.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Half of a 60 degree vertical field of view. The fixture never sets the field, so the expected
// numbers rest on the camera's default.
const float kTan30 = std::tan(30.0f * Mathf::Deg2Rad);

class CameraTest : public ::testing::Test {
protected:
    // Each call adds one more camera to the same world, and earlier ones stay. Tests that measure
    // use the returned pointer, so the others do not matter to them.
    Camera* MakeCamera(Vector3 position, Vector3 euler = {}) {
        GameObject* go = world.CreateGameObject("Main Camera");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    World world;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST_F(CameraTest, GroundVisibleTopToBottomGrowsWithZoom) {
    struct Case {
        float zoom;
        float visible;
    };
    // The follow camera multiplies its (0, 0, -60) offset by the zoom.
    for (Case c : {Case{1.0f, 69.28f}, Case{0.6f, 41.57f}, Case{1.1f, 76.21f}}) {
        // The visible height is 2 * 60 * zoom * tan(30°), so zoom 1 gives 69.28 and zoom 0.6 gives
        // 41.57.
        Camera* camera = MakeCamera(Vector3{0, 0, -60} * c.zoom);
        float half = 60.0f * c.zoom * kTan30;
        EXPECT_NEAR(camera->VisibleHeight(60.0f * c.zoom), c.visible, 0.01f) << c.zoom;
        // Viewport y runs from 0 at the bottom edge to 1 at the top.
        EXPECT_NEAR(camera->WorldToViewportPoint({0, half, 0}).y, 1.0f, 1e-5f) << c.zoom;
        EXPECT_NEAR(camera->WorldToViewportPoint({0, -half, 0}).y, 0.0f, 1e-5f) << c.zoom;
    }
}

TEST_F(CameraTest, ProjectsGroundAndLiftedPointsToPixels) {
    struct Case {
        Vector3 cameraPosition;
        Vector3 cameraEuler;
        Vector3 world;
        // The z is the depth in front of the camera, not a pixel: 60 for the ground, 30 for the
        // lifted point.
        Vector3 screen; // bottom-left pixels of a 1280 x 720 screen
    };
    const float half = 60.0f * kTan30;          // half the visible height at 60
    const float halfWide = half * 16.0f / 9.0f; // half the visible width at 60
    const Case cases[] = {
        {{0, 0, -60}, {}, {0, 0, 0}, {640, 360, 60}},
        {{0, 0, -60}, {}, {0, half, 0}, {640, 720, 60}},
        {{0, 0, -60}, {}, {-halfWide, -half, 0}, {0, 0, 60}},
        {{0, 0, -60}, {}, {halfWide, 0, 0}, {1280, 360, 60}},
        {{10, 5, -60}, {}, {10, 5, 0}, {640, 360, 60}},
        // Lifted 30 towards the camera, the same ground offset shows twice as far from the centre.
        {{0, 0, -60}, {}, {0, half / 2, -30}, {640, 720, 30}},
        // Turned a quarter about z, the screen's up is the world's -x.
        {{0, 0, -60}, {0, 0, 90}, {-half, 0, 0}, {640, 720, 60}},
        {{0, 0, -60}, {0, 0, 90}, {0, halfWide, 0}, {1280, 360, 60}},
    };
    for (const Case& c : cases) {
        // The screen size is left alone here, so 1280 x 720 has to be the default.
        Camera* camera = MakeCamera(c.cameraPosition, c.cameraEuler);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.01f);
        Vector3 viewport = camera->WorldToViewportPoint(c.world);
        ExpectNear(viewport, {c.screen.x / 1280.0f, c.screen.y / 720.0f, c.screen.z}, 1e-5f);
    }
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    const Vector3 points[] = {{0, 0, 0}, {12.5f, -7, 0}, {-30, 20, -5}, {3, 3, 40}};
    const Vector3 eulers[] = {{}, {0, 0, 37}, {10, -5, 200}};
    for (Vector3 euler : eulers) {
        Camera* camera = MakeCamera({4, -2, -66}, euler);
        // A 4:3 screen, so both directions must take the aspect from the size that was set.
        camera->SetScreenSize({800, 600});
        for (Vector3 p : points) {
            // The depth in z is what makes the way back unique; it lets points off the ground, at
            // z -5 or 40, return to where they were.
            ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f);
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, 1e-3f);
        }
    }
}

TEST_F(CameraTest, TopLeftPixelsFlipTheHeightOnly) {
    Camera* camera = MakeCamera({0, 0, -60});
    camera->SetScreenSize({1000, 500});
    Vector3 top = camera->WorldToTopLeftPoint({0, 60 * kTan30, 0});
    ExpectNear(top, {500, 0, 60}, 0.01f);
    // Only y is turned round, 500 - 50 = 450, while x and depth pass through.
    ExpectNear(camera->TopLeftToScreenPoint({100, 50, 60}), {100, 450, 60}, 1e-4f);
    // One unit of ground at the centre covers the screen height over the visible height.
    EXPECT_NEAR(camera->PixelsPerUnit(60), 500.0f / (120 * kTan30), 1e-3f);
}

TEST_F(CameraTest, MainPrefersTheEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera({});
    // With no tagged camera an untagged one will do.
    EXPECT_EQ(Camera::main(), untagged);
    Camera* tagged = MakeCamera({});
    tagged->gameObject()->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
    // Switching off the object rules a camera out just as disabling the component does.
    untagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPassesTheGroundPoint) {
    Camera* camera = MakeCamera({5, -3, -60}, {10, 0, 20});
    for (Vector3 screen : {Vector3{640, 360}, Vector3{0, 0}, Vector3{1280, 720}, Vector3{100, 600}}) {
        SCOPED_TRACE(screen.x);
        const Ray ray = camera->ScreenPointToRay(screen);
        ExpectNear(ray.origin, camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane()}),
                   1e-4f);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        // Depth is measured along the view axis, so away from the centre the way along the ray is
        // longer than the difference in depth. The distance is therefore taken between the two
        // points, and walking it must end at the far one.
        const Vector3 far = camera->ScreenToWorldPoint({screen.x, screen.y, 50.0f});
        const float along = Vector3::Distance(ray.origin, far);
        ExpectNear(ray.GetPoint(along), far, 1e-3f);
    }
}
