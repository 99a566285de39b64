#pragma once

#include "game/content/ContentError.h"
#include "game/content/WeaponCatalogue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

struct GameContent;

struct WeaponsLoadResult {
    std::unique_ptr<WeaponCatalogue> weapons; // null when refused
    std::optional<ContentError> error;
};

// Reads and checks the weapons against the loaded content (stat items for upgrades, the cars
// whose starter weapons they are) and builds each weapon's behaviour template.
class WeaponLoader {
public:
    static constexpr const char* kFile = "weapons.json";
    // The physics engine moves a body at most 2 units a 0.02 s step.
    static constexpr float kMaxLaunchSpeed = 95.0f;

    static WeaponsLoadResult Load(const std::string& json, const GameContent& content);
    static WeaponsLoadResult LoadFile(const std::filesystem::path& dataFolder, const GameContent& content);
};

} // namespace game
