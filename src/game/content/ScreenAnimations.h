#pragma once

#include "engine/animation/AnimatorController.h"
#include "game/content/ContentError.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

// The tweens of the level's screens: the revive panel, the end screens and the notification popup.
struct ScreenAnimations {
    static constexpr const char* kFile = "screens.json";

    std::shared_ptr<const engine::AnimatorController> revive;       // "OpenRevive", "None"
    std::shared_ptr<const engine::AnimatorController> endScreen;    // "ExtraMoney" on layer 1
    std::shared_ptr<const engine::AnimatorController> notification; // "Show"
};

struct ScreenAnimationsLoadResult {
    std::unique_ptr<ScreenAnimations> animations; // null when refused
    std::optional<ContentError> error;
};

ScreenAnimationsLoadResult LoadScreenAnimations(const std::string& json);
ScreenAnimationsLoadResult LoadScreenAnimationsFile(const std::filesystem::path& dataFolder);

} // namespace game
