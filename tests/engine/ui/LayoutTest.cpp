/*
 * Checks how anchors, pivots, canvas scale, transform changes and group alpha turn into rectangles
 * and colours on screen. Each test builds a canvas in its own World; apart from the scale factor,
 * which the canvas computes itself, results come from UISystem, either by resolving a rectangle or
 * by drawing into a recorder. Layout values have y pointing up from the parent's bottom, while
 * screen rectangles have y pointing down from the top, so the expected numbers flip between the
 * two. Where no window size is given, the numbers rest on 1280 by 720, at which the default canvas
 * has scale 1.
 */
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/DrawRecorder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

// Compares each value alone to within a hundredth of a pixel, so a failure shows which of the four
// is off.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

// Overwrites all the layout values together, so no factory default is left in the result. The
// object must already have a RectTransform. In each direction the size is the anchor span times
// the parent's size plus the size argument, and the pivot lands at its fraction between the
// anchors plus the position.
RectTransform& Place(GameObject& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 size) {
    auto& rt = *o.GetComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// One anchor rule with its answer as a function of the window size, so the same row can be checked
// on each window.
struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    std::function<Rect(float w, float h)> expected; // screen pixels at one pixel per unit
};

} // namespace

// One pixel per canvas unit, so every anchor rule shows directly in pixels on every window size.
TEST(RectLayout, AnchorsFollowEveryWindowSize) {
    const Placement placements[] = {
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         [](float w, float h) {
             // A size of -20 on a full anchor span means 20 less than the window, shared equally
             // by the centred pivot: 1280 by 720 gives 10, 10, 1260, 700.
             return Rect{10, 10, w - 20, h - 20};
         }},
        {"top left",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -20},
         {100, 50},
         [](float, float) {
             // The pivot lies 20 below the top, at layout y 700 in a window 720 high, which is
             // screen y 20.
             return Rect{20, 20, 100, 50};
         }},
        {"bottom right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-20, 20},
         {100, 50},
         [](float w, float h) {
             // The right edge is 20 in from the window's, so the left one is at w - 20 - 100;
             // likewise the top is at h - 20 - 50.
             return Rect{w - 120, h - 70, 100, 50};
         }},
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         [](float w, float h) {
             return Rect{w / 2 - 100, h / 2 - 50, 200, 100};
         }},
        {"top bar",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 60},
         [](float w, float) {
             return Rect{0, 0, w, 60};
         }},
        {"left half, raised",
         {0, 0},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {0, -30},
         [](float w, float h) {
             // In a 1280 by 720 window the box is 640 by 690 with its bottom raised to 30, so its
             // top meets the window's top and screen y is 0.
             return Rect{0, 0, w / 2, h - 30};
         }},
    };
    const Vector2 windows[] = {{1280, 720}, {1920, 1080}, {800, 600}, {720, 1280}, {3840, 2160}};

    World world;
    GameObject* canvas = DefaultControls::CreateCanvas("Screen");
    // In a mode that scales with the window, the pixel values above would hold at scale 1 alone.
    canvas->GetComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // Kept in the order of placements: the loop below pairs the two by index, and index 3 has to
    // stay the centre box, the parent of the corner.
    std::vector<GameObject*> objects;
    for (const Placement& p : placements) {
        GameObject* o = DefaultControls::CreateUIObject(p.name, &canvas->transform());
        Place(*o, p.anchorMin, p.anchorMax, p.pivot, p.position, p.size);
        objects.push_back(o);
    }
    // A child of the centre box sits in the box's corner whatever the window.
    GameObject* corner = DefaultControls::CreateUIObject("corner", &objects[3]->transform());
    // The box's right edge is at w / 2 + 100, so a child 10 wide pinned to it starts at w / 2 +
    // 90, with its top at h / 2 - 50.
    Place(*corner, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});

    auto& ui = world.System<UISystem>();
    for (Vector2 window : windows) {
        // Resolve must follow the new size at once; nothing is drawn or ticked in between.
        ui.SetScreenSize(window);
        const std::string size = std::to_string(int(window.x)) + "x" + std::to_string(int(window.y));
        for (std::size_t i = 0; i < objects.size(); ++i)
            ExpectRect(ui.Resolve(*objects[i])->ScreenRect(), placements[i].expected(window.x, window.y),
                       std::string(placements[i].name) + " at " + size);
        ExpectRect(ui.Resolve(*corner)->ScreenRect(), {window.x / 2 + 90, window.y / 2 - 50, 10, 10},
                   "corner at " + size);
    }
}

TEST(RectLayout, ScaleWithScreenSizeKeepsTheReferenceProportions) {
    // The scale is the width ratio to the power 1 - match times the height ratio to the power
    // match, against 1280 by 720. 2560 by 720 at 0.5 gives sqrt(2 * 1), about 1.41, where a plain
    // average would give 1.5. Match 0 uses the width alone and match 1 the height alone; an empty
    // screen gives 1.
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    } cases[] = {
        {{1280, 720}, 0.5f, 1.0f},           {{1920, 1080}, 0.5f, 1.5f},
        {{2560, 1440}, 0.5f, 2.0f},          {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{640, 720}, 0.5f, std::sqrt(0.5f)}, {{1920, 720}, 0.0f, 1.5f},
        {{1920, 1440}, 1.0f, 2.0f},          {{0, 0}, 0.5f, 1.0f},
    };
    World world;
    auto* canvas = DefaultControls::CreateCanvas("Screen")->GetComponent<Canvas>();
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(RectLayout, ABiggerWindowDrawsTheSameLayoutLarger) {
    World world;
    GameObject* canvas = DefaultControls::CreateCanvas("Screen");
    Text* label = DefaultControls::CreateText("Label", &canvas->transform(), "Hello", 24);
    Place(*label->gameObject(), {0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 40});
    // The screen size comes from the recorder here. At scale 1.5 the text size goes from 24 to 36,
    // and the rectangle 20, 20, 200, 40 becomes 30, 30, 300, 60.
    testing_ui::DrawRecorder renderer({1920, 1080});
    world.System<UISystem>().Draw(renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.calls[0].size, 36.0f);
    ExpectRect(renderer.calls[0].rect, {30, 30, 300, 60}, "label");
}

