// One frame of the world and its labels, drawn by the software rasteriser into memory: N shapes
// (discs, boxes and five-sided outlines the size of zombies and pickups) seen through the
// game's camera, plus 100 texts on top.
#include "app/CommandLine.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RectangleRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int textCount = 100;

// The index picks the kind (i % 3) and the sorting order (i % 4), so the mix is even and every
// kind turns up in every order; shape 7 is a rectangle in order 3. Place, angle and colour come
// from the shared random generator, which the caller has to seed first.
void AddShape(World& world, int i) {
    GameObject* go = world.CreateGameObject("shape");
    go->transform().SetPosition(
        {Random::Range(-55.0f, 55.0f), Random::Range(-32.0f, 32.0f), Random::Range(-1.0f, 0.0f)});
    go->transform().SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
    ShapeRenderer* shape = nullptr;
    switch (i % 3) {
    case 0:
        shape = go->AddComponent<CircleRenderer>();
        break;
    case 1:
        shape = go->AddComponent<RectangleRenderer>();
        break;
    default: {
        // Held by its own type until the points are set, then passed on as the base type, so that
        // colour and order are set in one place for all kinds.
        auto* polygon = go->AddComponent<PolygonRenderer>();
        polygon->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.7f, 0.2f}, {0.0f, 0.8f}, {-0.7f, 0.2f}});
        shape = polygon;
    }
    }
    shape->color =
        Color(Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), 1.0f);
    shape->sortingOrder = i % 4;
}

void RenderShapes(benchmark::State& state) {
    std::string reason;
    std::filesystem::path font = app::DefaultDataFolder("/proc/self/exe") / shippedFontFile;
    std::unique_ptr<Renderer> screen = CreateOffscreenRenderer({1280, 720}, font, reason);
    if (!screen) {
        state.SkipWithError(reason.c_str());
        return;
    }
    // Declared after the screen, so it is destroyed first: the render system is given only a raw
    // pointer to that renderer.
    World world;
    // Seeded before any shape is added, so every run draws the same scene and timings can be
    // compared.
    Random::InitState(7);
    GameObject* eye = world.CreateGameObject("Main Camera");
    eye->SetTag(Camera::kMainCameraTag);
    eye->transform().SetPosition({0, 0, -60});
    eye->AddComponent<Camera>();
    for (int i = 0; i < state.range(0); ++i)
        AddShape(world, i);
    RenderSystem& render = world.System<RenderSystem>();
    render.SetRenderer(screen.get());
    // Five columns and twenty rows: text 7 goes to column 2, row 1, at (500, 36). The last one
    // ends at (1240, 714), so all of them fit inside the 1280 by 720 picture.
    render.AddOverlay(0, [](Renderer& r) {
        TextStyle style;
        style.size = 18;
        for (int i = 0; i < textCount; ++i) {
            float x = static_cast<float>(i % 5) * 250.0f;
            float y = static_cast<float>(i / 5) * 36.0f;
            r.DrawText("Zombie " + std::to_string(i) + " <color=#52EA26>+5%</color>", {x, y, 240, 30}, style);
        }
    });
    // One frame outside the timing, so that work done only on the first tick is not counted.
    world.Tick(1.0f / 60.0f);
    for (auto _ : state)
        world.Tick(1.0f / 60.0f);
    state.counters["shapes"] = static_cast<double>(state.range(0));
    state.counters["texts"] = textCount;
}

} // namespace

BENCHMARK(RenderShapes)->Name("Render/Shapes")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
