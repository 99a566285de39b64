/*
 * Parses the JSON of the end-of-run screens into two shared animator controllers and checks that
 * the states each one must have are on the right layer. The file form reads the text and hands it
 * to the string form, which gathers failures in one ContentErrors while it reads. A caller gets
 * either the finished animations or the first error.
 */
#include "game/content/ScreenAnimations.h"

#include "game/content/JsonReader.h"
#include "game/core/EndScreen.h"
#include "game/core/Revive.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace game {

namespace {

using StateOnLayer = std::pair<const char*, std::size_t>;

// Looks on the one layer asked for, so a state of the right name on another layer does not count.
// A layer index past the end gives false, which Read reports like an absent state.
bool Holds(const engine::AnimatorController& controller, StateOnLayer wanted) {
    const auto [state, layer] = wanted;
    if (layer >= controller.layers.size()) return false;
    const auto& states = controller.layers[layer].states;
    // Captured by a name of its own: the fuzz build's clang cannot capture a structured binding.
    return std::any_of(states.begin(), states.end(),
                       [name = state](const auto& s) { return s.name == name; });
}

// An animator that must hold each named state on its layer.
std::shared_ptr<const engine::AnimatorController> Read(const JsonReader& field,
                                                       std::initializer_list<StateOnLayer> states) {
    std::string error;
    std::optional<engine::AnimatorController> controller =
        engine::AnimatorController::FromJson(field.Json(), error);
    if (!controller) {
        field.Fail("is no animator controller: " + error);
        return nullptr;
    }
    // Stops at the first state not found, so a controller that lacks two of them reports one.
    for (const StateOnLayer& state : states) {
        if (Holds(*controller, state)) continue;
        field.Fail(std::string("must hold the state ") + state.first + " on layer " +
                   std::to_string(state.second));
        return nullptr;
    }
    return std::make_shared<const engine::AnimatorController>(std::move(*controller));
}

} // namespace

ScreenAnimationsLoadResult LoadScreenAnimations(const std::string& json) {
    ContentErrors errors;
    const std::optional<nlohmann::json> document = ParseContent(json, ScreenAnimations::kFile, errors);
    if (!document) return {nullptr, errors.First()};
    const JsonReader root(*document, ScreenAnimations::kFile, "", errors);
    auto animations = std::make_unique<ScreenAnimations>();
    if (root.Object({"revive", "endScreen"})) {
        animations->revive =
            Read(root.Field("revive"), {{Revive::OpenReviveState, 0}, {Revive::NoneState, 0}});
        // Layers count from 0, so this state must be on the controller's second layer.
        animations->endScreen = Read(root.Field("endScreen"), {{EndScreen::ExtraMoneyState, 1}});
    }
    // Read gives null for a refused controller and loading goes on to the next field; this check
    // keeps such null pointers from the caller.
    if (errors.Failed()) return {nullptr, errors.First()};
    return {std::move(animations), std::nullopt};
}

ScreenAnimationsLoadResult LoadScreenAnimationsFile(const std::filesystem::path& dataFolder) {
    ContentErrors errors;
    const std::optional<std::string> text = ReadContentFile(dataFolder, ScreenAnimations::kFile, errors);
    if (!text) return {nullptr, errors.First()};
    return LoadScreenAnimations(*text);
}

} // namespace game
