/*
 * Times two UI operations, drawing and finding what lies under a point, each with no other objects
 * and with 2000 beside the widgets. Both benchmarks build the same HUD and call the UI system
 * directly instead of ticking the world, so no other system's frame work is counted. The world has
 * to be created before the HUD, because the builder adds its objects to the current world.
 */
#include "engine/core/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A level HUD's worth of widgets (about 80) beside `worldObjects` objects that are not UI, as
// during a horde: the UI walks only its canvases but finds them among every object.
void BuildHud(int worldObjects) {
    GameObject* canvas = DefaultControls::CreateCanvas("InGame");
    for (int row = 0; row < 10; ++row) {
        GameObject* panel = DefaultControls::CreatePanel("Row", &canvas->transform())->gameObject();
        // Rows are 40 apart, from -200 for row 0 to 160 for row 9.
        panel->GetComponent<RectTransform>()->anchoredPosition = {0, row * 40.0f - 200};
        DefaultControls::CreateText("Label", &panel->transform(), "<color=#FF0000>12</color> zombies", 20);
        DefaultControls::CreateButton("Button", &panel->transform(), "Go");
        DefaultControls::CreateSlider("Bar", &panel->transform());
    }
    for (int i = 0; i < worldObjects; ++i)
        World::Current().CreateGameObject("Zombie");
}

void UIDraw(benchmark::State& state) {
    World world;
    BuildHud(static_cast<int>(state.range(0)));
    HeadlessRenderer renderer;
    auto& ui = world.System<UISystem>();
    for (auto _ : state)
        ui.Draw(renderer);
}
BENCHMARK(UIDraw)->Name("UI/Draw")->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

void UIRaycast(benchmark::State& state) {
    World world;
    BuildHud(static_cast<int>(state.range(0)));
    auto& ui = world.System<UISystem>();
    // The result is handed to the benchmark library so the compiler cannot drop the call as
    // unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.Raycast({640, 360}));
}
BENCHMARK(UIRaycast)->Name("UI/Raycast")->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
