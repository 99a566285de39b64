/*
 * Checks that a canvas placed in the world takes taps where its camera sees it. The fixture builds
 * a camera, a marker canvas and a button that fills the marker and counts clicks. The tests move
 * the marker or switch the camera off, feed taps through Input, then read the count and the
 * button's visibility. GoogleTest builds a new fixture for each test, so the count starts at 0.
 */
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void Tap(Vector2 at) {
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.position = at;
    // Copying the press gives the release the same position, so both halves of the tap land on one
    // point.
    InputEvent up = down;
    up.type = InputEvent::Type::PointerUp;
    Input::Feed({down, up});
}

// A marker's button pinned to a point of the ground, seen by a camera 10 units above it.
class WorldCanvas : public ::testing::Test {
protected:
    WorldCanvas() {
        GameObject* eye = world.CreateGameObject("Camera");
        eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Camera>();
        marker = DefaultControls::CreateCanvas("Marker");
        auto* canvas = marker->GetComponent<Canvas>();
        canvas->renderMode = Canvas::RenderMode::WorldSpace;
        canvas->worldCamera = camera;
        marker->GetComponent<RectTransform>()->sizeDelta = {80.0f, 80.0f};
        Button* button = DefaultControls::CreateButton("Button", &marker->transform(), "Go");
        button->GetComponent<RectTransform>()->Stretch();
        button->onClick.Add([this] { ++clicks; });
    }

    World world;
    Camera* camera = nullptr;
    GameObject* marker = nullptr;
    int clicks = 0;
};

TEST_F(WorldCanvas, ItsWidgetsSitWhereTheCameraSeesItsPlace) {
    Tap({640.0f, 360.0f});
    EXPECT_EQ(clicks, 1);
    marker->transform().SetPosition({2.0f, 0.0f, 0.0f});
    const Vector3 seen = camera->WorldToTopLeftPoint({2.0f, 0.0f, 0.0f});
    Tap({640.0f, 360.0f});
    EXPECT_EQ(clicks, 1) << "moved away with its place";
    // The 80 by 80 marker reaches 40 from its centre, so 30 off on both axes still hits the
    // button.
    Tap({seen.x + 30.0f, seen.y - 30.0f});
    EXPECT_EQ(clicks, 2);
}

TEST_F(WorldCanvas, ItIsHiddenWithoutItsCameraOrBehindIt) {
    camera->SetEnabled(false);
    Tap({640.0f, 360.0f});
    EXPECT_FALSE(UI::Describe("Marker/Button")->visible);
    camera->SetEnabled(true);
    // The camera sits at z -10 and sees z 0, so z -20 is behind it.
    marker->transform().SetPosition({0.0f, 0.0f, -20.0f});
    Tap({640.0f, 360.0f});
    EXPECT_FALSE(UI::Describe("Marker/Button")->visible);
    EXPECT_EQ(clicks, 0);
    marker->transform().SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(UI::Describe("Marker/Button")->visible);
}

} // namespace
