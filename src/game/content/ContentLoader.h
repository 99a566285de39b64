#pragma once

#include "game/content/ContentError.h"
#include "game/content/GameContent.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {

// JSON text of each content file, by file name.
using ContentFiles = std::map<std::string, std::string, std::less<>>;

struct ContentLoadResult {
    std::unique_ptr<GameContent> content; // null when the content was refused
    std::optional<ContentError> error;    // the first rule broken
};

// Reads, checks and links the authored content. Broken content is refused as a whole.
class ContentLoader {
public:
    static constexpr const char* kSoundsFile = "sounds.json";
    static constexpr const char* kStatsFile = "stats.json";
    static constexpr const char* kStatItemsFile = "stat_items.json";
    static constexpr const char* kUpgradeItemsFile = "upgrade_items.json";
    static constexpr const char* kPickupsFile = "pickups.json";
    static constexpr const char* kVehiclesFile = "vehicles.json";
    static constexpr const char* kEnemiesFile = "enemies.json";
    static constexpr const char* kLevelsFile = "levels.json";
    static constexpr const char* kInterfaceFile = "ui.json";

    static ContentLoadResult LoadFolder(const std::filesystem::path& dataFolder);
    static ContentLoadResult Load(const ContentFiles& files);
};

} // namespace game
