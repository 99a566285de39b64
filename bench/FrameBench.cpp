// One frame of the world loop with many components doing next to nothing, to see what the loop
// itself costs per component.

#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

void Frame(benchmark::State& state) {
    const auto count = state.range(0);
    World world;
    for (long i = 0; i < count; ++i)
        world.CreateGameObject("thing")->AddComponent<Counter>();
    world.Tick(1.0f / 60.0f); // their Starts
    for (auto _ : state)
        world.Tick(1.0f / 60.0f);
    state.counters["perComponent"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(Frame)->Name("Frame/Components")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
