/*
 * Checks when RenderSystem draws its overlays and in which order. The fixture hands a
 * RecordingRenderer to the world's RenderSystem, the tests add overlays that each draw one text,
 * and a Tick draws one frame. The recorded calls, cleared at the start of each frame, then show
 * what was drawn and when.
 */
#include "RecordingRenderer.h"

#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_render::RecordingRenderer;

namespace {

struct RenderSystemTest : ::testing::Test {
    World world;
    RecordingRenderer screen;
    // Initialised from world, so it must stay declared after it.
    RenderSystem& render = world.System<RenderSystem>();

    RenderSystemTest() { render.SetRenderer(&screen); }
    RenderSystem::OverlayHandle Text(int order, std::string text) {
        // The text is captured by value because the callback runs in a later Tick, after Text has
        // returned.
        return render.AddOverlay(order, [text](Renderer& r) { r.DrawText(text, {}, {}); });
    }
};

TEST_F(RenderSystemTest, DrawsNothingUntilTheProgramHandsOverARenderer) {
    World bare;
    RenderSystem& fresh = bare.System<RenderSystem>();
    EXPECT_TRUE(fresh.renderer().IsHeadless());
    EXPECT_EQ(fresh.renderer().ScreenSize(), Vector2(1280, 720));
    fresh.SetRenderer(&screen);
    EXPECT_FALSE(fresh.renderer().IsHeadless());
    // A null renderer brings the headless one back, so renderer() can still be called.
    fresh.SetRenderer(nullptr);
    EXPECT_TRUE(fresh.renderer().IsHeadless());
}

TEST_F(RenderSystemTest, OverlaysDrawByOrderThenByArrivalBetweenBeginAndEnd) {
    Text(5, "hud");
    Text(-1, "backdrop");
    Text(5, "hud-late");
    Text(10, "popup");
    world.Tick(0.016f);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"begin", "text:backdrop", "text:hud", "text:hud-late",
                                                      "text:popup", "end"}));
}

TEST_F(RenderSystemTest, RemovedOverlaysStopDrawing) {
    auto hud = Text(1, "hud");
    Text(2, "popup");
    render.RemoveOverlay(hud);
    // Removing the same handle twice must leave the other overlays alone.
    render.RemoveOverlay(hud);
    world.Tick(0.016f);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"begin", "text:popup", "end"}));
}

TEST_F(RenderSystemTest, AnOverlayMayAddAndRemoveOverlaysWhileDrawing) {
    RenderSystem::OverlayHandle later = Text(3, "later");
    RenderSystem::OverlayHandle added;
    render.AddOverlay(1, [&](Renderer& r) {
        r.DrawText("first", {}, {});
        render.RemoveOverlay(later);
        // This callback runs each frame, so the handle guards against adding a second copy. The
        // new overlay waits for the next frame, while the removal above already counts in this
        // one.
        if (!added) added = Text(2, "added");
    });
    world.Tick(0.016f);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"begin", "text:first", "end"}));
    world.Tick(0.016f);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"begin", "text:first", "text:added", "end"}));
}

} // namespace
