/*
 * Checks the order in which UISystem draws panels, and which ones it leaves out, by reading back
 * the calls a DrawRecorder collected. Panels carry a number in their red channel, and DrawnIds
 * turns one draw into the list of those numbers. The World is declared first in each test because
 * the objects are created without naming a world. The last test goes through a whole world frame
 * instead of calling the UI directly.
 */
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/DrawRecorder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Each panel's red channel names it in the drawing record.
Image* Panel(Transform* parent, float id) {
    return DefaultControls::CreatePanel("P", parent, {id, 0, 0, 1});
}

std::vector<float> DrawnIds(World& world) {
    // A new recorder for every draw keeps calls of an earlier one out of the list.
    testing_ui::DrawRecorder renderer;
    world.System<UISystem>().Draw(renderer);
    std::vector<float> ids;
    for (const auto& c : renderer.calls)
        ids.push_back(c.color.r);
    return ids;
}

} // namespace

TEST(UIDrawOrder, ByCanvasOrderThenHierarchy) {
    World world;
    GameObject* top = DefaultControls::CreateCanvas("Top", 5);
    GameObject* bottom = DefaultControls::CreateCanvas("Bottom", -1);
    Image* a = Panel(&top->transform(), 0.5f);
    Panel(&a->gameObject()->transform(), 0.6f);
    Panel(&top->transform(), 0.7f);
    Panel(&bottom->transform(), 0.1f);
    Panel(&bottom->transform(), 0.2f);
    // Bottom comes first through its order of -1 although it was created later. Within Top, a
    // panel precedes its child and the child precedes the next sibling, hence 0.5, 0.6, 0.7.
    EXPECT_EQ(DrawnIds(world), (std::vector<float>{0.1f, 0.2f, 0.5f, 0.6f, 0.7f}));
}

// A nested canvas that overrides sorting lifts its subtree to its own place among the layers.
TEST(UIDrawOrder, NestedCanvasOverridingSortingDrawsAsItsOwnLayer) {
    World world;
    GameObject* screen = DefaultControls::CreateCanvas("Screen", 0);
    GameObject* blocker = DefaultControls::CreateCanvas("Blocker", 1);
    Panel(&blocker->transform(), 0.9f);
    Image* lifted = Panel(&screen->transform(), 0.3f);
    Panel(&screen->transform(), 0.4f);
    auto* own = lifted->gameObject()->AddComponent<Canvas>();
    own->overrideSorting = true;
    own->sortOrder = 2;
    // The layers are 0 for 0.4, 1 for the blocker's 0.9 and 2 for the lifted 0.3.
    EXPECT_EQ(DrawnIds(world), (std::vector<float>{0.4f, 0.9f, 0.3f}));

    // Without the override the sortOrder of 2 has no effect, and the panel returns to its place
    // before its sibling.
    own->overrideSorting = false;
    EXPECT_EQ(DrawnIds(world), (std::vector<float>{0.3f, 0.4f, 0.9f}));
}

TEST(UIDrawOrder, InactiveAndDisabledPartsAreNotDrawn) {
    World world;
    GameObject* screen = DefaultControls::CreateCanvas("Screen");
    Image* hidden = Panel(&screen->transform(), 0.1f);
    Panel(&hidden->gameObject()->transform(), 0.2f);
    Image* disabled = Panel(&screen->transform(), 0.3f);
    Panel(&disabled->gameObject()->transform(), 0.4f);
    hidden->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    // Deactivating an object hides its children too, while disabling an Image hides just that
    // image, so 0.4 survives its parent 0.3.
    EXPECT_EQ(DrawnIds(world), (std::vector<float>{0.4f}));
    screen->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(DrawnIds(world).empty());
}

TEST(UIDrawOrder, TheWorldFrameDrawsTheUIOnTopAtTheRenderersSize) {
    World world;
    GameObject* screen = DefaultControls::CreateCanvas("Screen");
    DefaultControls::CreatePanel("P", &screen->transform())
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Stretch();
    testing_ui::DrawRecorder renderer({1920, 1080});
    world.System<RenderSystem>().SetRenderer(&renderer);
    world.Tick(0.02f);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].rect.w, 1920.0f);
    EXPECT_EQ(world.System<UISystem>().ScreenSize(), (Vector2{1920, 1080}));
    // The recorder was declared after the world and is destroyed before it, so it is detached here
    // to leave no dangling pointer.
    world.System<RenderSystem>().SetRenderer(nullptr);
}
