// The scenario reader of --script: the input is the script's text. A script that reads is played
// against a clock in an empty world, with a stand-in joystick that must only ever see finite
// directions. Scripts that dump are read but not played: their file names come from the fuzzer.

#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/JsonText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
bool Dumps(const nlohmann::json& script) {
    for (const nlohmann::json& step : script["steps"])
        if (step.contains("dump")) return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    static engine::World world;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const engine::JsonTextResult parsed =
        engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (!parsed.document) return 0;
    app::ScenarioCallbacks callbacks;
    callbacks.setJoystick = [](engine::Vector2 direction) {
        if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) std::abort();
        return true;
    };
    std::string error;
    std::optional<app::ScenarioRunner> runner =
        app::ScenarioRunner::FromJson(*parsed.document, "fuzz.json", std::move(callbacks), error);
    if (!runner || Dumps(*parsed.document)) return 0;
    for (int frame = 0; frame < 200 && !runner->Finished(); ++frame)
        runner->Update(static_cast<float>(frame) * 0.05f);
    runner->Stop(10.0f);
    return 0;
}
