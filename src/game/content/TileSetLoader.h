#pragma once

#include "game/content/ContentError.h"
#include "game/content/TileSets.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

struct TileSetsLoadResult {
    std::unique_ptr<TileSets> tileSets; // null when refused
    std::optional<ContentError> error;
};

// Reads the ground's tile sets and which set (and tint) each level lies on, and builds the tile
// and drift-smoke templates the level generator lays.
class TileSetLoader {
public:
    static constexpr const char* kFile = "tilesets.json";
    static constexpr float kTileHalf = 50.0f;

    // levelCount: every level needs its ground.
    static TileSetsLoadResult Load(const std::string& json, std::size_t levelCount);
    static TileSetsLoadResult LoadFile(const std::filesystem::path& dataFolder, std::size_t levelCount);
};

} // namespace game