// Animation scale works about the pivot and carries the children; offset moves the subtree.
TEST(RectLayout, TransformScaleAndOffsetMoveTheSubtree) {
    World world;
    GameObject* canvas = DefaultControls::CreateCanvas("Screen");
    GameObject* box = DefaultControls::CreateUIObject("Box", &canvas->transform());
    Place(*box, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50});
    GameObject* child = DefaultControls::CreateUIObject("Child", &box->transform());
    Place(*child, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    auto& ui = world.System<UISystem>();

    box->transform().SetLocalScale({2, 2, 1});
    // Pivot at the bottom left corner (100, 620 on screen) stays; the box grows up and right.
    ExpectRect(ui.Resolve(*box)->ScreenRect(), {100, 520, 200, 100}, "scaled box");
    // The child doubles to 20 by 20 and stays in the box's top right corner, ending at x 300, the
    // scaled box's right edge.
    ExpectRect(ui.Resolve(*child)->ScreenRect(), {280, 520, 20, 20}, "child of scaled box");

    // Scale goes back to 1 so that the offset is measured alone. The child was at 190, 570; 30 to
    // the right and 10 down gives 220, 580, as the offset's y points up.
    box->transform().SetLocalScale({1, 1, 1});
    box->transform().SetLocalPosition({30, -10, 0});
    ExpectRect(ui.Resolve(*child)->ScreenRect(), {220, 580, 10, 10}, "child of moved box");
}

TEST(RectLayout, CanvasGroupAlphaFadesAndHidesTheSubtree) {
    World world;
    GameObject* canvas = DefaultControls::CreateCanvas("Screen");
    Image* panel = DefaultControls::CreatePanel("Panel", &canvas->transform(), {1, 0, 0, 0.5f});
    Image* inner = DefaultControls::CreatePanel("Inner", &panel->gameObject()->transform(), {0, 1, 0, 1});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    auto& ui = world.System<UISystem>();
    testing_ui::DrawRecorder renderer;

    group->alpha = 0.5f;
    ui.Draw(renderer);
    ASSERT_EQ(renderer.calls.size(), 2u);
    // The group multiplies the alpha of its own object and of those below it: 0.5 * 0.5 for the
    // panel, 1 * 0.5 for the inner one. The parent is drawn first, hence the order of the calls.
    EXPECT_FLOAT_EQ(renderer.calls[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(renderer.calls[1].color.a, 0.5f);

    group->alpha = 0.0f;
    // Emptied so that the next check sees just what the second draw adds.
    renderer.calls.clear();
    ui.Draw(renderer);
    EXPECT_TRUE(renderer.calls.empty());
    // The inner panel is itself active and opaque; the group on its parent is what hides it.
    EXPECT_FALSE(ui.Describe(*inner->gameObject()).visible);
}

TEST(RectLayout, AnimatorTweensScaleOffsetAndFadeWidgets) {
    World world;
    GameObject* canvas = DefaultControls::CreateCanvas("Screen");
    Image* box = DefaultControls::CreatePanel("Box", &canvas->transform(), {1, 1, 1, 1});
    Place(*box->gameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50});
    std::string error;
    // Each curve is a list of [time, value] keys, here one at the start and one at the end of a
    // clip of length 1.
    auto controller =
        AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [{"states": [{"name": "Open",
        "length": 1, "clip": {"scale": [[0, 1], [1, 2]], "alpha": [[0, 1], [1, 0]], "offset": [[0, [0, 0]], [1, [0, 40]]]}}]}]})"),
                                     error);
    ASSERT_TRUE(controller) << error;
    box->gameObject()->AddComponent<Animator>()->SetController(
        std::make_shared<AnimatorController>(*controller));
    testing_ui::DrawRecorder renderer;
    world.System<RenderSystem>().SetRenderer(&renderer);
    // Three ticks of 0.25 stop the clip at 0.75, so blended values are checked and not a key's
    // own.
    for (int i = 0; i < 3; ++i)
        world.Tick(0.25f);
    // The recorder is declared after the world and so destroyed before it; the render system must
    // let go of the pointer here.
    world.System<RenderSystem>().SetRenderer(nullptr);
    // Three quarters in: scale 1.75 about the bottom left pivot, raised by 30, alpha 0.25.
    ASSERT_EQ(renderer.calls.size(), 1u);
    // The bottom edge is at 100 + 30 = 130 and the height is 50 * 1.75 = 87.5, so the top on
    // screen is 502.5. The pivot on the left edge keeps x at 100 while the width grows to 175.
    ExpectRect(renderer.calls[0].rect, {100, 720 - 130 - 87.5f, 175, 87.5f}, "animated box");
    EXPECT_NEAR(renderer.calls[0].color.a, 0.25f, 1e-4f);
}
