#pragma once

#include "engine/animation/AnimatorController.h"
#include "game/content/ContentError.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

// The tweens of the screens at the end of a run: the revive panel and the end screens.
struct ScreenAnimations {
    static constexpr const char* kFile = "screens.json";

    std::shared_ptr<const engine::AnimatorController> revive;    // "OpenRevive", "None"
    std::shared_ptr<const engine::AnimatorController> endScreen; // "ExtraMoney" on layer 1
};

struct ScreenAnimationsLoadResult {
    std::unique_ptr<ScreenAnimations> animations; // null when refused
    std::optional<ContentError> error;
};

ScreenAnimationsLoadResult LoadScreenAnimations(const std::string& json);
ScreenAnimationsLoadResult LoadScreenAnimationsFile(const std::filesystem::path& dataFolder);

} // namespace game
